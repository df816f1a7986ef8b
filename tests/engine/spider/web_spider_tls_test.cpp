// HTTPS: certificates are verified. A server with a certificate that no known authority
// signed is refused; named as the authority, the same certificate is accepted, and without
// verification too; both for the crawl's own site alone.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <thread>

#include "link_checks_run.h"

namespace tarnwick::testing {
namespace {

// A key and a certificate for 127.0.0.1 that signs itself, written as PEM files.
bool WriteSelfSignedCertificate(const std::string& keyPath, const std::string& certPath) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) return false;
    // The field counts from zero, so 2 means X.509 version 3, the version that may carry the
    // extensions added below.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from a minute ago until an hour ahead, so a handshake made right after this, or under
    // a slightly shifted clock, still falls inside the period.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject, together with signing by its own key, makes the certificate
    // self-signed; the refusal texts expected below depend on that.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX context;
    // The extension values are written inline, so no configuration database is needed. The
    // certificate is passed as issuer and subject alike, as it signs itself.
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    // The IP entry is what a client compares when it connects by address. CA:TRUE lets the same
    // certificate stand as the authority when its file is given as caFile.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        if (extension == nullptr) return false;
        // X509_add_ext stores a copy, so the extension made here is still ours to free.
        X509_add_ext(cert.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers the fields and extensions set above; a later
    // change would invalidate it. The result is the signature's size, 0 on failure.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return false;
    FILE* keyFile = std::fopen(keyPath.c_str(), "w");
    FILE* certFile = std::fopen(certPath.c_str(), "w");
    // With no cipher given, the key is written unencrypted, so the server can load it without a
    // passphrase. Either file failing to open skips both writes, and whichever did open is closed
    // below.
    const bool written =
        keyFile && certFile &&
        PEM_write_PrivateKey(keyFile, key.get(), nullptr, nullptr, 0, nullptr, nullptr) &&
        PEM_write_X509(certFile, cert.get());
    if (keyFile) std::fclose(keyFile);
    if (certFile) std::fclose(certFile);
    return written;
}

// Each test gets its own certificate, port and running server, all gone again after TearDown.
class Https : public ::testing::Test {
protected:
    // The order matters: the PEM files must exist before the server loads them, and the port must
    // be bound before the thread listens on it. A failed ASSERT leaves SetUp early, and TearDown
    // still runs.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(WriteSelfSignedCertificate(keyPath_, certPath_));
        server_ = std::make_unique<httplib::SSLServer>(certPath_.c_str(), keyPath_.c_str());
        ASSERT_TRUE(server_->is_valid());
        // Domain() is called when a request arrives, so the handler can be registered before port_
        // is known. The outbound link leads back to this server under another host name.
        server_->Get("/", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                "<html><head><title>Secure</title></head><body><a href=\"a.html\">a</a><a "
                "href=\"https://" +
                    Domain("partner.test") + "/a.html\">out</a></body></html>",
                "text/html");
        });
        server_->Get("/a.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><head><title>A</title></head><body>A</body></html>",
                                 "text/html");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits at most 500 times 10 ms, about 5 s, for the listening thread to start, so that a
        // test's first request doesn't race it.
        for (int wait = 0; wait < 500 && !server_->is_running(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Stopping first makes listen_after_bind return, without which join would block for good. Both
    // checks cover a SetUp that ended before the server or the thread existed; a thread still
    // joinable at destruction would terminate the program.
    void TearDown() override {
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Domain(const std::string& host = "127.0.0.1") const {
        return host + ':' + std::to_string(port_);
    }
    // Crawls from the home page of the host and gives one title per step, empty for a page that
    // could not be fetched. Ten steps bound the loop should the queue not drain. The engine text
    // is kept in engineText_ before the first step, for the test to examine afterwards.
    std::vector<QString> TitlesOfACrawl(EngineSettings settings,
                                        const std::string& host = "127.0.0.1") {
        WebSpider spider(settings);
        spider.SetDomain(QString::fromStdString(Domain(host)));
        spider.QueueUrl(QString::fromStdString("https://" + Domain(host) + "/"));
        engineText_ = spider.EngineText();
        std::vector<QString> titles;
        for (int step = 0; step < 10 && spider.QueuedCount() > 0; ++step) {
            spider.CrawlNextPage();
            titles.push_back(spider.PageTitle());
        }
        return titles;
    }

    // Must stay declared before the two paths: members are initialised in declaration order, and
    // both paths are built from this folder.
    QTemporaryDir folder_;
    const std::string keyPath_ = folder_.filePath(QStringLiteral("key.pem")).toStdString();
    const std::string certPath_ = folder_.filePath(QStringLiteral("cert.pem")).toStdString();
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::thread thread_;
    QString engineText_;
};

TEST_F(Https, AnUnknownAuthorityIsRefused) {
    // One step with an empty title: the home page failed, so its link to a.html was not found and
    // nothing else was queued.
    EXPECT_EQ(TitlesOfACrawl(QuickSettings()), std::vector<QString>{QString()});
    EXPECT_TRUE(engineText_.contains(
        QStringLiteral("/robots.txt could not be read (TLS: self-signed certificate)")))
        << engineText_.toStdString();
}

TEST_F(Https, TheSameCertificateIsAcceptedFromANamedAuthority) {
    EngineSettings settings = QuickSettings();
    settings.caFile = certPath_;
    EXPECT_EQ(TitlesOfACrawl(settings),
              (std::vector<QString>{QStringLiteral("Secure"), QStringLiteral("A")}));
    // The server has no route for robots.txt, so it answers 404. Getting that answer at all shows
    // that the handshake succeeded.
    EXPECT_TRUE(engineText_.contains(QStringLiteral("No robots.txt at https://")))
        << engineText_.toStdString();
}

// The same server under an outside name, linked from the site, is still refused.
TEST_F(Https, AStagingAuthorityOrNoVerificationHoldsForTheOwnSiteAlone) {
    for (const bool verify : {true, false}) {
        EngineSettings settings = QuickSettings();
        // Without verification no authority is named either, so the second round can only pass
        // because verifyTls is off.
        settings.caFile = verify ? certPath_ : std::string();
        settings.verifyTls = verify;
        settings.checkOutbound = true;
        // Maps the outside name and this port to the local address, so the outbound check reaches
        // the same server with no DNS lookup.
        settings.resolve = {Domain("partner.test") + ":127.0.0.1"};
        WebSpider spider(settings);
        spider.SetDomain(QString::fromStdString(Domain()));
        spider.QueueUrl(QString::fromStdString("https://" + Domain() + "/"));
        std::vector<QString> titles;
        for (int step = 0; step < 10 && spider.QueuedCount() > 0; ++step) {
            spider.CrawlNextPage();
            titles.push_back(spider.PageTitle());
        }
        EXPECT_EQ(titles, (std::vector<QString>{QStringLiteral("Secure"), QStringLiteral("A")}));
        const std::vector<std::string> outbound =
            FactsOf(spider, LinkKind::Outbound, "https://" + Domain("partner.test"));
        ASSERT_EQ(outbound.size(), 1u);
        // The reason must be the certificate: a connection or lookup error would also make the
        // link fail, but would say nothing about verification.
        EXPECT_NE(outbound[0].find("self-signed certificate"), std::string::npos) << outbound[0];
    }
}

// The certificate's authority is known and its chain holds, but it names 127.0.0.1 alone.
TEST_F(Https, ACertificateForAnotherHostNameIsRefusedAndNamedSo) {
    EngineSettings settings = QuickSettings();
    settings.caFile = certPath_;
    settings.resolve = {Domain("other.test") + ":127.0.0.1"};
    EXPECT_EQ(TitlesOfACrawl(settings, "other.test"), std::vector<QString>{QString()});
    EXPECT_TRUE(engineText_.contains(QStringLiteral(
        "/robots.txt could not be read (TLS: the certificate is for another host name)")))
        << engineText_.toStdString();
}

}  // namespace
}  // namespace tarnwick::testing
