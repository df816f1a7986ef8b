#pragma once

#include <QStringList>
#include <QStringView>
#include <vector>

namespace tarnwick {

// For each of `needles`, whether it occurs in `text` (an empty needle always does). Beyond a
// few needles one pass over the text finds them all (Aho-Corasick), so the cost is the length
// of the text plus that of the needles, however many there are. Comparisons are exact, unit
// by unit.
std::vector<bool> OccurIn(QStringView text, const QStringList& needles);

}  // namespace tarnwick
