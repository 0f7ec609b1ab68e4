#include "mobile/replay/ReplayText.h"

#include "mobile/entity/ChangeableEntity.h"

#include <array>
#include <charconv>

namespace mobile {

namespace {
// Texts of printable ASCII without quote or backslash are written as they are; any other text goes through
// the JSON library's printer, which escapes it and refuses text that is not UTF-8.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

bool plain(std::string_view text) {
    for (char c : text)
        if (!kPlain[static_cast<unsigned char>(c)]) return false;
    return true;
}

template <class Integer>
void appendInteger(std::string& out, Integer v) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.append(digits, end);
}

void appendValue(std::string& out, const Value& v, const AttributeMetaData& a) {
    if (v.isNull()) {
        // An unset text that may not be null is stored as the empty text: the record carries what the row holds.
        out += !a.dataType().nullable() && a.dataType().base() == TypeBase::String ? "\"\"" : "null";
        return;
    }
    switch (a.dataType().base()) {
        case TypeBase::Long:
            return appendInteger(out, v.asLong());
        case TypeBase::Int:
            return appendInteger(out, v.asInt());
        case TypeBase::Boolean:
            out += v.asBool() ? "true" : "false";
            return;
        case TypeBase::List:
            out += Json::parse(v.string()).dump();
            return;
        default: {
            // Texts as they are; decimals, dates and chars by their text form, written on the stack.
            ValueText room;
            return ReplayText::appendString(out, v.textView(room));
        }
    }
}
}  // namespace

namespace {
thread_local std::string reused;
thread_local bool reusedBusy = false;
// Room kept beyond this goes back once a long record is written.
constexpr std::size_t kKeptRoom = 64 * 1024;
}  // namespace

ReplayText::Buffer::Buffer() : text_(&own_) {
    if (reusedBusy) return;
    reusedBusy = borrowed_ = true;
    reused.clear();
    text_ = &reused;
}

ReplayText::Buffer::~Buffer() {
    if (!borrowed_) return;
    if (reused.capacity() > kKeptRoom) std::string().swap(reused);
    reusedBusy = false;
}

void ReplayText::openParameters(std::string& out) { out += "{\"entity\":"; }

void ReplayText::appendString(std::string& out, std::string_view text) {
    if (!plain(text)) {
        out += Json(text).dump();
        return;
    }
    // One growth of the text instead of three appends: this runs for every name and value of a record.
    const std::size_t at = out.size();
    out.resize(at + text.size() + 2);
    char* p = out.data() + at;
    *p++ = '"';
    text.copy(p, text.size());
    p[text.size()] = '"';
}

void ReplayText::openObject(std::string& out, ChangeableEntity& e) {
    const auto& m = e.metaData();
    const auto& sys = m.system();
    out += '{';
    bool first = true;
    for (const auto& a : m.attributes()) {
        if (a.association()) continue;
        if (!first) out += ',';
        first = false;
        out += a.jsonMember();
        if (a.index() == sys.cvpOperation && m.hasOperationHeader()) {
            if (auto text = e.cvpOperation().value())
                appendString(out, *text);
            else
                out += "null";
        } else if (a.index() == sys.cvpOperation || a.index() == sys.cvpOperationLobs) {
            out += "null";  // the large texts travel only as the header
        } else {
            appendValue(out, e.valueAt(a.index()), a);
        }
    }
    if (!first) out += ',';
    out += "\"_op\":";
    char change[3];
    appendString(out, std::string_view(change, static_cast<std::size_t>(
                                                   writeChar(e.isNew() ? char16_t{u'C'} : e.pendingChange(), change) - change)));
    if (m.superclassDefined()) {
        out += ",\"?\":";
        appendString(out, m.name());
    }
}

void ReplayText::openList(std::string& out, std::string_view name) {
    out += ',';
    appendString(out, name);
    out += ":[";
}

}  // namespace mobile
