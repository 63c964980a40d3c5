// inkpeek-viewer FILE [B]: the window of `inkpeek view`, which starts it.

#include "OutOfMemory.h"
#include "ViewerWindow.h"

#include <glib.h>

#include <iostream>

int main(int argc, char** argv)
{
    endOnOutOfMemory("inkpeek-viewer");
    if (argc != 2 && argc != 3) {
        std::cerr << "Usage: inkpeek view FILE [B]\n";
        return 2;
    }
    // The application id names the window to the desktop: it becomes the
    // Wayland app id and the X11 WM_CLASS, which match the desktop entry
    // (named after it, and its StartupWMClass) and the icon of that name.
    g_set_prgname(INKPEEK_APPLICATION_ID);
    g_set_application_name("inkpeek");
    return runViewer(argv[1], argc == 3 ? std::optional<std::string>(argv[2]) : std::nullopt);
}
