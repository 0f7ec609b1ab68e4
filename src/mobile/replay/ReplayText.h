#pragma once
// The data a replay record carries for a submitted change, written as text straight from the objects'
// values: the form is fixed (one member per attribute by its short name, the operation, the header, then
// the children's lists), so no JSON document is built only to be printed. The text is what printing the
// objects' JSON form gives, byte for byte.
#include <string>
#include <string_view>

namespace mobile {

class ChangeableEntity;

class ReplayText {
public:
    // Appends the object's members, without the closing brace, so that lists of children can follow.
    static void openObject(std::string& out, ChangeableEntity& e);
    // Appends `,"<name>":[` to start a list of children.
    static void openList(std::string& out, std::string_view name);
    // Appends a JSON string.
    static void appendString(std::string& out, std::string_view text);
};

}  // namespace mobile
