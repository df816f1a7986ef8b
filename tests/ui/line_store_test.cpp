// The list lines' store: every line reads back exactly as given, across its blocks, as lines
// leave its front.

#include "ui/line_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {
namespace {

// Lines of every kind the lists hold: ASCII, other BMP text, a pair of surrogates, a lone
// surrogate (a text cut in a pair), and lines longer than a block.
std::vector<QString> Lines() {
    std::vector<QString> lines{
        QString(),
        QStringLiteral("http://127.0.0.1/a.html"),
        QString::fromUtf8("Titel: Gr\xc3\xbc\xc3\x9f"
                          "e \xe2\x82\xac \xe6\x97\xa5\xe6\x9c\xac"),
        QString::fromUtf8("emoji \xf0\x9f\x98\x80 end"),
        QStringView(u"cut \xD83D").toString(),
        QStringView(u"\xDC00 low first").toString(),
        QString(70 * 1024, u'x'),
        QString(30 * 1024, QChar(0x00E9)),
    };
    for (int i = 0; i < 3000; ++i) lines.push_back(QStringLiteral("line %1 \u00e4").arg(i));
    return lines;
}

TEST(LineStore, ReadsEveryLineBackExactlyAsLinesLeaveTheFront) {
    const std::vector<QString> lines = Lines();
    LineStore store;
    for (const QString& line : lines) store.push_back(line);
    ASSERT_EQ(store.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(store.at(i), lines[i]) << i;

    // Lines added while others leave the front go behind what is left.
    std::vector<QString> kept = lines;
    for (std::size_t step : {0, 1, 6, 500, 2000}) {
        store.pop_front(step);
        kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(step));
        store.push_back(lines[step]);
        kept.push_back(lines[step]);
        ASSERT_EQ(store.size(), kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(store.at(i), kept[i]) << step;
    }

    store.pop_front(store.size() + 10);
    EXPECT_EQ(store.size(), 0u);
    store.push_back(lines[3]);
    EXPECT_EQ(store.at(0), lines[3]);
    store.clear();
    EXPECT_EQ(store.size(), 0u);
}

// Lines that share their starts with the ones before, a line with a surrogate among them, read
// back in any order: backwards, in strides, and again after the front moved within a 16.
TEST(LineStore, ReadsSharedStartsInAnyOrder) {
    std::vector<QString> lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back(QStringLiteral("http://127.0.0.1:18711/sec-%1/page-%2.html")
                            .arg(i / 7)
                            .arg(i % 3 == 0 ? i : i * 11));
    lines[37] = QStringView(u"http://127.0.0.1:18711/Ø3DÞ00").toString();
    lines[38] = lines[36];
    lines[50] = QString();
    LineStore store;
    for (const QString& line : lines) store.push_back(line);
    for (std::size_t i = lines.size(); i-- > 0;) ASSERT_EQ(store.at(i), lines[i]) << i;
    for (std::size_t stride : {5, 16, 33})
        for (std::size_t i = 0; i < lines.size(); i += stride) ASSERT_EQ(store.at(i), lines[i]);
    ASSERT_EQ(store.at(0), lines[0]);
    store.pop_front(21);
    for (std::size_t i = 0; i < store.size(); ++i) ASSERT_EQ(store.at(i), lines[i + 21]) << i;
}

// Texts as an engine keeps them, in one UTF-8 text per handle.
class Texts final : public SharedTexts {
public:
    std::uint32_t Add(std::string text) {
        texts_.push_back(std::move(text));
        return static_cast<std::uint32_t>(texts_.size() - 1);
    }
    std::string_view Text(std::uint32_t handle) const override { return texts_[handle]; }

private:
    std::vector<std::string> texts_;
};

// Lines holding a kept text read back whole: in the frames a list's lines have, in a line that
// only contains it, beside lines that do not hold it (which are kept as given) and lines that
// share their starts, from a store that was replaced and that only the lines still hold.
TEST(LineStore, LinesHoldingAKeptTextReadBackWhole) {
    auto texts = std::make_shared<Texts>();
    const std::uint32_t page = texts->Add("Tides\xc3\xa9 tables and more");
    const SharedPageText tides{texts, page, 0, 14};  // "Tides\u00e9 tables"
    const SharedPageText more{texts, page, 15, 8};   // "and more"
    struct Case {
        QString line;
        SharedPageText text;
    };
    std::vector<Case> cases{
        {QStringLiteral(":: Title=Tides\u00e9 tables"), tides},
        {QStringLiteral(":: Description=and more :=:"), more},
        {QStringLiteral(":: Title=and more"), more},
        {QStringLiteral("and more"), more},
        {QStringLiteral(":: Title=Tides"), tides},  // the text is not in the line
        {QStringLiteral(":: Title=Tides\u00e9 tables!"), tides},
        {QStringLiteral("http://s/a"), {}},
        {QStringLiteral("http://s/ab"), {}},
        {QStringLiteral("[and more]"), more},  // a fifth frame: kept as given
        {QStringView(u"\xD83D and more").toString(), more},
    };
    auto next = std::make_shared<Texts>();
    const SharedPageText later{next, next->Add("later"), 0, 5};
    cases.push_back({QStringLiteral(":: Title=later"), later});
    LineStore store;
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) store.push_back(c.line, c.text);
    texts.reset();
    next.reset();
    for (std::size_t i = store.size(); i-- > 0;)
        ASSERT_EQ(store.at(i), cases[i % cases.size()].line) << i;
    store.pop_front(cases.size() + 3);
    for (std::size_t i = 0; i < store.size(); ++i)
        ASSERT_EQ(store.at(i), cases[(i + 3) % cases.size()].line) << i;
}

}  // namespace
}  // namespace tarnwick
