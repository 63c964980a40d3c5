#pragma once

#include <string_view>

// Whether a file named `fileName` is one of the kinds the loader reads,
// judged by its extension in any letter case. Folder walks take only these.
bool isDocumentFileName(std::string_view fileName);
