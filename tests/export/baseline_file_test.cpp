// The baseline is read before the crawl, and any file that cannot stand as an earlier crawl of
// the same domain is refused with its reason in one line.

#include "export/baseline_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

// Gives each test a folder of its own with one file in it, old.json. The folder and its contents
// are deleted with the fixture.
class BaselineFileTest : public ::testing::Test {
protected:
    // Truncating lets a test call this repeatedly: each call replaces the previous text under the
    // same name. The file is closed when it goes out of scope at the return, so its content is on
    // disk before ReadBaseline opens it.
    QString write(const QByteArray& text) {
        const QString name = folder.filePath(u"old.json"_s);
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return name;
    }
    QTemporaryDir folder;
};

TEST_F(BaselineFileTest, AnEarlierCrawlOfTheDomainIsReadWithOrWithoutItsLayoutsVersion) {
    for (const QByteArray& version : {QByteArray(), QByteArray(R"("json_version": 1, )")}) {
        // The version is spliced in as the first member of "crawl", with its own trailing comma,
        // so the text is valid JSON with and without it. The domain is written "A.test" and asked
        // for as "a.test": it is compared without regard to case.
        const QString name = write(R"({"crawl": {)" + version +
                                   R"("domain": "A.test", "started": "then"},
            "pages": [{"url": "http://a.test/", "status": 200, "title": "Home"}],
            "links": [{"kind": "failed", "url": "http://a.test/x", "status": 404, "broken": true,
                       "found_on": [{"url": "http://a.test/", "text": "X"}]}]})");
        const auto read = ReadBaseline(name, u"a.test"_s);
        // ReadBaseline returns either the snapshot or the reason for refusing the file; on failure
        // the reason is printed.
        ASSERT_TRUE(std::holds_alternative<CrawlSnapshot>(read))
            << std::get<QString>(read).toStdString();
        const CrawlSnapshot& snapshot = std::get<CrawlSnapshot>(read);
        EXPECT_EQ(snapshot.started, u"then"_s);
        ASSERT_EQ(snapshot.pages.size(), 1u);
        EXPECT_EQ(snapshot.pages[0].fields[1].toString(), u"Home"_s);
        // A field that the JSON does not have stays undefined instead of becoming an empty text,
        // so a missing canonical can be told from one that is empty.
        EXPECT_TRUE(snapshot.pages[0].fields[3].isUndefined()) << "no canonical in this JSON";
        ASSERT_EQ(snapshot.problems.size(), 1u);
        EXPECT_EQ(snapshot.problems[0].foundOn[0].text, u"X"_s);
    }
}

TEST_F(BaselineFileTest, AFileThatIsNoEarlierCrawlOfTheDomainIsRefusedWithItsReason) {
    struct Case {
        QByteArray text;
        const char* says;
    };
    // The reason must name what is wrong: another domain, a version that is not the number 1 (the
    // text "1" is refused too), JSON of another shape, or text that ends too early. A file without
    // "pages" is no crawl even when its domain fits.
    const Case cases[] = {
        {R"({"crawl": {"domain": "b.test"}, "pages": []})", "is a crawl of b.test, not of a.test"},
        {R"({"crawl": {"domain": "a.test", "json_version": 2}, "pages": []})",
         "is a JSON of version 2, and this tarnwick reads version 1 only"},
        {R"({"crawl": {"domain": "a.test", "json_version": "1"}, "pages": []})",
         "is a JSON of version \"1\""},
        {R"({"crawl": {"domain": "a.test"}})", "is not the JSON of a crawl"},
        {R"([1, 2])", "is not the JSON of a crawl"},
        {R"({"crawl": {"domain": "a.test"}, "pages": [)", "is not JSON: "},
        {"", "is not JSON: "},
    };
    for (const Case& c : cases) {
        const auto read = ReadBaseline(write(c.text), u"a.test"_s);
        ASSERT_TRUE(std::holds_alternative<QString>(read)) << c.says;
        const QString& why = std::get<QString>(read);
        EXPECT_TRUE(why.startsWith(u"the baseline "_s + folder.filePath(u"old.json"_s)));
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.says))) << why.toStdString();
        // The JSON parser's own message becomes part of some reasons and must not bring a line
        // break along.
        EXPECT_FALSE(why.contains(u'\n'));
    }
    // No test writes none.json, so this is the case of a file that cannot be opened.
    const auto missing = ReadBaseline(folder.filePath(u"none.json"_s), u"a.test"_s);
    ASSERT_TRUE(std::holds_alternative<QString>(missing));
    EXPECT_TRUE(std::get<QString>(missing).contains(u"cannot be read"_s));
}

}  // namespace
}  // namespace tarnwick
