/*
 * Resolves semantic colour roles to concrete colours for a light and a dark appearance. Two
 * constant objects, each made on first use, stand for the modes, and color picks the matching
 * table by the object's mode. The process-wide current mode is a separate atomic that only selects
 * which object current returns. Changing it therefore leaves a reference obtained earlier on its
 * old colours.
 */
#include "platform/graphics/Appearance.h"

#include <atomic>
#include <cassert>

namespace platform {

namespace {

constexpr Color gray(double level, double alpha = 1) { return { level, level, level, alpha }; }
// Maps 8-bit channels to the 0 to 1 range at full opacity: 0x7A is 122, and 122 / 255 gives about
// 0.478.
constexpr Color rgb8(int red, int green, int blue)
{
    return { red / 255.0, green / 255.0, blue / 255.0, 1 };
}

// The published values of the desktop's light appearance: labels are black
// at falling alphas so that they tint with whatever lies behind them.
Color lightColor(SemanticColor role)
{
    // There is no default case, so a compiler that checks switches over enums can point out a role
    // added without a colour. A new role needs a case in darkColor too.
    switch (role) {
    case SemanticColor::label: return gray(0, 0.85);
    case SemanticColor::secondaryLabel: return gray(0, 0.5);
    case SemanticColor::tertiaryLabel: return gray(0, 0.26);
    case SemanticColor::quaternaryLabel: return gray(0, 0.1);
    case SemanticColor::separator: return gray(0, 0.1);
    case SemanticColor::textBackground: return gray(1);
    case SemanticColor::systemGray: return rgb8(0x8E, 0x8E, 0x93);
    case SemanticColor::controlAccent: return rgb8(0x00, 0x7A, 0xFF);
    case SemanticColor::clear: return gray(0, 0);
    case SemanticColor::windowBackground: return rgb8(0xEC, 0xEC, 0xEC);
    }
    // Reached only by a value that is no listed role. Debug builds stop here, while builds with
    // NDEBUG go on with opaque black, or opaque white in darkColor.
    assert(false && "unknown semantic colour");
    return gray(0);
}

// The dark appearance: white labels, a lighter accent and grey so that they
// keep their contrast on dark grounds.
Color darkColor(SemanticColor role)
{
    switch (role) {
    case SemanticColor::label: return gray(1, 0.85);
    case SemanticColor::secondaryLabel: return gray(1, 0.55);
    case SemanticColor::tertiaryLabel: return gray(1, 0.25);
    case SemanticColor::quaternaryLabel: return gray(1, 0.1);
    case SemanticColor::separator: return gray(1, 0.1);
    case SemanticColor::textBackground: return rgb8(0x1E, 0x1E, 0x1E);
    case SemanticColor::systemGray: return rgb8(0x98, 0x98, 0x9D);
    case SemanticColor::controlAccent: return rgb8(0x0A, 0x84, 0xFF);
    // Fully transparent black in both modes, so this role does not change with the appearance.
    case SemanticColor::clear: return gray(0, 0);
    case SemanticColor::windowBackground: return rgb8(0x32, 0x32, 0x32);
    }
    assert(false && "unknown semantic colour");
    return gray(1);
}

} // namespace

const Appearance& Appearance::light()
{
    // A function-local static is initialised once even when threads race to the first call, and
    // the reference stays valid until the program's static objects are destroyed.
    static const Appearance appearance(Mode::light);
    return appearance;
}

const Appearance& Appearance::dark()
{
    static const Appearance appearance(Mode::dark);
    return appearance;
}

const Appearance& Appearance::forMode(Mode mode)
{
    return mode == Mode::dark ? dark() : light();
}

namespace {
// Atomic so that one thread may set the mode while others read it. Relaxed order is enough because
// no other data is published along with it.
std::atomic<Appearance::Mode> currentMode { Appearance::Mode::light };
}

// Reads the mode afresh on each call, so code that needs matching colours should keep one
// reference rather than call this for each colour.
const Appearance& Appearance::current()
{
    return forMode(currentMode.load(std::memory_order_relaxed));
}

void Appearance::setCurrent(Mode mode)
{
    currentMode.store(mode, std::memory_order_relaxed);
}

Color Appearance::color(SemanticColor role) const
{
    return m_mode == Mode::dark ? darkColor(role) : lightColor(role);
}

} // namespace platform
