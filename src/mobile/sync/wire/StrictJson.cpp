#include "mobile/sync/wire/StrictJson.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace mobile::wire {

nlohmann::json parseStrict(std::string_view text, int maxDepth) {
    using nlohmann::json;
    // Members read per open object: an object that ends with fewer than were read had one named twice.
    std::vector<std::size_t> members;
    json::parser_callback_t check = [&members, maxDepth](int depth, json::parse_event_t event, json& parsed) {
        if (depth > maxDepth) throw WireError("the message nests too deeply");
        switch (event) {
            case json::parse_event_t::object_start:
                members.push_back(0);
                break;
            case json::parse_event_t::key:
                if (!members.empty()) ++members.back();
                break;
            case json::parse_event_t::object_end: {
                const std::size_t read = members.empty() ? 0 : members.back();
                if (!members.empty()) members.pop_back();
                if (parsed.is_object() && parsed.size() != read) throw WireError("a member is named twice in one object");
                break;
            }
            case json::parse_event_t::value:
                if (parsed.is_number_unsigned() &&
                    parsed.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    throw WireError("an integer is out of range");
                break;
            default:
                break;
        }
        return true;
    };
    json j = json::parse(text.begin(), text.end(), check, false);
    if (j.is_discarded()) throw WireError("not JSON");
    return j;
}

}  // namespace mobile::wire
