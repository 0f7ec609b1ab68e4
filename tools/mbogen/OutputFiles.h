#pragma once
// Writes generated files into the build tree, touching only those whose content changed, so that
// regenerating does not rebuild what did not change.
#include <filesystem>
#include <string>

namespace mbogen {

// Returns true when the file was (re)written.
bool writeIfChanged(const std::filesystem::path& file, const std::string& content);

}  // namespace mbogen
