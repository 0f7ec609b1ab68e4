/*
 * Turns a system time into local date-time text, to the second.
 */
#include "backend/ServerTime.h"

#include <ctime>

namespace backend {

std::string formatServerTime(mobile::SystemTime t) {
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    // Fills this call's own `local`, so threads share no buffer.
    localtime_r(&secs, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

}  // namespace backend
