// ICU's code is linked into the programs; its data (30 MB, mostly the
// collation tables) stay in the shared library libicudata, mapped when first
// needed. Linking that library would make the loader copy the whole table
// into every program at start (a copy relocation), so the programs carry an
// empty table under ICU's entry name instead, and the real one is attached
// from the shared library before ICU first looks for data.

#include "platform/text/IcuData.h"

#include <unicode/udata.h>
#include <unicode/utypes.h>
#include <unicode/uvernum.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

#define INKPEEK_STRINGIFY2(x) #x
#define INKPEEK_STRINGIFY(x) INKPEEK_STRINGIFY2(x)

extern "C" {

// The layout of ICU's common data header with a table of no entries, as ICU
// builds its own stub data library.
struct InkpeekEmptyIcuData {
    std::uint16_t headerSize;
    std::uint8_t magic1;
    std::uint8_t magic2;
    UDataInfo info;
    char padding[8];
    std::uint32_t count;
    std::uint32_t reserved;
    std::uint32_t entries[2];
};

extern const InkpeekEmptyIcuData U_ICUDATA_ENTRY_POINT;
__attribute__((visibility("default"))) const InkpeekEmptyIcuData U_ICUDATA_ENTRY_POINT = {
    32, 0xda, 0x27,
    { sizeof(UDataInfo), 0, U_IS_BIG_ENDIAN, U_CHARSET_FAMILY, sizeof(UChar), 0, { 0x54, 0x6f, 0x43, 0x50 },
        { 1, 0, 0, 0 }, { 0, 0, 0, 0 } },
    { 0, 0, 0, 0, 0, 0, 0, 0 }, 0, 0, { 0, 0 }
};

} // extern "C"

namespace platform::text {

namespace {

[[noreturn]] void failToAttach(const char* reason)
{
    std::fprintf(stderr, "inkpeek: cannot load the Unicode data: %s\n", reason ? reason : "unknown error");
    std::_Exit(1);
}

bool attach()
{
    // The library's own table: its symbol, looked up in its handle, not
    // the empty one of this program.
    void* library = dlopen("libicudata.so." INKPEEK_STRINGIFY(U_ICU_VERSION_MAJOR_NUM), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        failToAttach(dlerror());
    const void* table = dlsym(library, INKPEEK_STRINGIFY(U_ICUDATA_ENTRY_POINT));
    if (!table)
        failToAttach(dlerror());
    UErrorCode status = U_ZERO_ERROR;
    udata_setCommonData(table, &status);
    if (U_FAILURE(status))
        failToAttach(u_errorName(status));
    return true;
}

} // namespace

void attachIcuData()
{
    static const bool attached = attach();
    (void)attached;
}

} // namespace platform::text
