#pragma once
// C++ spellings of model names and values: identifiers, string literals, and the C++ types and
// runtime helpers that stand for each data type.
#include <string>

namespace mbogen {

// The property name of an attribute or parameter: "id" and "description" become "id_" and
// "description_", as do C++ keywords, Qt's macro words and names of the runtime bases' members.
std::string identifier(const std::string& name);
// "set" + the property name with its first letter in capitals: setPDV_KEY, setId_.
std::string setterName(const std::string& property);
// A C++ string literal of the text.
std::string literal(const std::string& text);

// The registration entry of a class is a function in the package's entry namespace, defined with the
// class: <prefix>PackageEntries::entry<metadata name>.
std::string entryNamespace(const std::string& prefix);
std::string entryFunction(const std::string& metadataName);

struct CppType {
    std::string value;      // returned by a getter
    std::string param;      // taken by a setter or a finder
    std::string getter;     // the Structure helper that reads the value vector
    std::string structure;  // the structure class of a structure list, else empty
};
// `prefix` qualifies structure lists ("ANSWER_LINE*" -> SUP_TSTANSWER_LINE).
CppType cppType(const std::string& dataType, const std::string& prefix);

}  // namespace mbogen
