#include "sitemap/read_meta_attribute.h"

#include <gtest/gtest.h>

#include "page_step_driver.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(ReadMetaAttribute, AScanForTheQuotedKeyAndTheNearestMetaTagBeforeIt) {
    struct Case {
        QString text;
        QString key;
        QString attribute;
        QString value;
    };
    const QString key = u"SMPriority"_s;
    const QString content = u"content"_s;
    const Case cases[] = {
        // Found: any letter case, any attribute order, the value as written.
        {uR"(<META NAME="SMPRIORITY" CONTENT="High">)"_s, key, content, u"High"_s},
        {uR"(<meta name="SMPriority" content="0.8" />)"_s, key, content, u"0.8"_s},
        {uR"(<meta content=" 0.8 " name="SMPriority">)"_s, key, content, u" 0.8 "_s},
        {uR"(<meta name="SMPriority" content="0.8">)"_s, key, u"CONTENT"_s, u"0.8"_s},
        // The nearest meta tag before the key, whether or not the key lies inside it.
        {uR"(<meta name="x" content="v1"><title>"SMPriority"</title>)"_s, key, content, u"v1"_s},
        {uR"(<meta content="a"><meta content="b"> "SMPriority")"_s, key, content, u"b"_s},
        // 1. The key occurs nowhere.
        {uR"(<meta name="SMFreq" content="daily">)"_s, key, content, QString()},
        {QString(), key, content, QString()},
        // 2. No double quote before the first occurrence, or it begins the text.
        {uR"(SMPriority" content="0.8">)"_s, key, content, QString()},
        {uR"(<meta name='SMPriority' content="0.8">)"_s, key, content, QString()},
        {uR"(<meta name="last-update" content="a"><meta name="date" content="b">)"_s, u"date"_s,
         content, QString()},
        // 3. No double quote right after it, or the text ends there.
        {uR"(<meta name="SMPriorityX" content="0.8">)"_s, key, content, QString()},
        {uR"(<meta name="SMPriority)"_s, key, content, QString()},
        // 4. No meta tag before the key.
        {uR"(<title>"SMPriority"</title><meta name="SMPriority" content="0.8">)"_s, key, content,
         QString()},
        // 5. No ">" left after the meta tag's start.
        {uR"(<meta name="SMPriority" content="0.8")"_s, key, content, QString()},
        // 7. The attribute is not in the tag.
        {uR"(<meta name="SMPriority" value="0.8">)"_s, key, content, QString()},
        // 8. No double quote after the attribute's name inside the tag.
        {uR"(<meta name="SMPriority" content=0.8>)"_s, key, content, QString()},
        // 9. The value's closing double quote is missing before the tag's ">".
        {uR"(<meta name="SMPriority" content="0.8>x")"_s, key, content, QString()},
        // 10. An empty value.
        {uR"(<meta name="SMPriority" content="">)"_s, key, content, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadMetaAttribute(c.text, c.key, c.attribute), c.value)
            << c.text.toStdString() << " / " << c.key.toStdString() << " / "
            << c.attribute.toStdString();
}

}  // namespace
}  // namespace tarnwick
