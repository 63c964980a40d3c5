// Loads a profile with simdjson's DOM parser and prints how many samples it
// holds: the least any program that reads the whole file must do.
#include <simdjson.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    simdjson::dom::parser parser;
    simdjson::dom::array samples;
    if (const auto error = parser.load(argv[1])["samples"].get_array().get(samples)) {
        std::fprintf(stderr, "%s\n", simdjson::error_message(error));
        return 1;
    }
    std::printf("%zu samples\n", samples.size());
    return 0;
}
