/*
 * Copies a pattern to the output in one left-to-right scan and puts the next argument's text in
 * place of each specifier. The arguments arrive already turned into text, so the conversion letter
 * matters only where a precision is applied. Inserted text is not scanned again.
 */
#include "mobile/core/Format.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace mobile {

namespace {
// "%.2f" with a numeric argument keeps its precision; anything else is inserted as text.
std::string applyPrecision(std::string_view spec, const std::string& arg) {
    // Width and flags have no effect: from "%8.2f" only the 2 after the dot is used, so "3.14159"
    // becomes "3.14". Text that does not start with a number comes back unchanged.
    auto dot = spec.find('.');
    if (dot == std::string_view::npos || spec.back() != 'f') return arg;
    char* end = nullptr;
    double v = std::strtod(arg.c_str(), &end);
    if (end == arg.c_str()) return arg;
    int digits = std::atoi(std::string(spec.substr(dot + 1)).c_str());
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}
}  // namespace

std::string formatPattern(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        if (pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // A specifier: flags, width, precision, length, then one conversion letter or '@'.
        std::size_t j = i + 1;
        while (j < pattern.size() && (std::isdigit(static_cast<unsigned char>(pattern[j])) || pattern[j] == '.' ||
                                      pattern[j] == '-' || pattern[j] == '+' || pattern[j] == ' '))
            ++j;
        while (j < pattern.size() && (pattern[j] == 'l' || pattern[j] == 'h' || pattern[j] == 'z' || pattern[j] == 'q')) ++j;
        // Without a conversion letter the percent sign is plain text and uses up no argument:
        // "100%)" comes out as it is.
        if (j >= pattern.size() || !(std::isalpha(static_cast<unsigned char>(pattern[j])) || pattern[j] == '@')) {
            out += c;
            continue;
        }
        std::string_view spec = pattern.substr(i, j - i + 1);
        if (next < args.size()) out += applyPrecision(spec, args[next]);
        ++next;
        i = j;
    }
    return out;
}

}  // namespace mobile
