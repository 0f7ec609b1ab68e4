#pragma once
// Transcription checks of changeable classes (a root and its children that keep pending changes): the
// attribute rows as text, the tail every child ends with, the fixed operations, the finder statements
// over the visible rows, and the check of one class against its design.
#include "support/Transcription.h"

#include "mobile/meta/EntityMetaData.h"
#include "mobile/trace/Trace.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace transcription {

struct Row {
    std::string name, type, sqlType, column;
    std::int32_t id, length;
};

// "NAME|ID|TYPE|LENGTH|SQL TYPE|COLUMN" per line; "-" for no column.
inline std::vector<Row> rows(const std::string& text) {
    std::vector<Row> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find('|') == std::string::npos) continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string x; std::getline(fields, x, '|');) f.push_back(x);
        out.push_back({f.at(0), f.at(2), f.at(4), f.at(5) == "-" ? "" : f.at(5), std::stoi(f.at(1)), std::stoi(f.at(3))});
    }
    return out;
}

// The attribute rows every child of `root` ends with (its reference `root`1 first), from the child's own ids.
inline std::string childTail(const std::string& root, int parent, int cvp, int fk, int valid, int key, const char* keyColumn,
                             int lengths) {
    const std::string ref = root + "1";
    std::ostringstream s;
    s << ref << "|" << parent << "|" << root << "|-1|LONG VARCHAR|-\n"
      << "pending|20001|boolean|-1|tinyint|pending\n"
      << "pendingChange|20002|char|1|char(1)|_pc\n"
      << "replayPending|20005|long|-1|decimal(20,0)|_rp\n"
      << "replayFailure|20006|long|-1|decimal(20,0)|_rf\n"
      << "cvpOperation|" << cvp << "|bigString?|-1|long varchar|cvp_operation_header\n"
      << "cvpOperationLobs|" << cvp + 1 << "|bigString?|-1|long varchar|cvp_operation_lobs\n"
      << ref << "FK|" << fk << "|long?|-1|decimal(20,0)|" << ref << "FK\n"
      << ref << "Valid|" << valid << "|boolean|-1|tinyint|-\n"
      << "surrogateKey|" << key << "|long|-1|decimal(20,0)|" << keyColumn << "\n"
      << "replayCounter|20004|long|-1|decimal(20,0)|_rc\n"
      << "disableSubmit|20003|boolean|-1|tinyint|_ds\n"
      << "cvpOperationLength|" << lengths << "|long|-1|decimal(20,0)|cvpOperation_length\n"
      << "cvpOperationLobsLength|" << lengths + 1 << "|long|-1|decimal(20,0)|cvpOperationLobs_length\n";
    return s.str();
}

// The operations every changeable class has after its model's own.
inline const std::vector<std::string>& fixedOperations() {
    static const std::vector<std::string> names = {
        "refresh", "_pk",           "submitPending", "cancelPending", "submitPendingOperations", "cancelPendingOperations",
        "save",    "findWithQuery", "getSize"};
    return names;
}

