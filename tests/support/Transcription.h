#pragma once
// Shared pieces of the transcription checks: the statement comparison (whitespace and keyword case
// aside) and a compact attribute table checked against class metadata.
#include "mobile/meta/ClassMetaData.h"
#include "mobile/trace/Trace.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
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
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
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
