/*
 * Builds JSON text in one growing buffer, taking commas, blanks and line breaks from a stack of
 * the containers still open. Every key, value and opening bracket goes through beforeValue, which
 * writes the separator its container needs; a key then sets a flag so that the value after it gets
 * none. With a spill, the buffer is handed over whenever it is full, and the caller must call
 * finish after the last bracket to pass on the rest.
 */
#include "export/json_writer.h"

#include "common/text_rules.h"

namespace tarnwick {

namespace {

void AppendUnicodeEscape(QString& out, char16_t c) {
    out += QStringLiteral("\\u") + QString::number(c, 16).rightJustified(4, u'0');
}

// A half of a surrogate pair without its other half cannot be encoded as UTF-8; as an escape
// it reaches the reader as it was read.
bool IsLoneSurrogate(const QString& text, qsizetype i) {
    // The end of the text is tested before the neighbour is read, so a half at either end counts
    // as lone.
    if (text[i].isHighSurrogate()) return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    if (text[i].isLowSurrogate()) return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

}  // namespace

QString JsonString(const QString& text, JsonEscaping escaping) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar qc = text[i];
        const char16_t c = qc.unicode();
        switch (c) {
            case u'"':
                out += QStringLiteral("\\\"");
                break;
            case u'\\':
                out += QStringLiteral("\\\\");
                break;
            case u'\n':
                out += QStringLiteral("\\n");
                break;
            case u'\r':
                out += QStringLiteral("\\r");
                break;
            case u'\t':
                out += QStringLiteral("\\t");
                break;
            case u'\b':
                out += QStringLiteral("\\b");
                break;
            case u'\f':
                out += QStringLiteral("\\f");
                break;
            default:
                // U+2028 and U+2029 are valid in JSON but end a line in older script engines;
                // DEL and C1 are valid too, but would reach a terminal that shows the file.
                if (IsUnsafeControl(qc) || c == 0x2028 || c == 0x2029 || IsLoneSurrogate(text, i) ||
                    (escaping == JsonEscaping::ScriptSafe && (c == u'<' || c == u'>' || c == u'&')))
                    AppendUnicodeEscape(out, c);
                else
                    out += qc;
        }
    }
    out += u'"';
    return out;
}

JsonWriter::JsonWriter(JsonLayout layout, JsonEscaping escaping, Spill spill)
    : layout_(layout), escaping_(escaping), spill_(std::move(spill)) {}

void JsonWriter::spillIfFull() {
    // Tested between writes, never within one, so a piece can run past 32,768 characters by the
    // length of the last texts added.
    constexpr qsizetype SpillChars = 32 * 1024;
    if (spill_ && text_.size() >= SpillChars) finish();
}

void JsonWriter::finish() {
    if (!spill_ || text_.isEmpty()) return;
    // The spill gets a view of the buffer, which the next line empties: it must use or copy the
    // text before it returns.
    spill_(text_);
    text_.truncate(0);  // the buffer is kept for the next piece
}

void JsonWriter::newLine() {
    text_ += u'\n';
    // Two blanks for each container still open. close pops its container first, so the closing
    // bracket stands under the line that opened it.
    text_ += QString(static_cast<qsizetype>(open_.size()) * 2, u' ');
}

void JsonWriter::beforeValue() {
    spillIfFull();
    // The key already wrote the comma and the colon; its value only clears the flag.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // The outermost value has no container, so nothing separates it.
    if (open_.empty()) return;
    Open& container = open_.back();
    if (container.hasElement)
        text_ += container.onLines || layout_ == JsonLayout::Compact ? QStringLiteral(",")
                                                                     : QStringLiteral(", ");
    container.hasElement = true;
    if (container.onLines) newLine();
}

void JsonWriter::open(char16_t bracket) {
    beforeValue();
    text_ += bracket;
    // The depth is read before the push: the root (0) and its direct children (1) break lines,
    // anything deeper stays on one.
    open_.push_back({false, layout_ == JsonLayout::Lines && open_.size() < 2});
}

void JsonWriter::close(char16_t bracket) {
    spillIfFull();
    // Copied because the pop destroys it. A container without elements skips the line break and
    // closes as [] or {}.
    const Open closed = open_.back();
    open_.pop_back();
    if (closed.hasElement && closed.onLines) newLine();
    text_ += bracket;
}

void JsonWriter::beginObject() { open(u'{'); }

void JsonWriter::endObject() { close(u'}'); }

void JsonWriter::beginArray() { open(u'['); }

void JsonWriter::endArray() { close(u']'); }

void JsonWriter::key(const QString& name) {
    beforeValue();
    text_ += JsonString(name, escaping_);
    text_ += layout_ == JsonLayout::Compact ? QStringLiteral(":") : QStringLiteral(": ");
    afterKey_ = true;
}

void JsonWriter::value(const QString& text) {
    beforeValue();
    text_ += JsonString(text, escaping_);
}

void JsonWriter::value(int64_t number) {
    beforeValue();
    text_ += QString::number(number);
}

void JsonWriter::value(bool on) {
    beforeValue();
    text_ += on ? QStringLiteral("true") : QStringLiteral("false");
}

void JsonWriter::null() {
    beforeValue();
    text_ += QStringLiteral("null");
}

}  // namespace tarnwick
