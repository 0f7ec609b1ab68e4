#pragma once
// A text the store may leave out, as the screens take it: absent reads as the empty text, or stays absent. The
// plain overloads serve code written for both nullable and required columns.
#include <QString>

#include <optional>
#include <string>

// The text, or the empty text when absent.
inline QString textOf(const std::optional<std::string>& s) { return s ? QString::fromStdString(*s) : QString(); }
inline QString textOf(const std::string& s) { return QString::fromStdString(s); }

// The text; none when absent.
inline std::optional<QString> optionalText(const std::optional<std::string>& s) {
    return s ? std::optional<QString>(QString::fromStdString(*s)) : std::nullopt;
}
inline std::optional<QString> optionalText(const std::string& s) { return QString::fromStdString(s); }

// The text; none when absent or empty.
inline std::optional<QString> nonEmptyText(const std::optional<std::string>& s) {
    return s && !s->empty() ? std::optional<QString>(QString::fromStdString(*s)) : std::nullopt;
}
