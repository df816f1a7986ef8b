/*
 * Groups page URLs by trimmed title or description in one pass, using a hash from each text to its
 * group's index.
 */
#include "export/duplicates.h"

#include <QHash>

namespace tarnwick {

std::vector<QStringList> DuplicateGroups(std::span<const PageFacts> pages, PageText text) {
    std::vector<QStringList> groups;
    QHash<QString, size_t> groupOfText;
    for (const PageFacts& page : pages) {
        const QString key = (text == PageText::Title ? page.title : page.description).trimmed();
        if (key.isEmpty()) continue;
        const auto found = groupOfText.constFind(key);
        if (found == groupOfText.constEnd()) {
            groupOfText.insert(key, groups.size());
            groups.push_back({page.url});
        } else {
            groups[*found].append(page.url);
        }
    }
    // Single-page groups go only now, since removing one during the pass would shift the indexes
    // that groupOfText holds.
    std::erase_if(groups, [](const QStringList& group) { return group.size() < 2; });
    return groups;
}

}  // namespace tarnwick
