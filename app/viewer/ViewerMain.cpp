// inkpeek-viewer FILE [B]: the window of `inkpeek view`, which starts it.

#include "ViewerWindow.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "Usage: inkpeek view FILE [B]\n";
        return 2;
    }
    return runViewer(argv[1], argc == 3 ? std::optional<std::string>(argv[2]) : std::nullopt);
}
