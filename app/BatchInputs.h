#pragma once

#include <string>
#include <vector>

enum class Recursion { no, yes };

// One file of a batch.
struct BatchFile {
    // What the controller is given: the argument itself, or a path found in
    // a folder.
    std::string input;
    // The file's own name, which its outputs are named after.
    std::string name;
    // How messages name it: as typed, or the folder as typed and the path
    // below it.
    std::string shownName;
};

struct BatchInputs {
    std::vector<BatchFile> files;
    // Folders that could not be read, one message each.
    std::vector<std::string> errors;
};

// The files that `arguments` name, in the order given. A folder stands for
// the previewable files in it, in natural name order, and, with recursion,
// those of the folders in it, each where its name sorts; hidden entries are
// passed over, and so are linked folders, which could lead round in a loop.
// A file named outright is taken whatever its kind, so that a wrong one is
// reported rather than ignored.
BatchInputs collectBatchInputs(const std::vector<std::string>& arguments, Recursion recursion);

// The message refusing two files whose outputs, each file's name followed by
// `suffix`, would land on the same name; empty when all names differ.
std::string findOutputCollision(const std::vector<BatchFile>& files, const std::string& suffix);
