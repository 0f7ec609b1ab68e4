#pragma once
// A program of this build, named relative to this test executable's folder: the build embeds no folder of its
// clone, so its objects are the same, and come from the compiler cache, in any clone.
#include <filesystem>
#include <string>

namespace testsupport {

inline std::string builtProgram(const char* relative) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / relative).lexically_normal().string();
}

}  // namespace testsupport
