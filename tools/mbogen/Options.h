#pragma once
// Command line of the generator:
//   mbogen --package FILE --out DIR [--stamp FILE] [--root DIR] MODEL...
#include <string>
#include <vector>

namespace mbogen {

struct Options {
    std::string packageFile;
    std::string outDir;
    std::string stampFile;
    std::string root;  // paths in messages and "generated from" lines are relative to it
    std::vector<std::string> models;

    // Returns an error text, empty when the command line is complete.
    std::string parse(int argc, char** argv);
};

}  // namespace mbogen
