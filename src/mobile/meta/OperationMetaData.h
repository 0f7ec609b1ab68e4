#pragma once
// An operation of a class as its metadata lists it: finders, back-end operations and the fixed
// operations of the class kind, with their parameters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mobile {

struct ParameterMetaData {
    std::int32_t id;
    std::string name;
    std::string dataType;
};

struct OperationMetaData {
    std::int32_t id = 0;
    std::string name;
    std::string returnType;  // "void", "int", "PDV_HEAD*", ...
    bool isStatic = false;
    bool create = false;
    bool update = false;
    bool del = false;
    std::vector<ParameterMetaData> parameters;
    // A finder's statement as it runs (a constant of the generated class), so that its plan can be asked for
    // without calling it; empty for other operations.
    std::string_view statement;
};

// Operations as generated code declares them: constant tables, so a class's metadata costs no code to state.
struct ParameterSpec {
    std::int32_t id;
    const char* name;
    const char* dataType;
};

struct OperationSpec {
    std::int32_t id;
    const char* name;
    const char* returnType;
    bool isStatic;
    bool create;
    bool update;
    bool del;
    const ParameterSpec* parameters;  // parameterCount entries, or null
    std::int32_t parameterCount;
    const char* statement = nullptr;  // a finder's statement
};

struct IndexMetaData {
    std::string name;
    std::vector<int> attributes;  // positions in the attribute list, in index order
    // The schema's index also carries the key and the class's other stored columns, so that a finder over its
    // leading attributes reads the index alone and never the table.
    bool covering = false;
};

// A child list (on the parent) or a parent reference (on the child).
struct RelationshipMetaData {
    int attribute = -1;   // position of the relationship attribute
    bool isList = false;  // a child list; otherwise a parent reference
    std::string target;   // metadata name of the other side's entity
    std::string cascade;  // "save,create,update,delete" or "none"
    std::string inverseEntity;
    std::string inverseAttribute;
    // parent reference only:
    std::string foreignKeyName;  // R + "FK"
    int foreignKey = -1;         // position of the foreign-key attribute
    int valid = -1;              // position of the validity flag R + "Valid"
    bool cascadeParent = false;
    std::string copyFrom;  // parent attribute copied into the child when the reference is set
    std::string copyTo;    // the child's attribute that receives it

    bool cascades() const { return cascade != "none" && !cascade.empty(); }
};

}  // namespace mobile
