// The business-object generator: reads a package's model files, checks them, and writes the typed
// classes into the build tree. Input errors are printed as file:line and fail the build.
#include "EntityWriter.h"
#include "Options.h"
#include "OutputFiles.h"
#include "PackageWriter.h"
#include "Parser.h"
#include "Resolver.h"
#include "SqlCheck.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

std::string display(const std::string& path, const std::string& root) {
    if (root.empty()) return path;
    std::error_code ec;
    auto rel = std::filesystem::relative(std::filesystem::absolute(path), std::filesystem::absolute(root), ec);
    if (ec || rel.empty() || rel.native().rfind("..", 0) == 0) return path;
    return rel.generic_string();
}

}  // namespace

int main(int argc, char** argv) {
    mbogen::Options options;
    if (std::string error = options.parse(argc, argv); !error.empty()) {
        std::cerr << "mbogen: " << error << "\n";
        return 2;
    }
    mbogen::Model model;
    mbogen::Diagnostics diag;
    mbogen::Parser parser(model, diag);
    parser.parseFile(options.packageFile, display(options.packageFile, options.root));
    for (const auto& m : options.models) {
        if (std::filesystem::equivalent(m, options.packageFile)) continue;
        parser.parseFile(m, display(m, options.root));
    }
    if (!diag.failed()) mbogen::Resolver(model, diag).run();
    if (!diag.failed()) mbogen::SqlCheck(model, diag).run();
    if (diag.failed()) {
        for (const auto& e : diag.errors()) std::cerr << e << "\n";
        std::cerr << "mbogen: " << diag.errors().size() << " error(s) in the models of package " << model.package.name << "\n";
        return 1;
    }
    try {
        std::filesystem::path out(options.outDir);
        int written = 0;
        for (const auto& e : model.entities) {
            if (!e.companionOf.empty()) continue;  // written with its entity
            mbogen::EntityWriter w(model, e);
            written += mbogen::writeIfChanged(out / (e.className + ".h"), w.header());
            written += mbogen::writeIfChanged(out / (e.className + ".cpp"), w.source());
        }
        mbogen::PackageWriter pw(model);
        written += mbogen::writeIfChanged(out / (model.package.prefix + "Package.h"), pw.header());
        written += mbogen::writeIfChanged(out / (model.package.prefix + "Package.cpp"), pw.source());
        if (!options.stampFile.empty()) {
            std::ofstream stamp(options.stampFile, std::ios::trunc);
            stamp << model.entities.size() << " classes\n";
        }
        std::cout << "mbogen: package " << model.package.name << ": " << model.entities.size() << " classes, " << written
                  << " file(s) written\n";
    } catch (const std::exception& e) {
        std::cerr << "mbogen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
