#pragma once
// The process's peak resident memory over a span: the kernel's high-water mark, set back to what is resident now
// at the span's start, so that what came before (seeding the stand-in's data in process) does not count.
#include <malloc.h>

#include <fstream>
#include <string>

namespace benchsupport {

inline void resetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// A field of /proc/self/status in MiB; 0 where the kernel does not give it.
inline double statusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}

// The bytes the program holds allocated now, in MiB: unlike the resident size, not raised by freed memory the
// allocator keeps for the next allocations.
inline double heapInUseMiB() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

inline double peakMemoryMiB() { return statusMiB("VmHWM:"); }
inline double residentMiB() { return statusMiB("VmRSS:"); }

}  // namespace benchsupport
