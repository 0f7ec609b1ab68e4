#include "mobile/sync/wire/StrictJson.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace mobile::wire {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// Line breaks and tabs are text a user may type; the other control characters (NUL above all) are no text of
// anyone's and would be stored or cut short differently by each reader.
bool hasControlCharacter(const std::string& s) {
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) return true;
    return false;
}

// Builds the value as the reader's events come, refusing a rule's break at the event that breaks it: no callback
// per value, and a member named twice is seen as its name arrives.
class StrictBuilder {
public:
    explicit StrictBuilder(int maxDepth) : maxDepth_(static_cast<std::size_t>(maxDepth)) {}

    json take() { return std::move(root_); }

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(json::number_integer_t v) { return put(v); }
    bool number_unsigned(json::number_unsigned_t v) {
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw WireError("an integer is out of range");
        return put(v);
    }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(v); }
    bool string(json::string_t& v) {
        if (hasControlCharacter(v)) throw WireError("a text holds a control character");
        return put(std::move(v));
    }
    bool binary(json::binary_t& v) { return put(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(json::value_t::object); }
    bool start_array(std::size_t) { return open(json::value_t::array); }
    bool key(json::string_t& name) {
        if (hasControlCharacter(name)) throw WireError("a member name holds a control character");
        auto [it, added] = open_.back()->get_ref<json::object_t&>().emplace(std::move(name), nullptr);
        if (!added) throw WireError("a member is named twice in one object");
        member_ = &it->second;
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    template <typename Value>
    json* place(Value&& v) {
        if (open_.empty()) {
            root_ = json(std::forward<Value>(v));
            return &root_;
        }
        json& in = *open_.back();
        if (in.is_array()) {
            auto& items = in.get_ref<json::array_t&>();
            items.emplace_back(std::forward<Value>(v));
            return &items.back();
        }
        *member_ = json(std::forward<Value>(v));
        return member_;
    }
    template <typename Value>
    bool put(Value&& v) {
        place(std::forward<Value>(v));
        return true;
    }
    // The outermost value is level 0: a list or an object opened with maxDepth open already is one too many.
    bool open(json::value_t kind) {
        if (open_.size() >= maxDepth_) throw WireError("the message nests too deeply");
        open_.push_back(place(kind));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::size_t maxDepth_;
    json root_;
    std::vector<json*> open_;  // the lists and objects being filled, innermost last
    json* member_ = nullptr;   // the member whose name came last
};

}  // namespace FILE_LOCAL
}  // namespace

nlohmann::json parseStrict(std::string_view text, int maxDepth) {
    FILE_LOCAL::StrictBuilder builder(maxDepth);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) throw WireError("not JSON");
    return builder.take();
}

}  // namespace mobile::wire
