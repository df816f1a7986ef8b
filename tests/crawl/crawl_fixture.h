#pragma once

// What the crawl tests share: a bound window over the scripted engine, a small site, a log of
// repaints and a picture of the window's state.

#include <gtest/gtest.h>

#include <QStringList>
#include <deque>
#include <ostream>
#include <vector>

#include "support/qt_printers.h"
#include "support/test_screen.h"

namespace tarnwick::testing {

// The site every test crawls: http://www.example.com/ and its pages.
QString SiteUrl(const QString& path = QString());
// A page text that the head and body split accepts.
QString PageHtml(const QString& title);
// Pages 0 to count - 1: the home page and then /p1, /p2, ..., each linking to the next.
QString ChainUrl(int page);
void AddChainSite(FakeSpider& spider, int count);

// The controls' repaints in order: a check box as "name:value", any other control by its name.
class RepaintLog {
public:
    explicit RepaintLog(MainScreen& screen);
    ~RepaintLog();
    RepaintLog(const RepaintLog&) = delete;
    RepaintLog& operator=(const RepaintLog&) = delete;

    QStringList names;

private:
    class Listener;
    std::deque<Listener> listeners_;
    std::vector<Control*> controls_;
};

// Every list, text box and check box of the window, and the three fields, as "name=value"
// lines: two pictures are equal when the window shows the same.
QStringList WindowState(const MainScreen& screen);

// A window with the crawl's handlers bound and its problems collected.
class CrawlTest : public ::testing::Test {
protected:
    CrawlTest();

    // GoTo on www.example.com, with the calls it made forgotten.
    void StartCrawl();

    TestScreen t;
    FakeSpider& spider = t.spider;
    MainScreen& screen = t.screen;
    QStringList problems;
};

}  // namespace tarnwick::testing
