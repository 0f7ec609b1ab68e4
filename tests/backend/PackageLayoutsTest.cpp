// Layouts made from a package's metadata serve the package's tables under the device's own names.
#include "BackendFixture.h"

#include "backend/PackageLayouts.h"

using namespace backendtest;

namespace {
namespace FILE_LOCAL {

// A small package as generated code would describe it: a changeable root with a user column and its
// child, a value list, an entity the back end hands out on request, and two it cannot serve.
using mobile::AttributeSpec;
constexpr AttributeSpec S(std::int32_t id, const char* type, const char* sql, const char* name, const char* column,
                          std::int32_t len = -1, bool key = false, std::int32_t gen = 0) {
    return {id,    type,  sql,    name,  "",    column, "",    len,
            0,     0,     "null", false, "",    key,    false, type[std::char_traits<char>::length(type) - 1] == '?',
            false, false, false,  gen,   false, 3,      false};
}

const AttributeSpec kOrder[] = {
    S(1, "string", "varchar(40)", "ORDER_KEY", "a", 10),
    S(2, "string?", "varchar(80)", "USERID", "b", 20),
    S(3, "decimal?", "decimal(28,8)", "TOTAL", "c"),
    S(4, "ORDER_ITEM*", "", "ITEMs", "none"),
    S(5, "boolean", "tinyint", "pending", "pending"),
    S(6, "char", "char(1)", "pendingChange", "_pc"),
    S(7, "long", "decimal(20,0)", "surrogateKey", "d", -1, true, 1),
    S(8, "long", "decimal(20,0)", "replayCounter", "_rc"),
};
const AttributeSpec kItem[] = {
    S(11, "string", "varchar(40)", "ORDER_KEY", "a", 10),
    S(12, "int", "integer", "LINE", "b"),
    S(13, "decimal?", "decimal(28,8)", "QTY", "c"),
    S(14, "ORDER", "", "ORDER1", "none"),
    S(15, "long?", "decimal(20,0)", "ORDER1FK", "ORDER1FK"),
    S(16, "boolean", "tinyint", "ORDER1Valid", "none"),
    S(17, "long", "decimal(20,0)", "surrogateKey", "d", -1, true, 1),
};
const AttributeSpec kCust[] = {
    S(21, "string", "varchar(8)", "CODE", "a", 2),
    S(22, "string?", "varchar(80)", "TEXT", "b", 20),
    S(23, "long", "decimal(20,0)", "surrogateKey", "c", -1, true, 1),
};
const AttributeSpec kSearch[] = {
    S(31, "string", "varchar(40)", "ORDER_KEY", "a", 10),
    S(32, "string?", "varchar(160)", "NAME", "b", 40),
    S(33, "long", "decimal(20,0)", "surrogateKey", "c", -1, true, 1),
};
const AttributeSpec kNoKey[] = {
    S(41, "string?", "varchar(40)", "NOTE", "a", 10),
    S(42, "long", "decimal(20,0)", "surrogateKey", "b", -1, true, 1),
};
const AttributeSpec kDevice[] = {S(51, "string", "varchar(10)", "NAME", "a", 10, true)};

const mobile::ClassMetaData& orderMeta() {
    static const auto m = mobile::EntityMetaData::Builder()
                              .classId(1)
                              .name("ORDER", "SUP_TSTORDER")
                              .kind(mobile::ClassKind::ChangeableEntity, mobile::ClassCategory::ModelEntity)
                              .flags(true, false)
                              .attributes(kOrder, std::size(kOrder))
                              .table("tst_1_0_order")
                              .group("SyncGrpOrders")
                              .index("findByPrimaryKeyIndex", {"ORDER_KEY"})
                              .keys({"surrogateKey"})
                              .childList("ITEMs", "ORDER_ITEM", "ORDER1", "save,create,update,delete")
                              .build();
    return m;
}
const mobile::ClassMetaData& itemMeta() {
    static const auto m =
        mobile::EntityMetaData::Builder()
            .classId(2)
            .name("ORDER_ITEM", "SUP_TSTORDER_ITEM")
            .kind(mobile::ClassKind::LocalEntity, mobile::ClassCategory::ModelEntity)
            .attributes(kItem, std::size(kItem))
            .table("tst_1_0_order_item")
            .group("SyncGrpOrders")
            .index("findByPrimaryKeyIndex", {"ORDER_KEY", "LINE"})
            .keys({"surrogateKey"})
            .parentReference("ORDER1", "ORDER", "ITEMs", "ORDER1FK", "ORDER1Valid", true, "ORDER_KEY", "ORDER_KEY")
            .build();
    return m;
}
const mobile::ClassMetaData& custMeta() {
    static const auto m = mobile::EntityMetaData::Builder()
                              .classId(3)
                              .name("KIND_CUST", "SUP_TSTKIND_CUST")
                              .kind(mobile::ClassKind::LocalEntity, mobile::ClassCategory::ModelEntity)
                              .attributes(kCust, std::size(kCust))
                              .table("tst_1_0_kind_cust")
                              .group("SyncGrpCust")
                              .index("findByPrimaryKeyIndex", {"CODE"})
                              .keys({"surrogateKey"})
                              .build();
    return m;
}
const mobile::ClassMetaData& searchMeta() {
    static const auto m = mobile::EntityMetaData::Builder()
                              .classId(4)
                              .name("ORDER_EXT", "SUP_TSTORDER_EXT")
                              .kind(mobile::ClassKind::LocalEntity, mobile::ClassCategory::ModelEntity)
                              .attributes(kSearch, std::size(kSearch))
                              .table("tst_1_0_order_ext")
                              .group("SyncGrpSearch")
                              .index("findByPrimaryKeyIndex", {"ORDER_KEY"})
                              .keys({"surrogateKey"})
                              .build();
    return m;
}
const mobile::ClassMetaData& noKeyMeta() {
    static const auto m = mobile::EntityMetaData::Builder()
                              .classId(5)
                              .name("NOTE", "SUP_TSTNOTE")
                              .kind(mobile::ClassKind::LocalEntity, mobile::ClassCategory::ModelEntity)
                              .attributes(kNoKey, std::size(kNoKey))
                              .table("tst_1_0_note")
                              .group("SyncGrpCust")
                              .keys({"surrogateKey"})
                              .build();
    return m;
}
const mobile::ClassMetaData& deviceMeta() {
    static const auto m = mobile::EntityMetaData::Builder()
                              .classId(6)
                              .name("LOCAL_NOTE", "SUP_TSTLOCAL_NOTE")
                              .kind(mobile::ClassKind::LocalEntity, mobile::ClassCategory::DeviceEntity)
                              .attributes(kDevice, std::size(kDevice))
                              .table("co_tst_1_0_local_note")
                              .keys({"NAME"})
                              .build();
    return m;
}

mobile::PackageMetaData package() {
    mobile::PackageIdentity id;
    id.package = "TST";
    // Children listed before their parent: the layouts still come parents first.
    return mobile::PackageMetaData(id,
                                   {{"ORDER_ITEM", &itemMeta, nullptr},
                                    {"ORDER", &orderMeta, nullptr},
                                    {"KIND_CUST", &custMeta, nullptr},
                                    {"ORDER_EXT", &searchMeta, nullptr},
                                    {"NOTE", &noKeyMeta, nullptr},
                                    {"LOCAL_NOTE", &deviceMeta, nullptr}},
                                   {{"SyncGrpOrders", {"ORDER", "ORDER_ITEM", "ORDER_pull_pq"}},
                                    {"SyncGrpCust", {"KIND_CUST", "NOTE"}},
                                    {"SyncGrpSearch", {"ORDER_EXT", "ORDER_EXT_pull_pq"}}});
}

TEST(PackageLayouts, FollowTheMetadataAndItsRules) {
    const auto pkg = package();
    auto made = backend::layoutsFromPackage(pkg);
    ASSERT_EQ(made.layouts.size(), 4u);
    std::map<std::string, backend::TableLayout> byName;
    std::vector<std::string> order;
    for (const auto& l : made.layouts) {
        byName[l.entity] = l;
        order.push_back(l.entity);
    }
    EXPECT_LT(std::find(order.begin(), order.end(), "ORDER") - order.begin(),
              std::find(order.begin(), order.end(), "ORDER_ITEM") - order.begin());

    const auto& o = byName.at("ORDER");
    EXPECT_EQ(o.access(), backend::TableLayout::Access::PerUser);
    EXPECT_TRUE(o.changeable);
    EXPECT_EQ(o.keyColumns, std::vector<std::string>{"ORDER_KEY"});
    std::vector<std::string> cols;
    for (const auto& c : o.columns) cols.push_back(c.name + " " + c.sqlType);
    EXPECT_EQ(cols, (std::vector<std::string>{"ORDER_KEY varchar(10)", "USERID varchar(20)", "TOTAL decimal(28,8)"}));

    const auto& item = byName.at("ORDER_ITEM");
    EXPECT_EQ(item.access(), backend::TableLayout::Access::ViaParent);
    EXPECT_EQ(item.keyColumns, (std::vector<std::string>{"ORDER_KEY", "LINE"}));
    EXPECT_EQ(item.parent->columns.at(0), std::make_pair(std::string("ORDER_KEY"), std::string("ORDER_KEY")));
    EXPECT_FALSE(item.column("ORDER1FK"));
    EXPECT_EQ(byName.at("KIND_CUST").access(), backend::TableLayout::Access::Shared);
    EXPECT_EQ(byName.at("ORDER_EXT").access(), backend::TableLayout::Access::OnRequest);
    ASSERT_EQ(made.skipped.size(), 1u);  // NOTE; the device-only entity is not the back end's at all
    EXPECT_EQ(made.skipped[0].rfind("NOTE:", 0), 0u);

    backend::LayoutHints hints;
    hints.onRequest = {"ORDER"};
    EXPECT_EQ(backend::layoutsFromPackage(pkg, hints).layouts.front().access(), backend::TableLayout::Access::OnRequest);
}

TEST(PackageLayouts, ServeADeviceAsItsMetadataNamesThings) {
    Server server;
    for (const auto& l : backend::layoutsFromPackage(package()).layouts) server.backend->registerLayout(l);
    server.backend->addUser("rep01", "pw", "code");
    server.backend->upsertRows(
        "TST", "ORDER",
        {{{"ORDER_KEY", "O1"}, {"USERID", "REP01"}, {"TOTAL", "10.5"}}, {{"ORDER_KEY", "O2"}, {"USERID", "REP02"}}});
    server.backend->upsertRows(
        "TST", "ORDER_ITEM",
        {{{"ORDER_KEY", "O1"}, {"LINE", 1}, {"QTY", "2"}}, {{"ORDER_KEY", "O2"}, {"LINE", 1}, {"QTY", "3"}}});
    wire::SyncServiceClient client(server.endpoint(), server.trust());
    wire::RegisterRequest reg;
    reg.user = "REP01";
    reg.activationCode.value = "code";
    auto dev = client.registerDevice(reg);
    client.login({dev.deviceId, "REP01", {"pw"}});
    client.subscribe("TST");
    struct Rows : wire::SyncStreamHandler {
        void onHeader(const wire::SyncHeader&) override {}
        void onRows(const wire::RowChunk& c) override {
            for (const auto& r : c.upserts) got.push_back(c.entity + " " + r.at("ORDER_KEY").get<std::string>());
        }
        void onEnd(const wire::SyncEnd&) override {}
        std::vector<std::string> got;
    } rows;
    wire::SyncRequest req;
    req.package = "TST";
    req.groups = {"SyncGrpOrders"};
    client.synchronize(req, rows);
    EXPECT_EQ(rows.got, (std::vector<std::string>{"ORDER O1", "ORDER_ITEM O1"}));
}

}  // namespace FILE_LOCAL
}  // namespace
