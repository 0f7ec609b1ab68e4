#include "mobile/replay/ReplayText.h"

#include "mobile/entity/ChangeableEntity.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <vector>

namespace mobile {

namespace {
// Texts of printable ASCII without quote or backslash are written as they are; any other text goes through
// the JSON library's printer, which escapes it and refuses text that is not UTF-8.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Whether any of eight bytes may not be copied as it is (below 0x20, quote, backslash, 0x7F or above): a text is
// checked a word at a time, and only a word that answers yes is looked at byte by byte.
constexpr bool mayNeedCare(std::uint64_t w) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    constexpr auto hasZero = [](std::uint64_t x) { return ((x - kOnes) & ~x & kHigh) != 0; };
    return (w & kHigh) != 0 || ((w - 0x20 * kOnes) & ~w & kHigh) != 0 || hasZero(w ^ ('"' * kOnes)) ||
           hasZero(w ^ ('\\' * kOnes)) || hasZero(w ^ (0x7F * kOnes));
}

#if defined(__SSE2__)
// The bytes of sixteen that may not be copied as they are, one bit each: below 0x20 or above 0x7F (negative as
// signed), quote, backslash and 0x7F.
inline unsigned careMask(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i care =
        _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(v, _mm_set1_epi8('"'))),
                     _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\')), _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F))));
    return static_cast<unsigned>(_mm_movemask_epi8(care));
}
#endif

// Out of the copying loop: the library's printer is seldom needed, and its code stays off the common path.
[[gnu::noinline, gnu::cold]] std::string printed(std::string_view text) { return Json(text).dump(); }

// Writes into the text's own room, its length set once at the end: appends that check and grow the text at every
// name and value cost more than the pieces themselves.
class Writer {
public:
    // Only the room about to be written is sized (and so cleared), not the whole capacity the text keeps.
    explicit Writer(std::string& out) : out_(out), at_(out.size()) { out_.resize(at_ + 256); }
    ~Writer() { out_.resize(at_); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // At least `n` chars to write into; advance() says how many were written.
    char* room(std::size_t n) {
        if (at_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, at_ + n));
        return out_.data() + at_;
    }
    void advance(char* end) { at_ = static_cast<std::size_t>(end - out_.data()); }
    void put(std::string_view text) {
        char* p = room(text.size());
        std::memcpy(p, text.data(), text.size());
        at_ += text.size();
    }
    void put(char c) {
        *room(1) = c;
        ++at_;
    }

    // A text of `size` chars at the start of `padded`: copied whole, a fixed size in one move, and `size` taken.
    template <std::size_t N>
    void putPadded(const std::array<char, N>& padded, std::size_t size) {
        std::memcpy(room(N), padded.data(), N);
        at_ += size;
    }

    // Plain texts are copied as they are checked; any other goes through the JSON library's printer. `readable`: how
    // many bytes from the text's start may be read (the room it sits in), at least its size.
    void putString(std::string_view text, std::size_t readable = 0) {
        const std::size_t n = text.size();
        const char* const in = text.data();
#if defined(__SSE2__)
        // Sixteen bytes at a time: a short text read whole from its room, a long one in steps and a last step that
        // overlaps the one before.
        if (n >= kShort || readable >= kShort) {
            char* const p = room(std::max(n, kShort) + 2) + 1;
            if (n < kShort) {
                if ((careMask(in) & ((1U << n) - 1)) != 0) return putPrinted(text);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
            } else {
                for (std::size_t i = 0;; i += kShort) {
                    const std::size_t at = std::min(i, n - kShort);
                    if (careMask(in + at) != 0) return putPrinted(text);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + at),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at)));
                    if (at == n - kShort) break;
                }
            }
            p[-1] = '"';
            p[n] = '"';
            advance(p + n + 1);
            return;
        }
#endif
        putByWords(text);
    }

    static constexpr std::size_t kShort = 16;

private:
    // A short text whose room is not known, or any text without wide registers: eight bytes at a time, then byte by
    // byte. Out of line, so that the common path above keeps few registers.
    [[gnu::noinline]] void putByWords(std::string_view text) {
        const std::size_t n = text.size();
        char* const p = room(n + 2) + 1;
        p[-1] = '"';
        std::size_t i = 0;
        for (std::uint64_t w; i + 8 <= n; i += 8) {
            std::memcpy(&w, text.data() + i, 8);
            if (mayNeedCare(w)) break;
            std::memcpy(p + i, &w, 8);
        }
        for (; i < n; ++i) {
            const char c = text[i];
            if (!kPlain[static_cast<unsigned char>(c)]) return putPrinted(text);
            p[i] = c;
        }
        p[n] = '"';
        advance(p + n + 1);
    }
    [[gnu::noinline, gnu::cold]] void putPrinted(std::string_view text) { put(printed(text)); }

    std::string& out_;
    std::size_t at_;
};

