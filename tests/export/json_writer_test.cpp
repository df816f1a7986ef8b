// The JSON text: escaped so that any text reads back as it was, in the order written.

#include "export/json_writer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/qt_printers.h"

namespace tarnwick {
namespace {

// One text and the JSON expected for it, quotes included, under each of the two escapings.
struct EscapeCase {
    QString text;
    QString plain;       // JsonString(text)
    QString scriptSafe;  // JsonString(text, ScriptSafe)
};

TEST(JsonString, EscapesWhatJsonAndAScriptElementRequire) {
    // The two columns differ in the script row alone: ScriptSafe also escapes <, > and &. The
    // separators U+2028 and U+2029 are escaped in both, and a slash in neither. U+00A0 is the
    // first character after the C1 range and marks where escaping stops. The lone half 0xd83c is
    // the first half of the wave emoji in the row above it.
    const EscapeCase cases[] = {
        {QStringLiteral("plain"), QStringLiteral("\"plain\""), QStringLiteral("\"plain\"")},
        {QStringLiteral("say \"hi\" \\o/"), QStringLiteral("\"say \\\"hi\\\" \\\\o/\""),
         QStringLiteral("\"say \\\"hi\\\" \\\\o/\"")},
        {QStringLiteral("a\nb\rc\td"), QStringLiteral("\"a\\nb\\rc\\td\""),
         QStringLiteral("\"a\\nb\\rc\\td\"")},
        {QString(QChar(0x01)) + QChar(0x1f), QStringLiteral("\"\\u0001\\u001f\""),
         QStringLiteral("\"\\u0001\\u001f\"")},
        // DEL and C1 controls, which a terminal showing the file would obey.
        {QString(QChar(0x7f)) + QChar(0x9b) + QChar(0xa0),
         QStringLiteral("\"\\u007f\\u009b\u00a0\""), QStringLiteral("\"\\u007f\\u009b\u00a0\"")},
        {QStringLiteral("</script><!--&"), QStringLiteral("\"</script><!--&\""),
         QStringLiteral("\"\\u003c/script\\u003e\\u003c!--\\u0026\"")},
        {QString(QChar(0x2028)) + QChar(0x2029), QStringLiteral("\"\\u2028\\u2029\""),
         QStringLiteral("\"\\u2028\\u2029\"")},
        // A whole pair stays as it is; a lone half becomes an escape instead of a lost character.
        {QStringLiteral("🌊"), QStringLiteral("\"🌊\""), QStringLiteral("\"🌊\"")},
        {QString(QChar(0xd83c)) + u'x', QStringLiteral("\"\\ud83cx\""),
         QStringLiteral("\"\\ud83cx\"")},
        {QStringLiteral("Ünï ✓"), QStringLiteral("\"Ünï ✓\""), QStringLiteral("\"Ünï ✓\"")},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(JsonString(c.text), c.plain) << c.text.toStdString();
        EXPECT_EQ(JsonString(c.text, JsonEscaping::ScriptSafe), c.scriptSafe)
            << c.text.toStdString();
    }
}

// Every layout and escaping reads back as the values written, members in the order written.
TEST(JsonWriter, WritesMembersInTheCallersOrderAndReadsBack) {
    // Holds in one text what could break the output: a closing script tag, a quote, a backslash, a
    // line feed and a line separator.
    const QString hostile = QStringLiteral("</script>\"\\\n\u2028");
    for (const JsonLayout layout : {JsonLayout::Lines, JsonLayout::Compact}) {
        for (const JsonEscaping escaping : {JsonEscaping::Plain, JsonEscaping::ScriptSafe}) {
            JsonWriter json(layout, escaping);
            json.beginObject();
            // "zebra" comes before "apple" on purpose: a writer that sorted its members would swap
            // them.
            json.key(QStringLiteral("zebra"));
            json.value(hostile);
            json.key(QStringLiteral("apple"));
            json.beginArray();
            // 2^40 does not fit in 32 bits, so a value narrowed on the way would read back wrong.
            // The explicit types choose the overload of value().
            json.value(int64_t{1} << 40);
            json.value(int32_t{-1});
            json.value(true);
            json.null();
            // An empty object and an empty array as neighbours check that a comma comes between
            // them and none inside them.
            json.beginObject();
            json.endObject();
            json.beginArray();
            json.endArray();
            json.endArray();
            // Keys go through the same escaping as values, which the search for < below relies on.
            json.key(QStringLiteral("<key>"));
            json.value(false);
            json.endObject();

            const QString text = json.text();
            // Order is checked on the raw text, because QJsonObject keeps its keys sorted and no
            // longer knows how they were written.
            EXPECT_LT(text.indexOf(u"zebra"), text.indexOf(u"apple")) << text.toStdString();
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
            ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
            const QJsonObject object = document.object();
            EXPECT_EQ(object.value(u"zebra").toString(), hostile);
            const QJsonArray array = object.value(u"apple").toArray();
            ASSERT_EQ(array.size(), 6);
            EXPECT_EQ(array[0].toInteger(), int64_t{1} << 40);
            EXPECT_EQ(array[1].toInteger(), -1);
            EXPECT_TRUE(array[2].toBool());
            EXPECT_TRUE(array[3].isNull());
            EXPECT_TRUE(array[4].toObject().isEmpty());
            EXPECT_TRUE(array[5].toArray().isEmpty());
            // The default is true, so a key that was lost or misread gives true and fails, where a
            // plain toBool() would give the expected false.
            EXPECT_EQ(object.value(u"<key>").toBool(true), false);
            // The line feed in `hostile` is escaped, so a raw one can come from the layout alone.
            // Likewise < appears in both a value and a key, and must be gone from both when the
            // text is script-safe.
            EXPECT_EQ(text.contains(u'\n'), layout == JsonLayout::Lines);
            EXPECT_EQ(text.contains(u'<'), escaping == JsonEscaping::Plain);
        }
    }
}

// The outer object and the array "a" are the two levels that break into lines, indented by two and
// four spaces. The object inside "a" is the third level and stays on one line together with its
// own array. The 2 after it returns to a line of its own, an empty array closes at once as [], and
// no line end follows the last brace.
TEST(JsonWriter, LinesForTheTwoOuterLevelsAndARecordOnALine) {
    JsonWriter json;
    json.beginObject();
    json.key(QStringLiteral("a"));
    json.beginArray();
    json.beginObject();
    json.key(QStringLiteral("x"));
    json.value(int32_t{1});
    json.key(QStringLiteral("y"));
    json.beginArray();
    json.value(true);
    json.null();
    json.endArray();
    json.endObject();
    json.value(int32_t{2});
    json.endArray();
    json.key(QStringLiteral("b"));
    json.beginArray();
    json.endArray();
    json.endObject();
    EXPECT_EQ(json.text(),
              QStringLiteral("{\n  \"a\": [\n    {\"x\": 1, \"y\": [true, null]},\n    2\n"
                             "  ],\n  \"b\": []\n}"));
}

}  // namespace
}  // namespace tarnwick
