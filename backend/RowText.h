#pragma once
// The rows of a table as the text of a rows frame, written straight from the store's columns: the same text the
// row's JSON object dumps to (members in name order, the same escapes), without building the object first.
#include "backend/LayoutRegistry.h"
#include "backend/Sqlite.h"

#include <string>
#include <string_view>
#include <vector>

namespace backend {

class RowText {
public:
    explicit RowText(const RegisteredTable& table);
    // The row whose columns start at `first`, in layout order, as a JSON object.
    void append(std::string& out, const Statement& stmt, int first) const;

private:
    struct Member {
        int column = 0;
        bool integer = false;
        std::string name;  // the quoted name and its colon
    };
    std::vector<Member> members_;
};

// A text as a JSON string, escaped as the JSON library escapes it; text that is not UTF-8 is refused as the library
// refuses it.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace backend
