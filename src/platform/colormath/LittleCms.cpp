/*
 * Hands out the LittleCMS function table that the colour module carries.
 */
#include "platform/colormath/LittleCms.h"

namespace platform {

const LittleCms& littleCms() { return *colourModule().littleCms; }

} // namespace platform
