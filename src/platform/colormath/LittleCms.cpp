#include "platform/colormath/LittleCms.h"

namespace platform {

const LittleCms& littleCms() { return *drawingModule().littleCms; }

} // namespace platform