template <class Integer>
void putInteger(Writer& out, Integer v) {
    char* p = out.room(24);
    out.advance(std::to_chars(p, p + 24, v).ptr);
}

// How a member of a class's objects is written.
enum class Form : unsigned char { Text, Long, Int, Boolean, List, Header, Null };

struct Member {
    std::string name;  // `"NAME":`, after a comma for every member but the first
    int index;
    Form form;
    bool emptyForNull;  // an unset text that may not be null is stored as the empty text: the record carries that
    // The name in room of a fixed size, when it fits (most do): copied in one move.
    std::array<char, 32> padded{};
    bool fits = false;
};

// The members of a class's objects in order, each with its form, found once per class: a record is written for
// every submitted change, and sorting out each attribute's kind and role there cost more than writing its value.
struct Plan {
    const EntityMetaData* meta;
    std::vector<Member> members;
    std::string change;  // `"_op":`, after a comma when there are members
};

std::unique_ptr<const Plan> makePlan(const EntityMetaData& m) {
    const auto& sys = m.system();
    auto plan = std::make_unique<Plan>();
    plan->meta = &m;
    for (const auto& a : m.attributes()) {
        if (a.association()) continue;
        Form form = Form::Text;
        if (a.index() == sys.cvpOperation && m.hasOperationHeader())
            form = Form::Header;
        else if (a.index() == sys.cvpOperation || a.index() == sys.cvpOperationLobs)
            form = Form::Null;  // the large texts travel only as the header
        else if (a.dataType().base() == TypeBase::Long)
            form = Form::Long;
        else if (a.dataType().base() == TypeBase::Int)
            form = Form::Int;
        else if (a.dataType().base() == TypeBase::Boolean)
            form = Form::Boolean;
        else if (a.dataType().base() == TypeBase::List)
            form = Form::List;
        const bool emptyForNull = form == Form::Text && !a.dataType().nullable() && a.dataType().base() == TypeBase::String;
        Member& member = plan->members.emplace_back(
            Member{(plan->members.empty() ? "" : ",") + a.jsonMember(), a.index(), form, emptyForNull});
        member.fits = member.name.size() <= member.padded.size();
        if (member.fits) std::copy(member.name.begin(), member.name.end(), member.padded.begin());
    }
    plan->change = plan->members.empty() ? "\"_op\":" : ",\"_op\":";
    return plan;
}

// The plans of the classes a thread has written records for (the metadata lives as long as the process).
const Plan& planFor(const EntityMetaData& m) {
    thread_local std::vector<std::unique_ptr<const Plan>> plans;
    for (const auto& p : plans)
        if (p->meta == &m) return *p;
    return *plans.emplace_back(makePlan(m));
}

void putMember(Writer& out, const Member& member, ChangeableEntity& e) {
    if (member.fits)
        out.putPadded(member.padded, member.name.size());
    else
        out.put(member.name);
    if (member.form == Form::Header) {
        if (auto header = e.cvpOperation().value())
            out.putString(*header);
        else
            out.put("null");
        return;
    }
    const Value& v = e.valueAt(member.index);
    if (v.isNull() || member.form == Form::Null) {
        out.put(member.emptyForNull ? "\"\"" : "null");
        return;
    }
    switch (member.form) {
        case Form::Long:
            return putInteger(out, v.asLong());
        case Form::Int:
            return putInteger(out, v.asInt());
        case Form::Boolean:
            out.put(v.asBool() ? "true" : "false");
            return;
        case Form::List:
            out.put(Json::parse(v.string()).dump());
            return;
        default: {
            // Texts as they are; decimals, dates and chars by their text form, written on the stack.
            if (const auto text = v.textIf()) return out.putString(*text, v.textRoom());
            ValueText room;
            const std::string_view text = v.textView(room);
            // Written into the room (a flag's text is a literal): what follows it there may be read.
            const char* const end = room.chars + sizeof room.chars;
            const std::less<const char*> before;
            const bool inRoom = !before(text.data(), room.chars) && before(text.data(), end);
            return out.putString(text, inRoom ? static_cast<std::size_t>(end - text.data()) : 0);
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

void ReplayText::appendString(std::string& out, std::string_view text) { Writer(out).putString(text); }

void ReplayText::openObject(std::string& text, ChangeableEntity& e) {
    const auto& m = e.metaData();
    const Plan& plan = planFor(m);
    Writer out(text);
    out.put('{');
    for (const Member& member : plan.members) putMember(out, member, e);
    out.put(plan.change);
    char change[Writer::kShort];
    out.putString(std::string_view(change, static_cast<std::size_t>(
                                               writeChar(e.isNew() ? char16_t{u'C'} : e.pendingChange(), change) - change)),
                  sizeof change);
    if (m.superclassDefined()) {
        out.put(",\"?\":");
        out.putString(m.name());
    }
}

void ReplayText::openList(std::string& out, std::string_view name) {
    out += ',';
    appendString(out, name);
    out += ":[";
}

}  // namespace mobile
