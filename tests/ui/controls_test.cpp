// The control objects on their own, without any view.

#include <gtest/gtest.h>

#include "ui/list_box.h"
#include "ui/option_button.h"
#include "ui/text_box.h"

namespace tarnwick {
namespace {

TEST(ListBox, KeepsLinesInTheOrderAddedAndReadsAMissingLineAsEmpty) {
    ListBox list(QStringLiteral("lstTest"));
    list.append(QStringLiteral("b"));
    list.append(QStringLiteral("a"));
    list.append(QStringLiteral("b"));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.line(0), QStringLiteral("b"));
    EXPECT_EQ(list.line(1), QStringLiteral("a"));
    // With three lines, 3 is the first index past the end; -1 is the value that also means no
    // selection.
    for (int32_t missing : {-1, 3, 1000}) EXPECT_EQ(list.line(missing), QString()) << missing;
}

TEST(ListBox, KeepsEveryLinePastTheOldLimitOf32767) {
    ListBox list(QStringLiteral("lstTest"));
    for (int i = 0; i < 40000; ++i) list.append(QString::number(i));
    EXPECT_EQ(list.count(), 40000);
    // 32767 is the largest signed 16-bit value. An index or a count kept in 16 bits would fail
    // here or at the last line.
    EXPECT_EQ(list.line(32767), QStringLiteral("32767"));
    EXPECT_EQ(list.line(39999), QStringLiteral("39999"));
}

TEST(ListBox, SelectsOneLineAtMostAndClearingDropsTheSelection) {
    ListBox list(QStringLiteral("lstTest"));
    EXPECT_EQ(list.selectedIndex(), -1);
    list.append(QStringLiteral("a"));
    list.append(QStringLiteral("b"));
    list.setSelectedIndex(1);
    EXPECT_EQ(list.selectedIndex(), 1);
    list.setSelectedIndex(2);
    EXPECT_EQ(list.selectedIndex(), -1);
    // A line is selected again first, or the -1 after clear would prove nothing.
    list.setSelectedIndex(0);
    list.clear();
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.count(), 0);
}

TEST(OptionButton, CheckingOneClearsTheOthersOfItsGroup) {
    OptionButton low(QStringLiteral("optA")), middle(QStringLiteral("optB")),
        high(QStringLiteral("optC"));
    OptionButton::MakeGroup({&low, &middle, &high});
    // Checked first so that checking the third button has something to clear.
    middle.setChecked(true);
    high.setChecked(true);
    EXPECT_FALSE(low.checked());
    EXPECT_FALSE(middle.checked());
    EXPECT_TRUE(high.checked());
}

TEST(TextBox, AKeyPassesUnchangedUnlessTheHandlerCancelsIt) {
    TextBox box(QStringLiteral("txtTest"));
    EXPECT_EQ(box.keyPress('a'), 'a');
    // The handler gets the key by reference and cancels it by writing 0, which keyPress then
    // returns. 13 is the carriage return of Enter.
    box.onKeyPress = [](int& key) {
        if (key == 13) key = 0;
    };
    EXPECT_EQ(box.keyPress(13), 0);
    EXPECT_EQ(box.keyPress('q'), 'q');
}

}  // namespace
}  // namespace tarnwick
