// The list lines' store: every line reads back exactly as given, across its blocks, as lines
// leave its front.

#include "ui/line_store.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tarnwick
