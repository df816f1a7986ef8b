/*
 * Supplies the sitemap tests with known input and with two ways to judge output: byte for byte
 * against a golden file, or by the texts libxml2 reads from it. The parse shows that escaped
 * values come back as they were, which a comparison of bytes alone cannot.
 */
#include "sitemap_test_support.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QFile>

namespace tarnwick::testing {

using namespace Qt::Literals::StringLiterals;

QDateTime FixedStamp() { return QDateTime(QDate(2009, 12, 6), QTime(1, 22)); }

void RecordThreePages(TestScreen& t) {
    const QString body = u"<body>Tide tables"_s;
    EXPECT_TRUE(
        CrawlPage(t, u"http://www.example.com/"_s,
                  Page(uR"(<head><meta name="SMPriority" content="1.0"><meta name="SMFreq" )"
                       uR"(content="daily"><meta name="SMMod" content="2009-12-01"></head>)"_s,
                       body)));
    EXPECT_TRUE(
        CrawlPage(t, u"http://www.example.com/private.html"_s,
                  Page(uR"(<head><meta name="robots" content="noindex,follow"></head>)"_s, body)));
    EXPECT_TRUE(CrawlPage(t, u"http://www.example.com/caf\u00e9?q=tide&page=2"_s,
                          Page(u"<head></head>"_s, body)));
}

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file is not
// mistaken for an empty one.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
    return file.readAll();
}

QByteArray Golden(const QString& name) {
    return ReadAll(QStringLiteral(TARNWICK_FIXTURES) + u'/' + name);
}

namespace {

void CollectTexts(xmlNode* node, const QByteArray& element, QStringList& texts) {
    // Siblings are walked by the loop and children by recursion after their parent, which gives
    // document order. A null node ends it at once, so elements without children need no check.
    for (; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(element.constData()))) {
            // libxml2 returns a newly allocated copy with entities resolved, which the caller must
            // release with xmlFree once the QString has been made.
            xmlChar* content = xmlNodeGetContent(node);
            texts.append(QString::fromUtf8(reinterpret_cast<const char*>(content)));
            xmlFree(content);
        }
        CollectTexts(node->children, element, texts);
    }
}

}  // namespace

std::optional<QStringList> ParsedLocations(const QByteArray& xml) {
    return ParsedTexts(xml, "loc");
}

std::optional<QStringList> ParsedTexts(const QByteArray& xml, const QByteArray& element) {
    xmlDoc* doc = xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), "sitemap.xml",
                                nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) return std::nullopt;
    QStringList texts;
    CollectTexts(xmlDocGetRootElement(doc), element, texts);
    xmlFreeDoc(doc);
    return texts;
}

}  // namespace tarnwick::testing