// Identity, attributes, operations and indexes of a changeable class as its design lists them. `attributes` as
// rows() reads them; `operations` "NAME|KIND|PARAM:TYPE,..." in order before the fixed ones (KIND: L list finder,
// O one finder, C create, U update, D delete); `indexes` "NAME:ATTRIBUTE,...". Each list relation adds a filter
// and a size operation at the end.
inline void expectChangeableClass(const mobile::EntityMetaData& m, int classId, const std::string& table,
                                  const std::string& group, const std::string& attributes,
                                  const std::vector<std::string>& operations, const std::vector<std::string>& indexes) {
    EXPECT_EQ(m.className(), "SUP_MIRVO" + m.name());
    EXPECT_EQ(m.classId(), classId);
    EXPECT_EQ(m.table(), table);
    EXPECT_EQ(m.group(), group);
    EXPECT_TRUE(m.hasPendingState());
    EXPECT_FALSE(m.clientOnly());
    EXPECT_TRUE(m.superclassDefined());
    ASSERT_EQ(m.keys().size(), 1u);
    EXPECT_EQ(m.attribute(m.keys()[0]).name(), "surrogateKey");
    EXPECT_EQ(m.attribute(m.keys()[0]).generationScheme(), 1);

    auto expected = rows(attributes);
    ASSERT_EQ(m.attributes().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& a = m.attribute(static_cast<int>(i));
        const auto& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(a.name(), e.name);
        EXPECT_EQ(a.id(), e.id);
        EXPECT_EQ(a.dataType().name(), e.type);
        EXPECT_EQ(a.maxLength(), e.length);
        EXPECT_EQ(a.sqlType(), e.sqlType);
        EXPECT_EQ(a.column(), e.column);
        EXPECT_EQ(a.nullable(), e.type.back() == '?');
        EXPECT_EQ(a.sqlDefault(), e.name == "pendingChange" ? "default 'N'" : "");
        EXPECT_EQ(a.precision(), e.type.rfind("decimal", 0) == 0 ? 28 : 0);
        EXPECT_EQ(a.defaultValue(), "null");
        EXPECT_TRUE(a.defaultKey().empty());
    }

    std::vector<std::string> names;
    for (const auto& line : operations) {
        names.push_back(split(line, '|').at(0));
        expectOperation(m, line);
    }
    for (const auto& f : fixedOperations()) names.push_back(f);
    for (const auto& r : m.relationships())
        if (r.isList) {
            const std::string list = m.attribute(r.attribute).name();
            names.push_back("get" + list + "FilterBy");
            names.push_back("get" + list + "Size");
            EXPECT_EQ(m.operation("get" + list + "FilterBy")->returnType, r.target + "*");
        }
    std::vector<std::string> actual;
    for (const auto& op : m.operations()) {
        EXPECT_EQ(op.id, static_cast<int>(actual.size()) + 1);
        actual.push_back(op.name);
    }
    EXPECT_EQ(actual, names);
    EXPECT_EQ(m.operation("_pk")->returnType, "long?");
    EXPECT_EQ(m.operation("getSize")->returnType, "int");
    EXPECT_EQ(m.operation("findWithQuery")->returnType, m.name() + "*");

    EXPECT_EQ(indexLines(m), indexes);
}

// The statement a finder ran, as the detailed trace records it.
inline std::string statementOf(const std::function<void()>& call) {
    auto& trace = mobile::Trace::shared();
    trace.clear();
    call();
    auto requests = trace.requests();
    return requests.empty() ? std::string("<no trace>") : requests.back().sql;
}

// Finder statements of a changeable class whose surrogate key is column `key`: a row is visible while it is
// pending or no original row shadows it.
inline std::string visibleRows(const std::string& table, const std::string& key) {
    return "(((x.\"pending\" = 1 or not exists (select x_os.\"" + key + "\" from \"" + table + "_os\" x_os where x_os.\"" + key +
           "\" = x.\"" + key + "\"))))";
}
inline std::string selectAll(const std::string& cols, const std::string& table, const std::string& key) {
    return "select" + cols + " FROM \"" + table + "\" x where " + visibleRows(table, key);
}
inline std::string selectWhere(const std::string& head, const std::string& cols, const std::string& table, const std::string& key,
                               const std::string& cond) {
    return head + cols + " FROM \"" + table + "\" x WHERE " + visibleRows(table, key) + " and ( " + cond + ")";
}
// A child's list finder: the rows whose foreign key column `fk` is the root's key.
inline std::string selectChildren(const std::string& cols, const std::string& table, const std::string& key,
                                  const std::string& fk) {
    return "select" + cols + " from \"" + table + "\" x where " + visibleRows(table, key) + " and ( x.\"" + fk + "\"=?)";
}

}  // namespace transcription
