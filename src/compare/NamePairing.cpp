/*
 * Matches two name lists through a hash map from normalised name to a queue of B's positions not
 * yet taken. The pass over A takes from the front of these queues, and a last pass over B adds
 * what was left.
 */
#include "compare/NamePairing.h"

#include "quad/normalizeInkName.h"

#include <deque>
#include <unordered_map>

std::vector<QLNamePair> pairByName(std::span<const std::string> namesA, std::span<const std::string> namesB)
{
    // A file may hold any number of names: look them up, never scan.
    std::unordered_map<std::string, std::deque<std::size_t>> unpairedB;
    for (std::size_t i = 0; i < namesB.size(); ++i)
        unpairedB[normalizeInkName(namesB[i])].push_back(i);

    std::vector<QLNamePair> pairs;
    std::vector<bool> pairedB(namesB.size(), false);
    for (std::size_t i = 0; i < namesA.size(); ++i) {
        QLNamePair pair { i, std::nullopt };
        const auto found = unpairedB.find(normalizeInkName(namesA[i]));
        // Finding the key does not prove that a partner is left, since an emptied queue stays in
        // the map: two K in A against one in B leave the second without b.
        if (found != unpairedB.end() && !found->second.empty()) {
            pair.b = found->second.front();
            pairedB[*pair.b] = true;
            found->second.pop_front();
        }
        pairs.push_back(pair);
    }
    for (std::size_t i = 0; i < namesB.size(); ++i) {
        if (!pairedB[i])
            pairs.push_back({ std::nullopt, i });
    }
    return pairs;
}
