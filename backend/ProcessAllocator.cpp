#include "backend/ProcessAllocator.h"

#include <dlfcn.h>

#include <cstddef>

namespace backend {

std::string processAllocator() {
    // Looked up rather than linked, so that a build without it (the sanitizers bring their own) still runs.
    using Control = int (*)(const char*, void*, std::size_t*, void*, std::size_t);
    auto control = reinterpret_cast<Control>(::dlsym(RTLD_DEFAULT, "mallctl"));
    if (!control) return "the C library's";
    const char* version = nullptr;
    std::size_t size = sizeof version;
    if (control("version", &version, &size, nullptr, 0) != 0 || !version) return "jemalloc";
    return std::string("jemalloc ") + version;
}

}  // namespace backend
