/*
 * Turns a sitemap's bytes, gzipped or plain, into its URLs and a sentence on what stopped the
 * reading. ReadSitemap unzips and checks the size; Document then pulls XML tokens and passes tags
 * to Start and End, which track their place through the shared depth and flags. An empty string
 * from Start or Document means no problem. A failure through Fail empties the list, while passing
 * the entry limit keeps the URLs read so far.
 */
#include "engine/spider/sitemap_reader.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <vector>

#include "engine/http/gunzip.h"

namespace tarnwick {

namespace {

// The shift turns bytes into MiB: 52428800 gives 50.
std::string TooLarge() { return "larger than " + std::to_string(kMostSitemapBytes >> 20) + " MiB"; }

std::string LineText(const QXmlStreamReader& xml) {
    return "line " + std::to_string(xml.lineNumber());
}

// Where the reader is in the file: the elements open, as far as they matter to a sitemap.
struct Reading {
    QXmlStreamReader& xml;
    SitemapContent& content;
    QString rootNamespace;
    int depth = 0;
    bool inEntry = false;  // an <url> or <sitemap> just below the root
    bool entryHasLoc = false;
    bool inLoc = false;
    QString loc;

    std::string Fail(const std::string& why) {
        content.locs.clear();
        return LineText(xml) + ": " + why;
    }
    std::string Start();
    void End();
    std::string Document();
};

std::string Reading::Start() {
    // Counted before any return, and for foreign elements too, because End takes one off at each
    // closing tag. The root is at 1, an entry at 2, its <loc> at 3.
    if (++depth > kMostSitemapDepth)
        return Fail("elements nested more than " + std::to_string(kMostSitemapDepth) + " deep");
    const QStringView name = xml.name();
    if (depth == 1) {
        content.index = name == u"sitemapindex";
        if (!content.index && name != u"urlset")
            return Fail("the root element is <" + name.toString().toStdString() +
                        ">, not <urlset> or <sitemapindex>");
        // Elements below are matched against whatever the root declares, so a file with no
        // namespace at all is read too.
        rootNamespace = xml.namespaceUri().toString();
        return {};
    }
    // Extensions (images, news, alternates) are elements of other namespaces: passed over.
    if (xml.namespaceUri() != rootNamespace) return {};
    if (depth == 2 && name == (content.index ? u"sitemap" : u"url")) {
        inEntry = true;
        entryHasLoc = false;
    } else if (depth == 3 && inEntry && name == u"loc") {
        inLoc = true;
        loc.clear();
    }
    return {};
}

void Reading::End() {
    // The depth tells the end of the <loc> from the end of an element nested in it.
    if (inLoc && depth == 3) {
        inLoc = false;
        const QString trimmed = loc.trimmed();
        // The first usable <loc> of an entry wins. Its size is in UTF-16 units: 2048 is kept, 2049
        // is not.
        if (!entryHasLoc && !trimmed.isEmpty() &&
            static_cast<std::size_t>(trimmed.size()) <= kMostLocLength &&
            content.locs.size() < kMostSitemapEntries) {
            content.locs.push_back(trimmed.toStdString());
            entryHasLoc = true;
        }
    } else if (inEntry && depth == 2) {
        inEntry = false;
        if (!entryHasLoc) ++content.passedOver;
    }
    --depth;
}

std::string Reading::Document() {
    std::size_t entries = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::DTD:
                // Entities could make a small file large; no sitemap needs them.
                if (!xml.entityDeclarations().isEmpty())
                    return Fail("a DOCTYPE that declares entities, which a sitemap needs none of");
                break;
            case QXmlStreamReader::StartElement:
                if (auto problem = Start(); !problem.empty()) return problem;
                // End clears inEntry, so at depth 2 this holds just for an entry's own start tag.
                // Entry 50,001 ends the reading.
                if (inEntry && depth == 2 && ++entries > kMostSitemapEntries)
                    return LineText(xml) + ": more than " + std::to_string(kMostSitemapEntries) +
                           " entries: the first of them are read";
                break;
            case QXmlStreamReader::EndElement:
                End();
                break;
            case QXmlStreamReader::Characters:
                // The text can come in several tokens, so it is gathered; once past the limit, no
                // more is added.
                if (inLoc && static_cast<std::size_t>(loc.size()) <= kMostLocLength)
                    loc += xml.text();
                break;
            default:
                break;
        }
    }
    // The loop also ends on an error, so a file cut off midway is caught here and loses the URLs
    // already read.
    if (xml.hasError()) return Fail("not well-formed XML: " + xml.errorString().toStdString());
    return {};
}

}  // namespace

SitemapContent ReadSitemap(std::string_view body) {
    SitemapContent content;
    std::string unzipped;
    if (LooksGzipped(body)) {
        Gunzipped plain = Gunzip(body, kMostSitemapBytes);
        if (plain.overLimit) plain.problem = TooLarge() + " once unzipped";
        if (!plain.problem.empty()) {
            content.problem = plain.problem;
            return content;
        }
        unzipped = std::move(plain.bytes);
        body = unzipped;
    }
    if (body.size() > kMostSitemapBytes) {
        content.problem = TooLarge();
        return content;
    }
    // No copy is made: the caller's bytes, or unzipped, must stay unchanged until Document
    // returns.
    QXmlStreamReader xml(QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size())));
    Reading reading{xml, content, {}, 0, false, false, false, {}};
    content.problem = reading.Document();
    return content;
}

}  // namespace tarnwick
