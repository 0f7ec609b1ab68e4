// Rows of one frame need not name their members alike: a device whose answer has its rows' members in other
// orders, with members it has no column for and members named twice (the last counts), stores the same rows as a
// device that read the answer as the server wrote it.
#include "SyncFixture.h"
#include "TamperProxy.h"

#include "SUP_MIRVOPDV_HEAD.h"

#include <algorithm>

using namespace synctest;
using nlohmann::json;

namespace {
namespace FILE_LOCAL {

// Every row of the tables of the synchronized classes, as text, in their first column's order; not the key ranges,
// which are each device's own.
std::string deliveredRows(mobile::Database& db) {
    std::string out;
    for (const auto& [group, members] : db.package().groups())
        for (const auto& entity : members) {
            const mobile::EntityMetaData* meta = db.package().entity(entity);
            if (!meta || meta->table().empty() || meta->deviceOnly() || meta->kind() == mobile::ClassKind::ServerKeyGenerator)
                continue;
            out += "#" + meta->table() + "\n";
            auto s = db.reader().prepare("SELECT * FROM \"" + meta->table() + "\" ORDER BY 1");
            while (s.step()) {
                for (int c = 0; c < s.columnCount(); ++c) out += (s.isNull(c) ? std::string("~") : s.text(c)) + "|";
                out += "\n";
            }
        }
    return out;
}

// A row's members written in the row's own way: the first as they came, the second reversed, the third rotated,
// with a member the device lacks and its first member named before with a value of the wrong kind.
std::string rewriteRow(const json& row, std::size_t index) {
    std::vector<std::pair<std::string, json>> members;
    for (const auto& [name, value] : row.items()) members.emplace_back(name, value);
    std::string prefix;
    switch (index % 3) {
        case 1:
            std::reverse(members.begin(), members.end());
            break;
        case 2:
            if (!members.empty()) {
                std::rotate(members.begin(), members.begin() + 1, members.end());
                prefix = json(members.back().first).dump() + ":[17],";
            }
            members.emplace_back("NOT_A_COLUMN", "x");
            break;
        default:
            break;
    }
    std::string out = "{" + prefix;
    for (std::size_t i = 0; i < members.size(); ++i)
        out += (i ? "," : "") + json(members[i].first).dump() + ":" + members[i].second.dump();
    return out + "}";
}

std::string rewriteRowFrames(const std::string& body) {
    std::string out;
    for (json frame : frames(body)) {
        if (frame.at("type") != "rows") {
            out += frame.dump() + "\n";
            continue;
        }
        const json upserts = frame.at("upserts");
        frame.erase("upserts");
        std::string line = frame.dump();
        line.pop_back();
        line += ",\"upserts\":[";
        for (std::size_t i = 0; i < upserts.size(); ++i) line += (i ? "," : "") + rewriteRow(upserts[i], i);
        out += line + "]}\n";
    }
    return out;
}

TEST(RowForms, RowsOfManyFormsInOneFrameAreStoredAsTheServerWroteThem) {
    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 8};
    TamperProxy proxy{standIn};
    proxy.rewriteSync(rewriteRowFrames);
    Device plain{standIn, tmp / "plain", kRep01};
    Device rewritten{standIn, tmp / "rewritten", kRep01};
    rewritten.app->setConnectionProperties(proxy.properties());
    for (Device* d : {&plain, &rewritten}) {
        d->enrol();
        d->client()->synchronize();
    }
    {
        mobile::DatabaseScope scope(plain.mirvo);
        ASSERT_GT(SUP_MIRVOPDV_HEAD::findAll().size(), 2u);  // enough rows for each way of writing them
    }
    const std::string stored = deliveredRows(*plain.mirvo);
    EXPECT_TRUE(deliveredRows(*rewritten.mirvo) == stored) << "the rewritten answer's rows were stored otherwise";
}

}  // namespace FILE_LOCAL
}  // namespace
