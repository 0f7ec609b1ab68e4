#pragma once
// Shared pieces of the transcription checks: the statement comparison (whitespace and keyword case
// aside) and a compact attribute table checked against class metadata.
#include "mobile/meta/ClassMetaData.h"
#include "mobile/meta/EntityMetaData.h"
#include "mobile/trace/Trace.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace transcription {

// Blanks dropped, everything outside quotes lower-cased (identifiers and literals stay as they are).
inline std::string normalized(const std::string& sql) {
    std::string out;
    char quote = 0;
    for (char c : sql) {
        if (quote) {
            out.push_back(c);
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
            out.push_back(c);
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return out;
}

inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

inline std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string x; std::getline(in, x, sep);) out.push_back(x);
    return out;
}

// An operation as "NAME|KIND|PARAM:TYPE,..." (KIND: L list finder, O one finder, C create, U update, D delete)
// against the class's operation of that name.
inline void expectOperation(const mobile::EntityMetaData& m, const std::string& line) {
    const auto f = split(line, '|');
    const std::string& name = f.at(0);
    const std::string& kind = f.at(1);
    const auto* op = m.operation(name);
    SCOPED_TRACE(name);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->isStatic, kind == "L" || kind == "O");
    EXPECT_EQ(op->create, kind == "C");
    EXPECT_EQ(op->update, kind == "U");
    EXPECT_EQ(op->del, kind == "D");
    EXPECT_EQ(op->returnType, kind == "L" ? m.name() + "*" : kind == "O" ? m.name() : "void");
    std::vector<std::string> params;
    for (const auto& p : op->parameters) params.push_back(p.name + ":" + p.dataType);
    EXPECT_EQ(params, f.size() > 2 ? split(f[2], ',') : std::vector<std::string>{});
}

// The class's indexes as "NAME:ATTRIBUTE,..." in order.
inline std::vector<std::string> indexLines(const mobile::EntityMetaData& m) {
    std::vector<std::string> out;
    for (const auto& idx : m.indexes()) {
        std::string text = idx.name + ":";
        for (std::size_t k = 0; k < idx.attributes.size(); ++k) text += (k ? "," : "") + m.attribute(idx.attributes[k]).name();
        out.push_back(text);
    }
    return out;
}

// "id name returnType [static] [C] [U] [D] (param type)..." per operation, in order.
inline std::vector<std::string> operationLines(const mobile::EntityMetaData& m) {
    std::vector<std::string> lines;
    for (const auto& o : m.operations()) {
        std::string line = std::to_string(o.id) + " " + o.name + " " + o.returnType + (o.isStatic ? " static" : "");
        if (o.create) line += " C";
        if (o.update) line += " U";
        if (o.del) line += " D";
        for (const auto& p : o.parameters) line += " (" + p.name + " " + p.dataType + ")";
        lines.push_back(line);
    }
    return lines;
}

// One attribute as a Part lists it, in list order.
struct Attr {
    const char* name;
    std::int32_t id;
    const char* type;
    const char* sqlType;
    const char* column;  // "" for structures
    int length;
    const char* defaultValue = "null";
    bool absentDefault = false;
    bool key = false;
};

inline void checkAttributes(const mobile::ClassMetaData& m, const std::vector<Attr>& expected) {
    SCOPED_TRACE(m.className());
    ASSERT_EQ(m.attributes().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& a = m.attributes()[i];
        const auto& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(a.name(), e.name);
        EXPECT_EQ(a.id(), e.id);
        EXPECT_EQ(a.dataType().name(), e.type);
        EXPECT_EQ(a.sqlType(), e.sqlType);
        EXPECT_EQ(a.column(), e.column);
        EXPECT_EQ(a.maxLength(), e.length);
        EXPECT_EQ(a.defaultValue(), e.defaultValue);
        EXPECT_EQ(a.absentDefault(), e.absentDefault);
        EXPECT_EQ(a.isKey(), e.key);
    }
}

// A downloaded, read-only entity as a Part lists it: its data attributes in list order, the surrogate key last.
struct ReadOnlyEntity {
    const mobile::EntityMetaData& (*meta)();
    const char* entity;
    std::int32_t classId;
    const char* group;
    std::vector<Attr> attributes;
    std::vector<std::pair<std::string, std::vector<std::string>>> indexes;
    std::vector<std::string> operations;  // the named ones, before the runtime's refresh, _pk, findWithQuery, getSize
};

