#pragma once

// A crawl without a window over the scripted engine, of a small site, with what it says on its
// two streams kept as texts.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "app/headless_run.h"
#include "support/fake_spider.h"

namespace tarnwick::testing {

inline QString SiteUrl(const char* path) {
    return QStringLiteral("http://site.test") + QString::fromUtf8(path);
}

inline FakePage Page(const QString& title, const QStringList& links = {},
                     const QStringList& outbound = {}) {
    FakePage page;
    page.html = QStringLiteral("<html><head><title>") + title +
                QStringLiteral("</title></head><body>text</body></html>");
    page.title = title;
    page.links = links;
    page.outbound = outbound;
    return page;
}

// http://site.test/ links to /a and /b and out to example.org; /b links to the missing /gone.
inline void AddSite(FakeSpider& spider) {
    spider.pages.insert(SiteUrl("/"), Page(QStringLiteral("Home"), {SiteUrl("/a"), SiteUrl("/b")},
                                           {QStringLiteral("http://example.org/")}));
    spider.pages.insert(SiteUrl("/a"), Page(QStringLiteral("A")));
    spider.pages.insert(SiteUrl("/b"), Page(QStringLiteral("B"), {SiteUrl("/gone")}));
}

class HeadlessRunTest : public ::testing::Test {
protected:
    HeadlessRunTest() {
        AddSite(spider);
        options.domain = QStringLiteral("site.test");
        console.out = [this](const QString& text) { out += text; };
        console.err = [this](const QString& text) { err += text; };
    }

    int run(Spider& engine) {
        return RunHeadless(options, engine, console, [this] { return stopRequested(); });
    }
    int run() { return run(spider); }

    QString inFolder(const QString& name) const { return folder.filePath(name); }

    FakeSpider spider;
    CrawlOptions options;
    Console console;
    QString out;
    QString err;
    std::function<bool()> stopRequested = [] { return false; };
    QTemporaryDir folder;
};

}  // namespace tarnwick::testing
