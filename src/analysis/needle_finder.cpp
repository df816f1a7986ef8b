#include "analysis/needle_finder.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace tarnwick {

namespace {

constexpr int Root = 0;
constexpr int None = -1;

// The trie of the needles with its failure links. Each node's edges lie in one sorted run of
// `edgeUnits` and `edgeTargets`; the root's, asked for at almost every unit of a text, in a
// table of all 65,536 units.
class NeedleAutomaton {
public:
    explicit NeedleAutomaton(const QStringList& needles) {
        BuildTrie(needles);
        LinkFailures();
    }

    // Marks every node whose needle ends somewhere in `text`.
    std::vector<bool> Scan(QStringView text) const {
        std::vector<bool> reached(fail_.size(), false);
        int state = Root;
        for (const QChar unit : text) {
            const char16_t c = unit.unicode();
            int next = Child(state, c);
            while (next == None && state != Root) {
                state = fail_[state];
                next = Child(state, c);
            }
            state = next == None ? Root : next;
            reached[state] = true;
        }
        // A needle that ends where a longer one does is reached through the failure links:
        // deepest nodes first, each passes its mark to its failure node.
        for (auto node = breadthOrder_.rbegin(); node != breadthOrder_.rend(); ++node)
            if (reached[*node]) reached[fail_[*node]] = true;
        return reached;
    }

    int EndOf(qsizetype needle) const { return ends_[needle]; }

private:
    void BuildTrie(const QStringList& needles) {
        std::unordered_map<uint64_t, int> edges;
        int nodeCount = 1;
        ends_.reserve(needles.size());
        for (const QString& needle : needles) {
            int node = Root;
            for (const QChar unit : needle) {
                const uint64_t key = (uint64_t(node) << 16) | unit.unicode();
                const auto [edge, added] = edges.try_emplace(key, nodeCount);
                if (added) ++nodeCount;
                node = edge->second;
            }
            ends_.push_back(node);
        }
        // Edges sorted by node, then unit: each node's edges form one run.
        std::vector<std::pair<uint64_t, int>> sorted(edges.begin(), edges.end());
        std::sort(sorted.begin(), sorted.end());
        edgeStart_.assign(static_cast<size_t>(nodeCount) + 1, 0);
        edgeUnits_.reserve(sorted.size());
        edgeTargets_.reserve(sorted.size());
        rootEdges_.assign(1 << 16, None);
        for (const auto& [key, target] : sorted) {
            const auto from = static_cast<size_t>(key >> 16);
            const auto unit = static_cast<char16_t>(key & 0xFFFF);
            ++edgeStart_[from + 1];
            edgeUnits_.push_back(unit);
            edgeTargets_.push_back(target);
            if (from == Root) rootEdges_[unit] = target;
        }
        for (size_t node = 1; node < edgeStart_.size(); ++node)
            edgeStart_[node] += edgeStart_[node - 1];
    }

    // Breadth first, so that a node's failure node, which is shallower, is linked before it.
    void LinkFailures() {
        fail_.assign(edgeStart_.size() - 1, Root);
        breadthOrder_.clear();
        breadthOrder_.push_back(Root);
        for (size_t at = 0; at < breadthOrder_.size(); ++at) {
            const int node = breadthOrder_[at];
            for (size_t e = edgeStart_[node]; e < edgeStart_[node + 1]; ++e) {
                const int child = edgeTargets_[e];
                breadthOrder_.push_back(child);
                if (node == Root) continue;
                int back = fail_[node];
                int next = Child(back, edgeUnits_[e]);
                while (next == None && back != Root) {
                    back = fail_[back];
                    next = Child(back, edgeUnits_[e]);
                }
                fail_[child] = next == None ? Root : next;
            }
        }
    }

    int Child(int node, char16_t unit) const {
        if (node == Root) return rootEdges_[unit];
        const auto first = edgeUnits_.begin() + static_cast<std::ptrdiff_t>(edgeStart_[node]);
        const auto last = edgeUnits_.begin() + static_cast<std::ptrdiff_t>(edgeStart_[node + 1]);
        const auto at = std::lower_bound(first, last, unit);
        return at != last && *at == unit
                   ? edgeTargets_[static_cast<size_t>(at - edgeUnits_.begin())]
                   : None;
    }

    std::vector<int> ends_;  // the node where each needle ends
    std::vector<size_t> edgeStart_;
    std::vector<char16_t> edgeUnits_;
    std::vector<int> edgeTargets_;
    std::vector<int> rootEdges_;
    std::vector<int> fail_;
    std::vector<int> breadthOrder_;
};

}  // namespace

std::vector<bool> OccurIn(QStringView text, const QStringList& needles) {
    // A few needles, as most pages list, are quicker found by the library's search, one pass
    // each, than by building the automaton.
    constexpr qsizetype FewNeedles = 8;
    if (needles.size() <= FewNeedles) {
        std::vector<bool> found;
        for (const QString& needle : needles) found.push_back(text.contains(needle));
        return found;
    }
    const NeedleAutomaton automaton(needles);
    const std::vector<bool> reached = automaton.Scan(text);
    std::vector<bool> found(static_cast<size_t>(needles.size()));
    for (qsizetype k = 0; k < needles.size(); ++k)
        // An empty needle ends at the root, which is always reached, also in an empty text.
        found[static_cast<size_t>(k)] = needles[k].isEmpty() || reached[automaton.EndOf(k)];
    return found;
}

}  // namespace tarnwick
