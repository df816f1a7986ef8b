/*
 * Runs HtmlTokenizer over the html5lib conformance cases and compares its tokens with the expected
 * ones. TokenRecorder writes the tokenizer's callbacks as lines of text, and ExpectedTokens writes
 * the JSON output as lines of the same form, so comparing two vectors of strings settles a case.
 * The cases are read at run time from the folder that TARNWICK_HTML5LIB_TESTS names, and the
 * conformance test is skipped when no test files are found there. Two more tests cover newlines
 * and the cap on attributes with inputs of their own.
 */
#include "engine/html/html_tokenizer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// The tokens as lines of text, adjacent text made one, attributes sorted with repeats dropped:
// the shape of the conformance tests' expected output.
class TokenRecorder final : public HtmlTokenHandler {
public:
    std::vector<std::string> tokens;

    void OnStartTag(const HtmlStartTag& tag) override {
        std::map<std::string, std::string> attributes;
        // emplace does not overwrite, so the first value of a repeated attribute stays, as HTML
        // asks. The map's order also makes the line independent of the order in the tag.
        for (const HtmlAttribute& a : tag.attributes)
            attributes.emplace(std::string(a.name), std::string(a.value));
        tokens.push_back(StartTagLine(std::string(tag.name), attributes, tag.selfClosing));
    }
    void OnEndTag(std::string_view name) override { tokens.push_back("E " + std::string(name)); }
    void OnText(std::string_view text) override {
        // Text may arrive in several calls, and how it is split is no part of the expected result.
        // The calls a and b in a row give one line, T ab, but a tag or comment between them starts
        // a new one.
        if (!tokens.empty() && tokens.back().starts_with("T "))
            tokens.back() += text;
        else
            tokens.push_back("T " + std::string(text));
    }
    void OnComment(std::string_view text) override { tokens.push_back("C " + std::string(text)); }
    void OnDoctype() override { tokens.push_back("D"); }

    // Static so that ExpectedTokens can build its lines with it too: both sides must agree to the
    // byte. A self-closing tag a with href x becomes S a [href=x] / on either side.
    static std::string StartTagLine(const std::string& name,
                                    const std::map<std::string, std::string>& attributes,
                                    bool selfClosing) {
        std::string line = "S " + name;
        for (const auto& [key, value] : attributes) line += " [" + key + "=" + value + "]";
        return selfClosing ? line + " /" : line;
    }
};

std::vector<std::string> Tokens(std::string_view input, HtmlTextState state = HtmlTextState::kData,
                                std::string_view lastStartTag = {}) {
    // State and last start tag are set before Run, which reads the whole input in one go. The last
    // start tag matters in text states such as RCDATA, where an end tag closes the text only if it
    // has the same name.
    TokenRecorder recorder;
    HtmlTokenizer tokenizer(input, recorder);
    tokenizer.SwitchTo(state);
    tokenizer.SetLastStartTag(lastStartTag);
    tokenizer.Run();
    return recorder.tokens;
}

// \uHHHH escapes of the "doubleEscaped" cases made characters (lone surrogates as WTF-8).
std::string Unescaped(const QString& text, bool doubleEscaped) {
    // The JSON parser has already decoded the ordinary escapes, so other cases are used as they
    // are.
    if (!doubleEscaped) return text.toStdString();
    std::string out;
    const std::string raw = text.toStdString();
    for (std::size_t at = 0; at < raw.size(); ++at) {
        // The length check makes sure four digits follow; a shorter rest is copied as it stands.
        // Each escape is converted on its own, so two escaped surrogates are not joined here.
        if (raw.compare(at, 2, "\\u") == 0 && at + 6 <= raw.size()) {
            AppendUtf8(static_cast<char32_t>(std::stoul(raw.substr(at + 2, 4), nullptr, 16)), out);
            // The loop adds one more, which passes the six characters of the escape.
            at += 5;
        } else {
            out += raw[at];
        }
    }
    return out;
}

// A token is an array of its kind, then its name or text, and for a start tag its attributes and
// perhaps a flag.
std::vector<std::string> ExpectedTokens(const QJsonArray& output, bool doubleEscaped) {
    std::vector<std::string> tokens;
    for (const QJsonValue& value : output) {
        const QJsonArray token = value.toArray();
        const std::string kind = token[0].toString().toStdString();
        const std::string first = Unescaped(token[1].toString(), doubleEscaped);
        if (kind == "StartTag") {
            std::map<std::string, std::string> attributes;
            // The attributes go through the same kind of map as in the recorder, so both sides are
            // sorted by the bytes of the unescaped name rather than in the JSON object's order.
            const QJsonObject object = token[2].toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                attributes.emplace(Unescaped(it.key(), doubleEscaped),
                                   Unescaped(it.value().toString(), doubleEscaped));
            // The fourth entry is present only for some tags; without it the tag is not
            // self-closing.
            tokens.push_back(TokenRecorder::StartTagLine(first, attributes,
                                                         token.size() > 3 && token[3].toBool()));
        } else if (kind == "EndTag") {
            tokens.push_back("E " + first);
        } else if (kind == "Comment") {
            tokens.push_back("C " + first);
        } else if (kind == "Character") {
            // Neighbouring character tokens are joined here just as the recorder joins them.
            if (!tokens.empty() && tokens.back().starts_with("T "))
                tokens.back() += first;
            else
                tokens.push_back("T " + first);
        } else if (kind == "DOCTYPE") {
            tokens.push_back("D");  // what a DOCTYPE holds is not read
        }
    }
    return tokens;
}

