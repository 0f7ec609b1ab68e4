#pragma once
// Writes <prefix>Package.h/.cpp: the package metadata with its identity, the registration list of
// every generated class (metadata and factory) and the synchronization groups.
#include "Model.h"

#include <string>

namespace mbogen {

class PackageWriter {
public:
    explicit PackageWriter(const Model& model) : model_(model) {}
    std::string header() const;
    std::string source() const;

private:
    const Model& model_;
};

}  // namespace mbogen
