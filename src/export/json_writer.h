#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <vector>

namespace tarnwick {

enum class JsonLayout {
    // The two outer levels one member or element a line, two blanks a level, and whatever lies
    // deeper (a page, a link) on one line of its own: for people, diffs and line tools.
    Lines,
    Compact,  // no whitespace: for embedding
};

enum class JsonEscaping {
    Plain,
    // "<", ">" and "&" as \u escapes too, so the text can stand inside an HTML <script>
    // element: no "</script>" or "<!--" can end it early.
    ScriptSafe,
};

// A JSON text written member by member, in the order the caller gives: QJsonObject would sort
// the keys, and a script that diffs two crawls wants them as documented. The caller keeps the
// calls balanced; every text is escaped here.
class JsonWriter {
public:
    // Takes the text as it is written, in pieces of a few ten thousand characters.
    using Spill = std::function<void(QStringView)>;

    explicit JsonWriter(JsonLayout layout = JsonLayout::Lines,
                        JsonEscaping escaping = JsonEscaping::Plain, Spill spill = {});

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(const QString& name);  // the next value is this member's

    void value(const QString& text);
    void value(int64_t number);
    void value(int32_t number) { value(static_cast<int64_t>(number)); }
    void value(bool on);
    void value(const char*) = delete;  // it would be taken for a bool
    void null();
    // A member with its value, in one call.
    template <typename Value>
    void member(const QString& name, const Value& v) {
        key(name);
        value(v);
    }

    // What is not given to the spill yet: the whole text when there is none.
    const QString& text() const { return text_; }
    // Gives the rest of the text to the spill.
    void finish();

private:
    void spillIfFull();
    void beforeValue();
    void open(char16_t bracket);
    void close(char16_t bracket);
    void newLine();

    JsonLayout layout_;
    JsonEscaping escaping_;
    Spill spill_;
    QString text_;
    struct Open {
        bool hasElement = false;
        bool onLines = false;  // each element on a line of its own
    };
    std::vector<Open> open_;
    bool afterKey_ = false;
};

// `text` as a JSON string, quotes included.
QString JsonString(const QString& text, JsonEscaping escaping = JsonEscaping::Plain);

}  // namespace tarnwick
