/*
 * Follows a charset label from its spelling to the decoded page. EncodingOfLabel turns a label
 * into an encoding's name, IconvNameOf turns that name into the one iconv knows, and DecodeBody
 * and ReadPage show the result on real bytes. A label that is not known gives an empty name, and
 * the body is then decoded as if none had been given.
 */
#include "engine/html/charset_labels.h"

#include <gtest/gtest.h>

#include "engine/html/page_reader.h"
#include "testing/engine/decode_body.h"

namespace tarnwick {
namespace {

// Case and surrounding blanks do not matter, and many labels share one encoding: latin1 and
// us-ascii both give windows-1252. A suffix is not cut off, so "utf-8//TRANSLIT" is simply
// unknown.
TEST(CharsetLabels, EachLabelNamesItsEncodingAsBrowsersReadIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"utf-8", "UTF-8"},
        {" UTF8\t", "UTF-8"},
        {"ks_c_5601-1987", "EUC-KR"},
        {"windows-949", "EUC-KR"},
        {"gb2312", "GBK"},
        {"GB_2312-80", "GBK"},
        {"gb18030", "gb18030"},
        {"iso-8859-1", "windows-1252"},
        {"us-ascii", "windows-1252"},
        {"latin1", "windows-1252"},
        {"iso-8859-9", "windows-1254"},
        {"tis-620", "windows-874"},
        {"x-sjis", "Shift_JIS"},
        {"big5-hkscs", "Big5"},
        {"logical", "ISO-8859-8-I"},
        {"koi8-ru", "KOI8-U"},
        {"x-mac-ukrainian", "x-mac-cyrillic"},
        {"iso-2022-kr", "replacement"},
        {"hz-gb-2312", "replacement"},
        {"unicode", "UTF-16LE"},
        {"utf-16", "UTF-16LE"},
        {"x-user-defined", "x-user-defined"},
        // Not in the standard's table: the page falls back as if it named no charset.
        {"utf-7", ""},
        {"cp932", ""},
        {"utf-8//TRANSLIT", ""},
        {"", ""},
    };
    for (const auto& [label, encoding] : cases)
        EXPECT_EQ(EncodingOfLabel(label), encoding) << label;
}

TEST(CharsetLabels, EveryEncodingButTwoHasADecoder) {
    // The iconv name is often that of a larger set: CP949 contains EUC-KR, and GB18030 covers GBK.
    EXPECT_EQ(IconvNameOf("EUC-KR"), "CP949");
    EXPECT_EQ(IconvNameOf("GBK"), "GB18030");
    EXPECT_EQ(IconvNameOf("windows-1252"), "CP1252");
    // An empty name means that iconv has no part in it. The bodies below show what happens
    // instead: "replacement" yields a single U+FFFD for the whole body, and x-user-defined moves
    // byte 0x80 to U+F780.
    EXPECT_EQ(IconvNameOf("replacement"), "");
    EXPECT_EQ(IconvNameOf("x-user-defined"), "");
}

struct LabelledBody {
    const char* name;
    std::string body;
    const char* contentType;
    const char* expected;  // UTF-8
};

TEST(CharsetLabels, BodiesDecodeByTheLabelsEncoding) {
    // The x-user-defined label is honoured in the header but read as windows-1252 in a meta tag,
    // so the same byte 0x80 gives U+F780 in one case and the euro sign in the other. The utf-7
    // body stays as it is, since its bytes are plain ASCII.
    const LabelledBody cases[] = {
        {"Korean", "\xC7\xD1\xB1\xB9\xBE\xEE", "text/html; charset=ks_c_5601-1987",
         "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},
        {"Gb2312AsGbk", "\xD6\xD0\xCE\xC4 \xA2\xE3", "text/html; charset=gb2312",
         "\xE4\xB8\xAD\xE6\x96\x87 \xE2\x82\xAC"},
        {"Utf7IsTheFallback", "+AGEA-", "text/html; charset=utf-7", "+AGEA-"},
        {"ReplacementIsOneReplacementCharacter", "\x1B$)C\x0E\x47\x51",
         "text/html; charset=iso-2022-kr", "\xEF\xBF\xBD"},
        {"UserDefinedBytesArePrivate", "a\x80", "text/html; charset=x-user-defined",
         "a\xEF\x9E\x80"},
        {"MetaUserDefinedIsWindows1252", "<meta charset=x-user-defined>\x80", "text/html",
         "<meta charset=x-user-defined>\xE2\x82\xAC"},
    };
    for (const LabelledBody& c : cases)
        EXPECT_EQ(DecodeBody(c.body, c.contentType).utf8, c.expected) << c.name;
}

TEST(CharsetLabels, AKoreanPageLabelledKsC56011987HasItsTitle) {
    const auto url = ParseWebUrl("http://site.test/");
    // An assertion, not an expectation, because the next statement dereferences the URL.
    ASSERT_TRUE(url);
    // The header names no charset, so the title comes out right only if the http-equiv tag is
    // found and its label is mapped to the Korean decoder.
    const PageRead page =
        ReadPage(*url, "text/html",
                 "<html><head><meta http-equiv='Content-Type' content='text/html; "
                 "charset=ks_c_5601-1987'><title>\xC7\xD1\xB1\xB9\xBE\xEE"
                 "</title></head><body></body></html>");
    EXPECT_EQ(page.title.toStdString(), "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4");
}

}  // namespace
}  // namespace tarnwick
