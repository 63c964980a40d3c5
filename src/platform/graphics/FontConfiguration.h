#pragma once

// Fontconfig is mapped with Cairo, which links it, but only text sets it up:
// its calls go through this table, which the text module fills, so that a
// picture without text never reads the font configuration.

#include <fontconfig/fontconfig.h>

#include "platform/io/RuntimeLibrary.h"

namespace platform {

#define INKPEEK_FONTCONFIG_FUNCTIONS(X)                                                                              \
    X(FcConfigBuildFonts)                                                                                            \
    X(FcConfigCreate)                                                                                                \
    X(FcConfigDestroy)                                                                                               \
    X(FcConfigGetCacheDirs)                                                                                          \
    X(FcConfigGetFilename)                                                                                           \
    X(FcConfigParseAndLoad)                                                                                          \
    X(FcConfigSetCurrent)                                                                                            \
    X(FcInit)                                                                                                        \
    X(FcStrListDone)                                                                                                 \
    X(FcStrFree)                                                                                                     \
    X(FcStrListNext)

struct FontconfigLibrary {
    INKPEEK_FONTCONFIG_FUNCTIONS(INKPEEK_RUNTIME_FUNCTION)
};

// Makes the system's font configuration Fontconfig's current one, exactly as
// FcInit would, for a process where Fontconfig has not been set up before.
void loadSystemFontConfiguration();

} // namespace platform
