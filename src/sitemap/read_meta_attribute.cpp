#include "sitemap/read_meta_attribute.h"

namespace tarnwick {

QString ReadMetaAttribute(const QString& text, const QString& key, const QString& attribute) {
    (void)text, (void)key, (void)attribute;
    return QString();
}

}  // namespace tarnwick
