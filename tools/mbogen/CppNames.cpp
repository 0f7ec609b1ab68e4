/*
 * Turns names, texts and data types of the model into the pieces of C++ that the writers paste
 * into generated classes. The functions are pure string mappings; the only shared data is a
 * constant set of reserved words. A name goes through identifier first and its result through
 * setterName, so that getter and setter agree on the trailing underscore. Texts must pass through
 * literal before they stand between quotes in generated code.
 */
#include "CppNames.h"

#include <cstdio>
#include <set>

namespace mbogen {

namespace {
const std::set<std::string> kReserved = {
    // C++ keywords
    "alignas",
    "alignof",
    "and",
    "and_eq",
    "asm",
    "auto",
    "bitand",
    "bitor",
    "bool",
    "break",
    "case",
    "catch",
    "char",
    "char8_t",
    "char16_t",
    "char32_t",
    "class",
    "compl",
    "concept",
    "const",
    "consteval",
    "constexpr",
    "constinit",
    "const_cast",
    "continue",
    "co_await",
    "co_return",
    "co_yield",
    "decltype",
    "default",
    "delete",
    "do",
    "double",
    "dynamic_cast",
    "else",
    "enum",
    "explicit",
    "export",
    "extern",
    "false",
    "float",
    "for",
    "friend",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "mutable",
    "namespace",
    "new",
    "noexcept",
    "not",
    "not_eq",
    "nullptr",
    "operator",
    "or",
    "or_eq",
    "private",
    "protected",
    "public",
    "register",
    "reinterpret_cast",
    "requires",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "static_cast",
    "struct",
    "switch",
    "template",
    "this",
    "thread_local",
    "throw",
    "true",
    "try",
    "typedef",
    "typeid",
    "typename",
    "union",
    "unsigned",
    "using",
    "virtual",
    "void",
    "volatile",
    "wchar_t",
    "while",
    "xor",
    "xor_eq",
    // Qt macro words, never identifiers in this code base
    "emit",
    "signals",
    "slots",
    // names that every object already has
    "id",
    "description",
    "save",
    "refresh",
    "create",
    "update",
    "find",
    "load",
    "metaData",
    "database",
    "pending",
    "toString",
    "toJson",
    "readJson",
    "keyText",
    "keyValue",
    "keyValues",
    "isNew",
    "isDirty",
    "isDeleted",
};
}  // namespace

// The match is exact and case-sensitive: "class" becomes "class_", while "ID" stays as it is
// although "id" is reserved.
std::string identifier(const std::string& name) { return kReserved.count(name) ? name + "_" : name; }

std::string entryNamespace(const std::string& prefix) { return prefix + "PackageEntries"; }

std::string entryFunction(const std::string& metadataName) { return "entry" + metadataName; }

// Expects the result of identifier, not the raw model name. Only a first letter from a to z
// changes; an underscore, digit or capital stays, and an empty name gives just "set".
std::string setterName(const std::string& property) {
    std::string s = property;
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return "set" + s;
}

std::string literal(const std::string& text) {
    std::string out = "\"";
    // Unsigned, because a signed char would make bytes from 0x80 up negative and send them into
    // the control character branch. As it is, UTF-8 text passes through unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    // Always three octal digits, the most such an escape can take, so a digit that
                    // follows in the text is not swallowed: byte 1 followed by "7" becomes \0017.
                    std::snprintf(buf, sizeof buf, "\\%03o", c);
                    out += buf;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    return out + "\"";
}

// Each result lists value type, parameter type, getter helper and structure class, in the field
// order of CppType. Type names must match exactly, including the "?" of nullable ones.
CppType cppType(const std::string& t, const std::string& prefix) {
    if (t == "string") return {"std::string", "const std::string&", "stringAt", ""};
    if (t == "string?") return {"std::optional<std::string>", "const std::optional<std::string>&", "optStringAt", ""};
    if (t == "long") return {"std::int64_t", "std::int64_t", "longAt", ""};
    if (t == "long?") return {"std::optional<std::int64_t>", "std::optional<std::int64_t>", "optLongAt", ""};
    if (t == "int") return {"std::int32_t", "std::int32_t", "intAt", ""};
    if (t == "int?") return {"std::optional<std::int32_t>", "std::optional<std::int32_t>", "optIntAt", ""};
    if (t == "boolean") return {"bool", "bool", "boolAt", ""};
    if (t == "char") return {"char16_t", "char16_t", "charAt", ""};
    if (t == "decimal") return {"mobile::Decimal", "const mobile::Decimal&", "decimalAt", ""};
    if (t == "decimal?") return {"std::optional<mobile::Decimal>", "const std::optional<mobile::Decimal>&", "optDecimalAt", ""};
    if (t == "date") return {"mobile::Date", "const mobile::Date&", "dateAt", ""};
    if (t == "date?") return {"std::optional<mobile::Date>", "const std::optional<mobile::Date>&", "optDateAt", ""};
    if (t == "time") return {"mobile::Time", "const mobile::Time&", "timeAt", ""};
    if (t == "time?") return {"std::optional<mobile::Time>", "const std::optional<mobile::Time>&", "optTimeAt", ""};
    if (t == "dateTime") return {"mobile::DateTime", "const mobile::DateTime&", "dateTimeAt", ""};
    if (t == "dateTime?")
        return {"std::optional<mobile::DateTime>", "const std::optional<mobile::DateTime>&", "optDateTimeAt", ""};
    // A trailing star marks a list of structures. Only this branch fills the structure field, and
    // the writers test that field to choose JSON list accessors over plain ones.
    if (!t.empty() && t.back() == '*') {
        std::string s = prefix + t.substr(0, t.size() - 1);
        return {"mobile::ObjectList<" + s + ">", "const mobile::ObjectList<" + s + ">&", "jsonArrayAt", s};
    }
    // Whatever matched nothing above, such as "boolean?" or an empty name, falls back to the
    // generic value; no error is raised here.
    return {"mobile::Value", "const mobile::Value&", "valueAt", ""};
}

}  // namespace mbogen
