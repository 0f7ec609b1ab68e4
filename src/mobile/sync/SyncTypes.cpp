/*
 * Names connection statuses for display and converts group lists between comma-joined text and
 * separate names.
 */
#include "mobile/sync/SyncTypes.h"

namespace mobile::sync {

const char* ConnectionStatus::name(int status) {
    switch (status) {
        case kError:
            return "error";
        case kConnecting:
            return "connecting";
        case kConnected:
            return "connected";
        case kDisconnecting:
            return "disconnecting";
        case kDisconnected:
            return "disconnected";
        case kWaiting:
            return "waiting";
        default:
            return "none";
    }
}

std::vector<std::string> splitGroupList(const std::string& commaJoined) {
    std::vector<std::string> out;
    std::string current;
    // Trims blanks and tabs around a name and drops one that is then empty: " a , ,b c" gives "a"
    // and "b c".
    auto flush = [&] {
        const auto first = current.find_first_not_of(" \t");
        const auto last = current.find_last_not_of(" \t");
        if (first != std::string::npos) out.push_back(current.substr(first, last - first + 1));
        current.clear();
    };
    for (char c : commaJoined) {
        if (c == ',')
            flush();
        else
            current += c;
    }
    // The last name has no comma after it.
    flush();
    return out;
}

// Splitting the result gives the same names back only if none is empty, holds a comma or has outer
// blanks.
std::string joinGroupList(const std::vector<std::string>& groups) {
    std::string out;
    for (const auto& g : groups) out += (out.empty() ? "" : ",") + g;
    return out;
}

}  // namespace mobile::sync
