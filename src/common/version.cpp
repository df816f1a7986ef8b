/*
 * Joins the compile-time numbers of AppVersion into the text shown for the version.
 */
#include "common/version.h"

namespace tarnwick {

QString VersionText() {
    return QString::number(AppVersion.major) + u'.' + QString::number(AppVersion.minor) +
           QStringLiteral(" build:") + QString::number(AppVersion.revision);
}

}  // namespace tarnwick
