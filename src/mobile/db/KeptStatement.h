#pragma once
// A statement the writer keeps prepared and bound from one run to the next, for the writes every change makes (its
// original state, its pending version, its replay record): a run binds only the parameters whose value differs from
// the run before, and the statement is rewound, never cleared, so nothing is looked up, reset or unbound per change.
// Each run binds every parameter through the memo; the memo alone decides what may stay bound.
#include "mobile/db/BindingMemo.h"
#include "mobile/db/Statement.h"

#include <cstddef>
#include <string>
#include <vector>

namespace mobile {

class KeptStatement {
public:
    // `sql` belongs to metadata that outlives the connection: the statement is found again by its place.
    KeptStatement(const std::string& sql, Statement statement, int parameters);

    // Whether it was made for this text: the same string, holding the same storage and length.
    bool madeFor(const std::string& sql) const { return sql_ == &sql && data_ == sql.data() && size_ == sql.size(); }
    Statement& statement() { return statement_; }
    BindingMemo& bound() { return bound_; }
    // Room for the text form of the value bound at `position` (a decimal, a day, a char), kept until its next run.
    ValueText& room(int position) { return rooms_[static_cast<std::size_t>(position)]; }
    // A value at `position` by its kind, as Statement::bindStatic binds it; its text must outlive the run.
    void bind(int position, const Value& v) { bound_.value(statement_, position, v, room(position)); }
    // As bind, for a value that may change or go before the run (a write that waits): nothing of it is referred to.
    void bindHeld(int position, const Value& v) { bound_.heldValue(statement_, position, v, room(position)); }

    // Runs the statement to its end and rewinds it with its bindings kept. A run that fails leaves it rewound and
    // cleared, with a memo that knows nothing, and raises the failure.
    void run();

private:
    const std::string* sql_;
    const char* data_;
    std::size_t size_;
    int parameters_;
    // Before the statement: the memo's kept texts and the rooms outlive the statement's bindings.
    BindingMemo bound_;
    std::vector<ValueText> rooms_;
    Statement statement_;
};

}  // namespace mobile
