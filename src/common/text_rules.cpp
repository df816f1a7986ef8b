#include "common/text_rules.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tarnwick {

int Find(QStringView haystack, QStringView needle, int start) {
    if (start < 1) start = 1;
    if (start > haystack.size() + 1) return 0;
    const qsizetype at = haystack.indexOf(needle, start - 1, Qt::CaseSensitive);
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

int FindLastBefore(QStringView haystack, QStringView needle, int before) {
    // The match must end before `before`, so its start is at most before - needle length - 1.
    const qsizetype lastStart = static_cast<qsizetype>(before) - 1 - needle.size();
    if (lastStart < 0) return 0;
    const qsizetype at = haystack.lastIndexOf(needle, lastStart, Qt::CaseSensitive);
    return at < 0 ? 0 : static_cast<int>(at) + 1;
}

namespace {

// The lower case of the unit at `i`, one unit for one. A surrogate pair is lowered as the
// character it spells (no lower case leaves its plane, so each unit stays in place).
char16_t LowerUnit(const char16_t* in, qsizetype i, qsizetype size) {
    const char16_t c = in[i];
    if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1]))
        return QChar::highSurrogate(QChar::toLower(QChar::surrogateToUcs4(c, in[i + 1])));
    if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(in[i - 1]))
        return QChar::lowSurrogate(QChar::toLower(QChar::surrogateToUcs4(in[i - 1], c)));
    // The one character whose full lower case is longer than one unit: "i" and U+0307.
    if (c == u'\u0130') return u'i';
    return static_cast<char16_t>(QChar::toLower(char32_t{c}));
}

}  // namespace

QString LowerCase(QStringView text) {
    // QString::toLower may change the length; map each unit on its own instead. ASCII, most of
    // any page, goes in blocks that the compiler vectorises; a block that holds anything else
    // is mapped again after it.
    constexpr qsizetype Block = 32;
    const auto* in = reinterpret_cast<const char16_t*>(text.data());
    const qsizetype size = text.size();
    QString lowered(size, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(lowered.data());
    for (qsizetype start = 0; start < size; start += Block) {
        const qsizetype end = std::min(size, start + Block);
        char16_t all = 0;
        for (qsizetype i = start; i < end; ++i) {
            const char16_t c = in[i];
            all |= c;
            out[i] = static_cast<char16_t>(c + (static_cast<char16_t>(c - u'A') < 26 ? 32 : 0));
        }
        if (all >= 0x80)
            for (qsizetype i = start; i < end; ++i)
                if (in[i] >= 0x80) out[i] = LowerUnit(in, i, size);
    }
    return lowered;
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ') ++first;
    while (last > first && text.at(last - 1) == u' ') --last;
    return text.mid(first, last - first);
}

QString Cut(QStringView text, int start, int length) {
    if (start < 1 || length <= 0 || start > text.size()) return QString();
    return text.mid(start - 1, length).toString();
}

QString CutFrom(QStringView text, int start) {
    if (start < 1) start = 1;
    if (start > text.size()) return QString();
    return text.mid(start - 1).toString();
}

QString FirstChars(const QString& text, int count) {
    return count <= 0 ? QString() : text.left(count);
}

namespace {

// Length of the longest prefix of `text` from `from` that spells a decimal number.
qsizetype NumberPrefixLength(const QString& text, qsizetype from) {
    qsizetype i = from;
    const qsizetype n = text.size();
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) ++i;
    qsizetype digits = 0;
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) ++i, ++digits;
    if (i < n && text.at(i) == u'.') {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        while (j < n && text.at(j).unicode() < 128 && text.at(j).isDigit()) ++j, ++fraction;
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0) return 0;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == u'+' || text.at(j) == u'-')) ++j;
        qsizetype exponent = 0;
        while (j < n && text.at(j).unicode() < 128 && text.at(j).isDigit()) ++j, ++exponent;
        if (exponent > 0) i = j;
    }
    return i - from;
}

}  // namespace

double LeadingNumber(const QString& text) {
    qsizetype from = 0;
    while (from < text.size() && text.at(from) == u' ') ++from;
    const qsizetype length = NumberPrefixLength(text, from);
    if (length == 0) return 0.0;
    const double value = text.mid(from, length).toDouble();
    return std::isfinite(value) ? value : 0.0;
}

bool ReadsAsNumber(const QString& text) {
    const QString trimmed = TrimBlanks(text);
    if (trimmed.isEmpty()) return false;
    return NumberPrefixLength(trimmed, 0) == trimmed.size();
}

long long RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    const double rounded = std::nearbyint(value);  // the default rounding mode is to even
    if (rounded >= 9.2e18) return 9'200'000'000'000'000'000LL;
    if (rounded <= -9.2e18) return -9'200'000'000'000'000'000LL;
    return static_cast<long long>(rounded);
}

QString DecimalText(long long value) { return QString::number(value); }

QString NumberText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    // Rounded to 15 significant digits first, then written in the fewest digits that read
    // back as that value.
    const double rounded = QByteArray::number(value, 'g', 15).toDouble();
    if (rounded == 0) return QStringLiteral("0");  // also for minus zero
    std::array<char, 400> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), rounded,
                                            std::chars_format::fixed);
    if (error != std::errc()) return QStringLiteral("0");
    return QString::fromLatin1(digits.data(), end - digits.data());
}

namespace {

bool IsLineBreak(QChar c) {
    switch (c.unicode()) {
        case u'\r':
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\u0085':
        case u'\u2028':
        case u'\u2029':
            return true;
        default:
            return false;
    }
}

bool IsSpacing(QChar c) { return c == u' ' || c == u'\t' || IsLineBreak(c); }

}  // namespace

bool HoldsLineBreak(QStringView text) { return std::any_of(text.begin(), text.end(), IsLineBreak); }

QString OnOneLine(const QString& text) {
    if (!HoldsLineBreak(text)) return text;
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (!IsSpacing(text.at(i))) {
            line += text.at(i++);
            continue;
        }
        const qsizetype runStart = i;
        bool breaks = false;
        for (; i < text.size() && IsSpacing(text.at(i)); ++i)
            breaks = breaks || IsLineBreak(text.at(i));
        if (breaks)
            line += u' ';
        else
            line += QStringView(text).sliced(runStart, i - runStart);
    }
    return line;
}

bool IsUnsafeControl(QChar c) {
    const char16_t unit = c.unicode();
    return (unit < 0x20 && unit != u'\t') || (unit >= 0x7F && unit <= 0x9F);
}

QString PlainLine(const QString& text) {
    QString line = OnOneLine(text);
    if (std::any_of(line.cbegin(), line.cend(), IsUnsafeControl)) line.removeIf(IsUnsafeControl);
    return line;
}

}  // namespace tarnwick
