#pragma once

#include "loading/VLPVRXRecords.h"

#include <string>
#include <vector>

struct QLVRXChannels {
    std::vector<std::string> channelNames;
    std::vector<std::vector<double>> curves;
    bool operator==(const QLVRXChannels&) const = default;
};

// The channels of a VRX profile. From `quadCurves` and `inkList` when both
// hold the same, non-zero number of entries (curves without a value above 0
// dropped, names normalised and upper-cased); otherwise from the groups of
// `inputs`: Gray, Black, Cyan, Magenta, Yellow first, then the others, and
// within a group by curve name, named "group: curve" except in Gray.
QLVRXChannels extractVRXChannelCurves(const QLVRXJSON& profile);
