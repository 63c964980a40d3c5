#pragma once

#include "loading/KVRRecords.h"
#include "model/QLDocument.h"

#include <map>
#include <string>
#include <vector>

// The components of a version 1 profile: K, KC, KM, KY first (by the
// upper-cased name), then the others in natural order of their names; each
// with the colours of its `lab` rows that hold at least three numbers.
std::vector<QLDocument::Component> extractKVRComponents(
    const std::map<std::string, QLKVRComponentJSON>& components);

// The colours of `lab` rows in row order: the first three numbers of every
// row that has them; shorter rows carry no colour.
std::vector<QLLab> labRowsToRamp(const std::optional<std::vector<std::vector<double>>>& rows);
