#include "Options.h"

namespace mbogen {

std::string Options::parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) -> bool {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (a == "--package") {
            if (!value(packageFile)) return "--package needs a file";
        } else if (a == "--out") {
            if (!value(outDir)) return "--out needs a folder";
        } else if (a == "--stamp") {
            if (!value(stampFile)) return "--stamp needs a file";
        } else if (a == "--root") {
            if (!value(root)) return "--root needs a folder";
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option " + a;
        } else {
            models.push_back(a);
        }
    }
    if (packageFile.empty() || outDir.empty())
        return "usage: mbogen --package FILE --out DIR [--stamp FILE] [--root DIR] MODEL...";
    return {};
}

}  // namespace mbogen