// The name Data state has no line of its own: it ends at the last return, and so does any name not
// listed.
HtmlTextState StateNamed(const std::string& name) {
    if (name == "PLAINTEXT state") return HtmlTextState::kPlaintext;
    if (name == "RCDATA state") return HtmlTextState::kRcdata;
    if (name == "RAWTEXT state") return HtmlTextState::kRawtext;
    if (name == "Script data state") return HtmlTextState::kScriptData;
    if (name == "CDATA section state") return HtmlTextState::kCdataSection;
    return HtmlTextState::kData;
}

std::string Joined(const std::vector<std::string>& tokens) {
    std::string out;
    for (const std::string& token : tokens) out += "  " + token + "\n";
    return out;
}

// Every case of the HTML Standard's tokenizer tests, each in each of its initial states: tags,
// attributes, comments, text in each text state and character references. xmlViolation.test
// asks for an XML infoset's coercions, which a tokenizer for HTML does not make.
TEST(HtmlTokenizer, Html5libTokenizerConformance) {
    // The macro must be a string literal, as the compiler joins it to the folder name.
    const QDir folder(QStringLiteral(TARNWICK_HTML5LIB_TESTS "/tokenizer"));
    const QStringList files = folder.entryList({QStringLiteral("*.test")}, QDir::Files);
    if (files.isEmpty()) GTEST_SKIP() << "no html5lib-tests at " << TARNWICK_HTML5LIB_TESTS;
    int run = 0;
    int failed = 0;
    for (const QString& file : files) {
        if (file == QLatin1String("xmlViolation.test")) continue;
        QFile json(folder.filePath(file));
        ASSERT_TRUE(json.open(QIODevice::ReadOnly)) << file.toStdString();
        // A file without a tests array gives an empty one, and the loop below then does nothing.
        const QJsonArray cases =
            QJsonDocument::fromJson(json.readAll()).object()[QLatin1String("tests")].toArray();
        for (const QJsonValue& value : cases) {
            const QJsonObject test = value.toObject();
            const bool doubleEscaped = test[QLatin1String("doubleEscaped")].toBool();
            const std::string input =
                Unescaped(test[QLatin1String("input")].toString(), doubleEscaped);
            const auto expected =
                ExpectedTokens(test[QLatin1String("output")].toArray(), doubleEscaped);
            QJsonArray states = test[QLatin1String("initialStates")].toArray();
            // Cases that name no initial state start in the data state.
            if (states.isEmpty()) states.append(QStringLiteral("Data state"));
            for (const QJsonValue& state : states) {
                // Counts pairs of case and state, so a case with three states adds three.
                ++run;
                const auto actual =
                    Tokens(input, StateNamed(state.toString().toStdString()),
                           test[QLatin1String("lastStartTag")].toString().toStdString());
                if (actual == expected) continue;
                // The count goes on past 20 while the printing stops, so a broad failure stays
                // readable and the total below is still right.
                if (++failed <= 20)
                    ADD_FAILURE() << file.toStdString() << ": "
                                  << test[QLatin1String("description")].toString().toStdString()
                                  << " in " << state.toString().toStdString() << "\nexpected:\n"
                                  << Joined(expected) << "actual:\n"
                                  << Joined(actual);
            }
        }
    }
    std::cout << run << " html5lib tokenizer cases run, " << run - failed << " pass\n";
    EXPECT_EQ(failed, 0);
    // With no failures and hardly any cases the line above would pass; this fails if the files
    // were read but yielded too little.
    EXPECT_GT(run, 6000);
}

// What the tests above leave out: a page's CR LF as LF, and a tag's attributes capped.
TEST(HtmlTokenizer, CarriageReturnsAreNewlinesAndSpacing) {
    // Between attributes a CR LF or a lone CR parts them as a blank would, and inside a value,
    // text or comment it becomes one LF. Two CRs in a row are two newlines.
    EXPECT_EQ(Tokens("<a\r\nhref='x\r\ny'\rid=z>a\r\rb<!--c\r\n-->"),
              (std::vector<std::string>{"S a [href=x\ny] [id=z]", "T a\n\nb", "C c\n"}));
}

TEST(HtmlTokenizer, AttributesBeyondTheCapAreDropped) {
    std::string tag = "<p";
    // The names differ by their number, so none is dropped as a repeat and the cap alone sets the
    // count.
    for (std::size_t i = 0; i < HtmlTokenizer::kMaxAttributes + 10; ++i)
        tag += " a" + std::to_string(i) + "=" + std::to_string(i);
    // Overrides just the callbacks this test needs; comments and doctypes fall to the base class.
    struct Counter final : HtmlTokenHandler {
        std::size_t attributes = 0;
        // Assigned, not added up, so the count is that of the latest start tag.
        void OnStartTag(const HtmlStartTag& t) override { attributes = t.attributes.size(); }
        void OnEndTag(std::string_view) override {}
        void OnText(std::string_view) override {}
    } counter;
    // The br after the capped tag shows that the dropped attributes were still read past, and that
    // the list does not carry over to the next tag.
    const std::string thenBr = tag + "><br>";
    HtmlTokenizer tokenizer(thenBr, counter);
    tokenizer.Run();
    EXPECT_EQ(counter.attributes, 0u);  // the last tag, <br>, read as usual after it
    const std::string capped = tag + ">";
    HtmlTokenizer cappedTokenizer(capped, counter);
    cappedTokenizer.Run();
    EXPECT_EQ(counter.attributes, HtmlTokenizer::kMaxAttributes);
}

}  // namespace
}  // namespace tarnwick
