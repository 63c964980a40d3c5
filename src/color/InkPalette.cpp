/*
 * Maps ink names and bare channel positions to colours from one shared table. Its order matters
 * twice: the first entry answers for unknown names, and a position indexes the table directly, so
 * moving or inserting an entry recolours unnamed channels.
 */
#include "color/InkPalette.h"

#include "quad/normalizeInkName.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

struct PaletteEntry {
    platform::Color color;
    // The normalised names that select this colour.
    std::initializer_list<std::string_view> names;
};

// In fallback order. Black also stands for every name not listed.
const std::array<PaletteEntry, 14> palette { {
    { { 0, 0, 0, 1 }, { "k", "mk", "pk" } },
    { { 0.1, 1, 1, 1 }, { "c" } },
    { { 1, 0.1, 1, 1 }, { "m" } },
    { { 1, 1, 0, 1 }, { "y" } },
    { { 0.6, 1, 1, 1 }, { "lc", "lightcyan" } },
    { { 1, 0.6, 1, 1 }, { "lm", "lightmagenta" } },
    { { 0.5, 0.5, 0.5, 1 }, { "lk", "lightblack" } },
    { { 0.7, 0.7, 0.7, 1 }, { "llk", "lightlightblack" } },
    { { 1, 0.65, 0, 1 }, { "or", "orange" } },
    { { 0.2, 1, 0.2, 1 }, { "gr", "green" } },
    { { 0.5, 0, 1, 1 }, { "v", "violet" } },
    { { 1, 0, 0, 1 }, { "r", "red" } },
    { { 0, 0, 1, 1 }, { "b", "blue" } },
    { { 0.85, 0.85, 0.85, 1 }, { "gl", "gloss" } },
} };

} // namespace

platform::Color inkColor(std::string_view name)
{
    const std::string normalized = normalizeInkName(name);
    for (const auto& entry : palette) {
        // The whole normalised name must match, so lc finds its own entry and not that of c.
        if (std::find(entry.names.begin(), entry.names.end(), normalized) != entry.names.end())
            return entry.color;
    }
    return palette[0].color;
}

platform::Color fallbackInkColor(size_t position)
{
    // Position 13 gives the last entry, 14 wraps to black and 16 to the third entry.
    return palette[position % palette.size()].color;
}
