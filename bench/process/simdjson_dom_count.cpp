// The peer of `inkpeek info` on a large profile: the least a program can do
// with simdjson's DOM parser: load the file, parse it, count the samples.
#include <simdjson.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.load(argv[1]).get(root))
        return 1;
    simdjson::dom::array samples;
    if (root["samples"].get_array().get(samples))
        return 1;
    std::printf("%zu samples\n", samples.size());
    return 0;
}