// Class id, name, table, group, flags, attributes (a null SQL type stands for varchar of four times the
// length), key, declared indexes and operation list of a read-only download of package `prefix` ("mirvo").
inline void expectReadOnlyEntity(const ReadOnlyEntity& c, const std::string& prefix) {
    SCOPED_TRACE(c.entity);
    const auto& m = c.meta();
    std::string lowerEntity = c.entity;
    for (char& ch : lowerEntity) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::string upperPrefix = prefix;
    for (char& ch : upperPrefix) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(m.classId(), c.classId);
    EXPECT_EQ(m.className(), "SUP_" + upperPrefix + c.entity);
    EXPECT_EQ(m.table(), prefix + "_1_0_" + lowerEntity);
    EXPECT_EQ(m.group(), c.group);
    EXPECT_FALSE(m.pendingAllowed());
    EXPECT_TRUE(m.clientOnly());
    EXPECT_TRUE(m.relationships().empty());
    ASSERT_EQ(m.attributes().size(), c.attributes.size());
    for (std::size_t i = 0; i < c.attributes.size(); ++i) {
        const Attr& e = c.attributes[i];
        const auto& a = m.attributes()[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(a.name(), e.name);
        EXPECT_EQ(a.id(), e.id);
        EXPECT_EQ(a.dataType().name(), e.type);
        EXPECT_EQ(a.sqlType(), e.sqlType ? std::string(e.sqlType) : "varchar(" + std::to_string(4 * e.length) + ")");
        EXPECT_EQ(a.maxLength(), e.length);
        EXPECT_EQ(a.column(), e.column);
        EXPECT_EQ(a.defaultValue(), "null");
        EXPECT_EQ(a.isKey(), e.key);
    }
    ASSERT_EQ(m.keys().size(), 1u);
    EXPECT_EQ(m.attribute(m.keys()[0]).generationScheme(), 1);
    ASSERT_EQ(m.indexes().size(), c.indexes.size());
    for (std::size_t i = 0; i < c.indexes.size(); ++i) {
        EXPECT_EQ(m.indexes()[i].name, c.indexes[i].first);
        std::vector<std::string> names;
        for (int at : m.indexes()[i].attributes) names.push_back(m.attribute(at).name());
        EXPECT_EQ(names, c.indexes[i].second);
    }
    std::vector<std::string> ops;
    for (const auto& o : m.operations()) ops.push_back(o.name);
    auto expected = c.operations;
    for (const char* tail : {"refresh", "_pk", "findWithQuery", "getSize"}) expected.push_back(tail);
    EXPECT_EQ(ops, expected);
}

// Attribute rows for the tables above.
inline Attr text(const char* n, std::int32_t id, int len, const char* col) { return {n, id, "string", nullptr, col, len}; }
inline Attr optionalText(const char* n, std::int32_t id, int len, const char* col) {
    return {n, id, "string?", nullptr, col, len};
}
inline Attr decimal(const char* n, std::int32_t id, const char* col, bool nullable) {
    return {n, id, nullable ? "decimal?" : "decimal", "decimal(28,8)", col, -1};
}
inline Attr optionalDate(const char* n, std::int32_t id, const char* col) { return {n, id, "date?", "date", col, -1}; }
inline Attr surrogateKey(std::int32_t id, const char* col) {
    return {"surrogateKey", id, "long", "decimal(20,0)", col, -1, "null", false, true};
}

// The columns x."a",x."b",... of the letters, then FROM the table; a '*' stands for the column `extra`.
inline std::string columnsFrom(const std::string& letters, const std::string& table, const std::string& extra = "") {
    std::string s;
    for (char c : letters) {
        if (c == '*') {
            s += ",x.\"" + extra + "\"";
            continue;
        }
        s += std::string(s.empty() ? "" : ",") + "x.\"" + c + "\"";
    }
    return s + " FROM \"" + table + "\" x";
}

// Fixture `Base` with the detailed trace on and empty at the start of each test, off and empty after it.
template <class Base>
class Traced : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        mobile::Trace::shared().setLevel(2);
        mobile::Trace::shared().clear();
    }
    void TearDown() override {
        mobile::Trace::shared().setLevel(0);
        mobile::Trace::shared().clear();
        Base::TearDown();
    }
};

// Runs a finder and checks the one trace request it leaves: class, finder, statement (blanks and keyword case
// aside) and, when given, the arguments as traced.
inline void expectTracedStatement(const std::function<void()>& run, const std::string& className, const std::string& finder,
                                  const std::string& statement, const std::optional<std::string>& parameters = std::nullopt) {
    mobile::Trace::shared().clear();
    run();
    const auto requests = mobile::Trace::shared().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].className, className);
    EXPECT_EQ(requests[0].functionName, finder);
    EXPECT_EQ(normalized(requests[0].sql), normalized(statement)) << requests[0].sql;
    if (parameters) {
        EXPECT_EQ(requests[0].parameters, *parameters);
    }
}

}  // namespace transcription
