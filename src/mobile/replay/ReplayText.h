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
    // A text the thread's records are written into, its room kept from one record to the next (a record's data
    // runs to several hundred bytes); a record written while another is being written gets a text of its own.
    class Buffer {
    public:
        Buffer();
        ~Buffer();
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;
        std::string& text() { return *text_; }

    private:
        std::string own_;
        std::string* text_;
        bool borrowed_ = false;
    };

    // Appends `{"entity":`, the start of a record's parameters; the object's data and `}` follow.
    static void openParameters(std::string& out);
    // Appends the object's members, without the closing brace, so that lists of children can follow.
    static void openObject(std::string& out, ChangeableEntity& e);
    // Appends `,"<name>":[` to start a list of children.
    static void openList(std::string& out, std::string_view name);
    // Appends a JSON string.
    static void appendString(std::string& out, std::string_view text);
};

}  // namespace mobile
