#include "mobile/sync/wire/StrictJson.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace mobile::wire {

namespace {
// Line breaks and tabs are text a user may type; the other control characters (NUL above all) are no text of
// anyone's and would be stored or cut short differently by each reader.
bool hasControlCharacter(const std::string& s) {
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) return true;
    return false;
}
}  // namespace

nlohmann::json parseStrict(std::string_view text, int maxDepth) {
    using nlohmann::json;
    // Members read per open object: an object that ends with fewer than were read had one named twice.
    std::vector<std::size_t> members;
    json::parser_callback_t check = [&members, maxDepth](int depth, json::parse_event_t event, json& parsed) {
        // The reader counts the outermost value at depth 0: an object or a list opened at maxDepth is one level
        // too many.
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (depth > maxDepth || (opens && depth >= maxDepth)) throw WireError("the message nests too deeply");
        switch (event) {
            case json::parse_event_t::object_start:
                members.push_back(0);
                break;
            case json::parse_event_t::key:
                if (!members.empty()) ++members.back();
                if (parsed.is_string() && hasControlCharacter(parsed.get_ref<const std::string&>()))
                    throw WireError("a member name holds a control character");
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
                if (parsed.is_string() && hasControlCharacter(parsed.get_ref<const std::string&>()))
                    throw WireError("a text holds a control character");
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
