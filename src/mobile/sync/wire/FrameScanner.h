#pragma once
// One line of the synchronization stream read without building a document of its rows: the lists "upserts" and
// "deletes" go straight into compact rows, every other member into a small document. The text is held to the
// same grammar as a strict JSON reader (no comments, no trailing commas, valid UTF-8 and escapes, numbers as
// JSON writes them), and a member named twice counts with its last value.
#include "mobile/sync/wire/RowSet.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace mobile::wire {

struct ScannedFrame {
    nlohmann::json members = nlohmann::json::object();  // all but the row lists given as arrays
    std::optional<RowSet> upserts;                      // when "upserts" is an array
    std::optional<RowSet> deletes;
    bool upsertNotObject = false;  // an entry of "upserts" is not an object
    bool deleteNotObject = false;
};

// WireError ("a synchronization frame is not a JSON object") for a line that is not a JSON object.
ScannedFrame scanFrame(std::string_view line);

}  // namespace mobile::wire
