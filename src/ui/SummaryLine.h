#pragma once

#include "model/QLDocument.h"

#include <string>

// The one-line summary under a preview's title, per kind of file.
std::string makeSummaryLine(const QLDocument& document);
