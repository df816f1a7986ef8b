#pragma once

#include <QString>
#include <QStringView>

namespace tarnwick {

class MainScreen;

// The whole fragment of a page whose robots meta tag asks not to be indexed.
inline constexpr char16_t NoindexFragment[] = u"<robots>noindex</robots>";

// The sitemap fragment of a page whose head is `head`, `lowerHead` lower-cased: its hints read
// from the meta tags of the head.
QString FindSitemapFragment(QStringView head, QStringView lowerHead);

// Step 11 of the page step: appends `fragment`, found in PageHead, to lstMapXml. Never fails.
void BuildSitemapEntry(MainScreen& screen, const QString& fragment);

}  // namespace tarnwick
