// inkpeek-viewer FILE: the window of `inkpeek view`, which starts it.

#include "ViewerWindow.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: inkpeek view FILE\n";
        return 2;
    }
    return runViewer(argv[1]);
}
