// ReadMetaAttribute scans any text without failing; what it finds is a run of the text between
// two double quotes. Input: text, NUL, key, NUL, attribute (the sitemap's own when left out).

#include "fuzz_input.h"
#include "sitemap/read_meta_attribute.h"

using namespace tarnwick;
using namespace tarnwick::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = Parts(Bytes(data, size), 3);
    const QString text = Text(parts[0]);
    const QString key = parts.size() > 1 ? Text(parts[1]) : QStringLiteral("SMPriority");
    const QString attribute = parts.size() > 2 ? Text(parts[2]) : QStringLiteral("content");

    const QString value = ReadMetaAttribute(text, key, attribute);
    Require(!value.contains(u'"'), "the value holds no double quote");
    Require(value.isEmpty() || text.contains(value), "the value is a part of the text");
    return 0;
}
