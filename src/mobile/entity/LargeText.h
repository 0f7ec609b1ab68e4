#pragma once
// A large text of an entity (the operation header and its companion), read from its column only
// when asked for and written straight to the owner's pending row. Bound to: the owner's table, the
// column, the attribute, and the pending version of the row.
#include <optional>
#include <string>

namespace mobile {

class ChangeableEntity;

class LargeText {
public:
    LargeText(ChangeableEntity& owner, int attribute, int lengthAttribute);

    bool isNull();
    std::optional<std::string> value();
    // Writes the text (or null) into the owner's pending row and keeps the length column in step.
    // An owner without a stored pending version keeps the value in memory only.
    void setValue(std::optional<std::string> text);

    const std::string& table() const;
    const std::string& column() const;
    const std::string& attributeName() const;
    bool pending() const { return true; }  // bound to the pending version of the row
    bool allowPendingState() const { return true; }

    // The owner's row changed underneath (cancel, refresh, a write that set the column): read again.
    void forget() {
        loaded_ = false;
        text_.reset();
    }
    // The owner wrote this value itself.
    void assume(std::optional<std::string> text) {
        text_ = std::move(text);
        loaded_ = true;
    }
    bool loaded() const { return loaded_; }

private:
    void load();

    ChangeableEntity& owner_;
    int attribute_;
    int lengthAttribute_;
    bool loaded_ = false;
    std::optional<std::string> text_;
};

}  // namespace mobile
