#include "backend/ProcessAllocator.h"

#include <dlfcn.h>

#include <filesystem>

namespace backend {

std::string processAllocator() {
    // The definition the process resolves, not the one this file was linked against: a preloaded allocator wins.
    void* resolved = ::dlsym(RTLD_DEFAULT, "malloc");
    Dl_info where{};
    if (!resolved || !::dladdr(resolved, &where) || !where.dli_fname) return "an unknown library";
    return std::filesystem::path(where.dli_fname).filename().string();
}

}  // namespace backend
