#pragma once

#include <QString>
#include <QStringView>

namespace tarnwick {

class MainScreen;

// The whole fragment of a page whose robots meta tag asks not to be indexed.
inline constexpr char16_t NoindexFragment[] = u"<robots>noindex</robots>";

// Step 11 of the page step: appends the page's sitemap fragment, read from the meta tags of
// PageHead, to lstMapXml. Never fails.
void BuildSitemapEntry(MainScreen& screen);

// The same, with PageHead lower-cased once for the whole page step, and the fragment itself when
// it was already made from that head.
void BuildSitemapEntry(MainScreen& screen, QStringView lowerHead,
                       const QString* fragment = nullptr);

// The sitemap fragment of a page whose head is `head`, `lowerHead` lower-cased.
QString SitemapFragment(QStringView head, QStringView lowerHead);

}  // namespace tarnwick
