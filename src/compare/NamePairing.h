#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Positions of the same name in two lists; either may be missing.
struct QLNamePair {
    std::optional<std::size_t> a;
    std::optional<std::size_t> b;
    bool operator==(const QLNamePair&) const = default;
};

// Pairs names by their normalised ink name: A's names in A's order, each with
// B's name of the same form if there is one, then B's unpaired names in B's
// order. A name that occurs twice pairs its second occurrence with the
// other list's second occurrence.
std::vector<QLNamePair> pairByName(std::span<const std::string> namesA, std::span<const std::string> namesB);
