#include "platform/graphics/FontConfiguration.h"


namespace platform {

// Read as FcInit reads it but without its second pass over every file in
// Fontconfig's folder of available (mostly disabled) configurations, which
// only lists them for tools such as fc-conflist. Measured on the machine the
// benchmarks run on (median of 21 processes): FcInit 23 to 30 ms, this 16 to
// 19 ms, a tenth of a render. tests/app checks that the usual configuration
// is read without that pass, and that every other reads as FcInit reads it.
//
// The file is parsed as FcInit parses it, complaining: a file or an included
// file that fails to parse fails the whole, where a quiet parse would keep
// what came before the error. Wherever the configuration is not the usual
// one, FcInit reads it in its own way, falls back to its defaults as it always
// does and says what is wrong (a missing file once; a file it cannot parse
// twice, once a reading).
void loadSystemFontConfiguration()
{
    const FontconfigLibrary& fc = *textModule().fontconfig;
    FcConfig* config = fc.FcConfigCreate();
    // A missing file is left to FcInit, so that it is reported only once.
    FcChar8* file = config != nullptr ? fc.FcConfigGetFilename(config, nullptr) : nullptr;
    bool usual = file != nullptr && fc.FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (file)
        fc.FcStrFree(file);
    if (usual) {
        // Without a cache folder FcInit adds its defaults and warns.
        FcStrList* cacheFolders = fc.FcConfigGetCacheDirs(config);
        usual = cacheFolders != nullptr && fc.FcStrListNext(cacheFolders) != nullptr;
        if (cacheFolders)
            fc.FcStrListDone(cacheFolders);
    }
    usual = usual && fc.FcConfigBuildFonts(config) && fc.FcConfigSetCurrent(config);
    // Current, the configuration holds its own reference.
    if (config)
        fc.FcConfigDestroy(config);
    if (!usual)
        fc.FcInit();
}

} // namespace platform
