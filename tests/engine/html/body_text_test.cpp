/*
 * Checks how the bytes of a page become text: which source decides the charset, what undecodable
 * bytes turn into, and which byte strings pass as UTF-8. One table feeds a single parameterized
 * test of DecodeBody, whose cases set the sources against each other: byte-order mark, then
 * Content-Type header, then meta tag, then UTF-8 if the bytes are valid, else windows-1252. The
 * later tests take the parts alone: the charset look-ups, the validator, and the second route to
 * 16-bit text, which has to agree with DecodeBody unit for unit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "testing/engine/decode_body.h"

namespace tarnwick {
namespace {

// The body is a std::string because UTF-16 cases hold zero bytes; the other fields are bare
// pointers, so whatever they point at must outlive the test run.
struct DecodeCase {
    const char* name;
    std::string body;
    const char* contentType;
    const char* expected;  // the decoded text, UTF-8
    // The decoder's name rather than the page's label: latin1 and iso-8859-1 both come out as
    // CP1252, and Shift_JIS as CP932.
    const char* charset;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, DecodesByTheFirstSourceThatNamesACharset) {
    const BodyText text = DecodeBody(GetParam().body, GetParam().contentType);
    EXPECT_EQ(text.utf8, GetParam().expected);
    EXPECT_EQ(text.charset, GetParam().charset);
}

const std::string kMetaSjis = "<meta charset=\"Shift_JIS\"><title>\x93\xFA\x96\x7B</title>";
// A named constant and not a temporary, since the table stores only its c_str() pointer, which
// would dangle otherwise. The four Shift_JIS bytes of the title become two characters of three
// UTF-8 bytes each.
const std::string kMetaSjisText =
    "<meta charset=\"Shift_JIS\"><title>\xE6\x97\xA5\xE6\x9C\xAC</title>";

// Bodies with zero bytes are built with an explicit length, because a plain literal would end at
// the first zero. Literals are split after escapes such as \xFF where the next letter is a hex
// digit and would be read into the escape. In Utf16HighBeforeAPair, D800 is followed by D83D,
// which is no low surrogate, so D800 alone becomes U+FFFD; D83D DE00 then pair up as 0x10000 +
// (0x3D << 10) + 0x200 = U+1F600. The lambda's names must be unique and alphanumeric, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeTest,
    ::testing::Values(
        DecodeCase{"HeaderLatin1", "caf\xE9", "text/html; charset=ISO-8859-1", "caf\xC3\xA9",
                   "CP1252"},
        DecodeCase{"HeaderQuoted", "\x80", "text/html;charset=\"windows-1252\"", "\xE2\x82\xAC",
                   "CP1252"},
        DecodeCase{"MetaShiftJis", kMetaSjis, "text/html", kMetaSjisText.c_str(), "CP932"},
        DecodeCase{
            "MetaHttpEquiv",
            "<META HTTP-EQUIV='content-type' CONTENT='text/html; charset=iso-8859-1'>\xE9",
            "text/html",
            "<META HTTP-EQUIV='content-type' CONTENT='text/html; charset=iso-8859-1'>\xC3\xA9",
            "CP1252"},
        DecodeCase{"HeaderBeatsMeta", "<meta charset=shift_jis>\xE9", "text/html; charset=latin1",
                   "<meta charset=shift_jis>\xC3\xA9", "CP1252"},
        DecodeCase{"UnknownHeaderLabelFallsToMeta", "<meta charset=windows-1252>\x93",
                   "text/html; charset=no-such-set", "<meta charset=windows-1252>\xE2\x80\x9C",
                   "CP1252"},
        DecodeCase{"MetaInACommentDoesNotCount", "<!-- <meta charset=shift_jis> -->\xC3\xA9", "",
                   "<!-- <meta charset=shift_jis> -->\xC3\xA9", "UTF-8"},
        DecodeCase{"ValidUtf8", "caf\xC3\xA9", "text/html", "caf\xC3\xA9", "UTF-8"},
        DecodeCase{"InvalidUtf8IsWindows1252", "caf\xE9 \x93q\x94", "text/html",
                   "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D", "CP1252"},
        DecodeCase{"DeclaredUtf8KeepsGoodBytes",
                   "a\xFF"
                   "b",
                   "text/html; charset=utf-8",
                   "a\xEF\xBF\xBD"
                   "b",
                   "UTF-8"},
        DecodeCase{"ByteOrderMarkWins", "\xEF\xBB\xBF\xC3\xA9", "text/html; charset=latin1",
                   "\xC3\xA9", "UTF-8"},
        DecodeCase{"SuffixesNeverReachIconv", "\xE9", "text/html; charset=utf-8//TRANSLIT",
                   "\xC3\xA9", "CP1252"},
        // An unpaired surrogate is one U+FFFD, and the units after it are read in step.
        DecodeCase{"Utf16LoneHigh",
                   std::string("\xFF\xFE"
                               "a\0\x00\xD8"
                               "b\0c\0",
                               10),
                   "",
                   "a\xEF\xBF\xBD"
                   "bc",
                   "UTF-16LE"},
        DecodeCase{"Utf16LoneLow",
                   std::string("a\0\x00\xDC"
                               "b\0",
                               6),
                   "text/html; charset=utf-16le",
                   "a\xEF\xBF\xBD"
                   "b",
                   "UTF-16LE"},
        DecodeCase{"Utf16HighBeforeAPair", std::string("\xFE\xFF\xD8\x00\xD8\x3D\xDE\x00\0b", 10),
                   "",
                   "\xEF\xBF\xBD\xF0\x9F\x98\x80"
                   "b",
                   "UTF-16BE"},
        DecodeCase{"Utf16HighAtTheEnd",
                   std::string("\xFF\xFE"
                               "a\0\x3D\xD8",
                               6),
                   "", "a\xEF\xBF\xBD", "UTF-16LE"},
        DecodeCase{"Utf16OddLastByte",
                   std::string("\xFF\xFE"
                               "a\0b",
                               5),
                   "", "a\xEF\xBF\xBD", "UTF-16LE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BodyText, FindsTheCharsetParameter) {
    // The parameter's name matches in any case and the blanks around "=" and before ";" are
    // dropped, but the value keeps its own spelling.
    EXPECT_EQ(CharsetOfContentType("text/html; Charset = UTF-8 ; x=y"), "UTF-8");
    EXPECT_EQ(CharsetOfContentType("text/html"), "");
    // A meta tag without a charset does not end the search; the next one is still looked at.
    EXPECT_EQ(CharsetOfMetaTags("<head><meta name=x content=y><meta charset='koi8-r'>"), "koi8-r");
    // Once the body has begun, a meta tag no longer counts.
    EXPECT_EQ(CharsetOfMetaTags("<body><meta charset=koi8-r>"), "");
}

TEST(BodyText, ValidatesUtf8) {
    EXPECT_TRUE(IsValidUtf8("plain \xE2\x9C\x93 \xF0\x9F\x98\x80"));
    // C0 AF would spell "/" (U+002F) in two bytes where one is enough.
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xE2\x9C"));          // cut short
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
    // Long ASCII runs around the sequences, which may straddle any eight-byte boundary.
    EXPECT_TRUE(
        IsValidUtf8("1234567\xE2\x9C\x93"
                    "abcdefghijklmnop\xC3\xA9"));
    // The lead byte is the eighth byte and its continuation the ninth, so the sequence crosses an
    // eight-byte boundary; the third byte it needs is the letter "a" instead.
    EXPECT_FALSE(
        IsValidUtf8("1234567\xE2\x9C"
                    "abcdefghijklmnop"));
    // The bad byte is the 24th and last, at the end of a group of eight; in the next check it is
    // the 17th, at the start of one.
    EXPECT_FALSE(IsValidUtf8("abcdefghijklmnopqrstuvw\xFF"));
    EXPECT_FALSE(IsValidUtf8("abcdefghijklmnop\x80qrstuvwx"));
}

// A page that needed a decoded copy has its 16-bit text decoded again straight from its bytes:
// the same text, undecodable bytes, byte-order marks and shift states alike.
TEST(BodyText, TextStraightFromTheBytesIsTheDecodedText) {
    // Each body has to need a decoded copy, or there would be nothing to compare. Several end in
    // the middle of a character, the UTF-16 ones with an odd byte, and the iso-2022-jp one
    // switches character sets by escape sequences, so a decoder that lost its state between steps
    // would differ.
    const std::pair<std::string, const char*> cases[] = {
        {"caf\xE9 \x80\x81\x9D\xFF", "text/html; charset=windows-1252"},
        {"\x93\xFA\x96\x7B\xFF\x81\x20\x93", "text/html; charset=shift_jis"},
        {"a\x1B$B$\"\x1B(Bb\x1B$B$$", "text/html; charset=iso-2022-jp"},
        {"\x81\x30\x81\x30\x95\x32\x82\x36\x81", "text/html; charset=gb18030"},
        {std::string("\xFF\xFE"
                     "a\0\x3D\xD8\x00\xDE\x00\xD8"
                     "b\0c",
                     13),
         "text/html"},
        {std::string("\xFE\xFF\0a\xD8\x3D\xDE\x00\0", 9), "text/html"},
        {std::string("a\0\xE9\0", 4), "text/html; charset=utf-16le"},
        {"a\xFF\xC3\xA9\xE2\x82", "text/html; charset=utf-8"},
        {"\xEF\xBB\xBF"
         "a\xFF"
         "b",
         "text/html"},
        {"a\x80\xFF", "text/html; charset=x-user-defined"},
    };
    for (const auto& [body, contentType] : cases) {
        std::string decoded;
        std::string charset;
        // The charset written here is the one handed to DecodeBodyToText below, so the second
        // decoding does not choose a source of its own.
        DecodeBodyInPlace(body, contentType, decoded, &charset);
        EXPECT_FALSE(decoded.empty()) << contentType;
        // Compared as 16-bit units, so a surrogate pair that is split or replaced differently
        // shows up.
        EXPECT_EQ(DecodeBodyToText(body, charset).toStdU16String(),
                  QString::fromStdString(DecodeBody(body, contentType).utf8).toStdU16String())
            << contentType << " " << charset;
    }
}

// ASCII is skipped many bytes at a time: a sequence, good or bad, at every place of a long run.
TEST(BodyText, ValidatesUtf8AtEveryPlaceOfALongAsciiRun) {
    // The last start is 70 because the two bytes then fill places 70 and 71, the end of the
    // 72-byte text.
    for (std::size_t at = 0; at <= 70; ++at) {
        std::string text(72, 'a');
        text.replace(at, 2, "\xC3\xA9");
        EXPECT_TRUE(IsValidUtf8(text)) << at;
        text[at + 1] = 'a';  // a lead byte with no continuation
        EXPECT_FALSE(IsValidUtf8(text)) << at;
        // The byte after it is already "a" from the step before, so this continuation byte is the
        // only fault left in the text.
        text[at] = '\x80';  // a continuation byte with no lead
        EXPECT_FALSE(IsValidUtf8(text)) << at;
    }
}

// The bytes live in a buffer of exactly their length, with no terminator behind them, so that
// a read past the end is caught by the address sanitizer.
TEST(BodyText, ValidatesAsciiOfEveryLengthAroundTheStepsWithoutReadingPastTheEnd) {
    // The lengths lie at and beside 8, 32 and 64, where a loop that takes many bytes at a time
    // hands over to a shorter step.
    for (const std::size_t length : {0u, 1u, 7u, 8u, 31u, 32u, 33u, 63u, 64u, 65u}) {
        // Length 0 still allocates one byte, which gives the view a real pointer; that byte stays
        // outside the view.
        const auto bytes = std::make_unique<char[]>(length == 0 ? 1 : length);
        std::fill_n(bytes.get(), length, 'a');
        EXPECT_TRUE(IsValidUtf8(std::string_view(bytes.get(), length))) << length;
        // An empty text has no last byte to overwrite: length - 1 would wrap round to a huge
        // index.
        if (length == 0) continue;
        bytes[length - 1] = '\xC3';  // a lead byte cut off by the end
        EXPECT_FALSE(IsValidUtf8(std::string_view(bytes.get(), length))) << length;
    }
}

}  // namespace
}  // namespace tarnwick
