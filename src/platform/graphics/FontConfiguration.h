#pragma once

namespace platform {

// Makes the system's font configuration Fontconfig's current one, exactly as
// FcInit would, for a process where Fontconfig has not been set up before.
void loadSystemFontConfiguration();

} // namespace platform
