/*
 * Turns a scanned line or a document chunk into a frame with compact rows, and such a frame back
 * into a chunk. The scan path moves the row lists out of the scan it is given, while the chunk
 * paths build new rows through RowSet and leave their source as it was.
 */
#include "mobile/sync/wire/RowFrame.h"

#include "mobile/sync/wire/JsonFields.h"

#include <utility>

namespace mobile::wire {

RowFrame RowFrame::fromScan(ScannedFrame&& scan) {
    const nlohmann::json& j = scan.members;
    RowFrame f;
    f.entity = fields::text(j, "entity");
    f.table = fields::text(j, "table", "");
    f.group = fields::text(j, "group", "");
    if (fields::has(j, "key")) f.key = fields::textList(j, "key");
    // A list the scan took is moved over unless one of its entries was no object. A missing or
    // null member leaves the rows empty, while {"upserts": 5} stays among the plain members and is
    // refused.
    auto take = [&j](const char* name, std::optional<RowSet>& list, bool notObject, RowSet& into, const char* what) {
        if (list) {
            if (notObject) throw WireError(what);
            into = std::move(*list);
        } else if (fields::has(j, name)) {
            // Lists given as arrays were taken by the scan.
            throw WireError(std::string("member \"") + name + "\" must be an array");
        }
    };
    take("upserts", scan.upserts, scan.upsertNotObject, f.upserts, "an upserted row must be an object");
    take("deletes", scan.deletes, scan.deleteNotObject, f.deletes, "a deleted key must be an object");
    return f;
}

RowFrame RowFrame::fromChunk(const RowChunk& chunk) {
    RowFrame f;
    f.entity = chunk.entity;
    f.table = chunk.table;
    f.group = chunk.group;
    f.key = chunk.key;
    f.upserts = RowSet::fromJson(chunk.upserts);
    f.deletes = RowSet::fromJson(chunk.deletes);
    return f;
}

RowChunk RowFrame::toChunk() const {
    RowChunk c;
    c.entity = entity;
    c.table = table;
    c.group = group;
    c.key = key;
    c.upserts = upserts.toJson();
    c.deletes = deletes.toJson();
    return c;
}

}  // namespace mobile::wire
