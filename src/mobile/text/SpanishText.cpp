/*
 * Brings texts to one matching form through ICU and builds substring search and LIKE on it;
 * ordering goes through a collator instead. foldSpanish is the centre: containsSpanish and
 * likeSpanish fold both of their sides with it, while likeLiteral runs the same matcher on
 * unfolded text. The matcher works on code points, so that "_" stands for a character and not a
 * byte. When ICU cannot do its part, folding falls back to ASCII letters and ordering to plain
 * bytes. The one state kept between calls is a collator per thread.
 */
#include "mobile/text/SpanishText.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <cstring>
#include <memory>
#include <vector>

namespace mobile::text {

namespace {
namespace FILE_LOCAL {

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Bytes from 0x80 up pass through untouched, which lets foldSpanish also use this as its fallback
// for text that ICU cannot convert.
std::string foldAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::u16string toUtf16(std::string_view utf8, bool& ok) {
    // A UTF-8 byte never yields more than one UTF-16 unit, so the byte count is enough room; the
    // extra unit is for the terminator. ICU reports ill-formed UTF-8 as a failure, which reaches
    // the caller through `ok`.
    std::u16string out(utf8.size() + 1, u'\0');
    int32_t len = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &len, utf8.data(),
                  static_cast<int32_t>(utf8.size()), &status);
    ok = U_SUCCESS(status);
    out.resize(ok ? static_cast<std::size_t>(len) : 0);
    return out;
}

std::string toUtf8(const std::u16string& s) {
    // One UTF-16 unit needs at most three bytes, and a surrogate pair four for its two units, so
    // this buffer cannot overflow.
    std::string out(s.size() * 3 + 1, '\0');
    int32_t len = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &len, reinterpret_cast<const UChar*>(s.data()),
                static_cast<int32_t>(s.size()), &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(len) : 0);
    return out;
}

std::u16string normalize(const UNormalizer2* n, const std::u16string& in) {
    std::u16string out(in.size() * 3 + 4, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t len = unorm2_normalize(n, reinterpret_cast<const UChar*>(in.data()), static_cast<int32_t>(in.size()),
                                   reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
    // On overflow ICU still returns the full length needed, so the second call gets a buffer of
    // that size. Any other failure hands the input back unchanged.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<std::size_t>(len) + 1, u'\0');
        status = U_ZERO_ERROR;
        len = unorm2_normalize(n, reinterpret_cast<const UChar*>(in.data()), static_cast<int32_t>(in.size()),
                               reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
    }
    if (U_FAILURE(status)) return in;
    out.resize(static_cast<std::size_t>(len));
    return out;
}

std::u16string foldCase(const std::u16string& in) {
    std::u16string out(in.size() * 3 + 4, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t len =
        u_strFoldCase(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                      reinterpret_cast<const UChar*>(in.data()), static_cast<int32_t>(in.size()), U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status)) return in;
    out.resize(static_cast<std::size_t>(len));
    return out;
}

constexpr UChar32 kCombiningTilde = 0x0303;

// Decomposed text without its marks, except the tilde that makes ñ a letter of its own.
std::u16string dropMarks(const std::u16string& nfd) {
    std::u16string out;
    out.reserve(nfd.size());
    // `base` is the last character that was not a mark, and a tilde is judged by it. In decomposed
    // "ñã" the first tilde follows n and stays, the second follows a and goes, which leaves ñ and
    // a plain a.
    UChar32 base = 0;
    for (std::size_t i = 0; i < nfd.size();) {
        UChar32 c;
        U16_NEXT(nfd.data(), i, nfd.size(), c);
        if (u_charType(c) == U_NON_SPACING_MARK) {
            if (!(c == kCombiningTilde && (base == u'n' || base == u'N'))) continue;
        } else {
            base = c;
        }
        if (c <= 0xFFFF) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        }
    }
    return out;
}

std::u32string codePoints(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto n = static_cast<int32_t>(utf8.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(s, i, n, c);
        // An ill-formed sequence becomes U+FFFD, so the matcher can still step over it like any
        // other character.
        out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return out;
}

// LIKE over code points, with backtracking to the last "%" only (linear in practice).
bool like(const std::u32string& t, const std::u32string& p, char32_t escape) {
    std::size_t ti = 0, pi = 0;
    // `starP` is the place of the last "%" and `starT` the text position where its run currently
    // ends. For text "abcb" and pattern "%b", the b at index 1 matches but leaves text over, so
    // the run grows until the b at index 3 ends both.
    std::size_t starP = std::u32string::npos, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size()) {
            char32_t pc = p[pi];
            // The escape is tested before the wildcards, so "5\%" matches "5%" but not "50". A
            // zero escape turns this branch off. If the escaped character differs, control falls
            // through to the backtracking below.
            if (escape && pc == escape) {
                if (pi + 1 >= p.size()) return false;
                if (t[ti] == p[pi + 1]) {
                    ti++;
                    pi += 2;
                    continue;
                }
            } else if (pc == U'%') {
                starP = pi++;
                starT = ti;
                continue;
            } else if (pc == U'_' || pc == t[ti]) {
                ti++;
                pi++;
                continue;
            }
        }
        // Without an earlier "%" a mismatch is final. Otherwise that "%" takes one more character
        // and the rest of the pattern is tried again from there; `starT` only grows, so the loop
        // ends.
        if (starP == std::u32string::npos) return false;
        pi = starP + 1;
        ti = ++starT;
    }
    while (pi < p.size() && p[pi] == U'%') pi++;
    // The text is used up here, and trailing "%" may stand for nothing. Whatever else remains in
    // the pattern means no match.
    return pi == p.size();
}

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// One collator per thread: ICU collators are cheap to keep and need no lock that way.
UCollator* collator() {
    thread_local std::unique_ptr<UCollator, CollatorCloser> c = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* made = ucol_open("es", &status);
        // A failed open is kept as null for the life of the thread and not tried again;
        // compareSpanish then orders by bytes.
        if (U_FAILURE(status)) made = nullptr;
        return std::unique_ptr<UCollator, CollatorCloser>(made);
    }();
    return c.get();
}

}  // namespace FILE_LOCAL
}  // namespace

// The result is a view into the caller's text and lives no longer than it. White space is
// Unicode's, not just ASCII's, hence the decoding from both ends. An ill-formed sequence stops the
// trimming and stays in the result.
std::string_view trimTyped(std::string_view utf8) {
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    auto begin = static_cast<int32_t>(0), end = static_cast<int32_t>(utf8.size());
    while (begin < end) {
        int32_t next = begin;
        UChar32 c;
        U8_NEXT(s, next, end, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        begin = next;
    }
    while (end > begin) {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(s, begin, previous, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        end = previous;
    }
    return utf8.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

// "Ñandú" folds to "ñandú", decomposes, loses the acute but keeps the tilde after n, and is
// composed again to "ñandu". The last composition matters: without it ñ would remain two code
// points, and "_" in likeSpanish would match only half of it.
std::string foldSpanish(std::string_view utf8) {
    if (FILE_LOCAL::isAscii(utf8)) return FILE_LOCAL::foldAscii(utf8);
    bool ok = false;
    std::u16string wide = FILE_LOCAL::toUtf16(utf8, ok);
    if (!ok) return FILE_LOCAL::foldAscii(utf8);
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    const UNormalizer2* nfc = U_SUCCESS(status) ? unorm2_getNFCInstance(&status) : nullptr;
    if (U_FAILURE(status) || !nfd || !nfc) return FILE_LOCAL::foldAscii(utf8);
    // Fold case first (İ and ß unfold into several characters), then drop the marks and put ñ together.
    std::u16string folded =
        FILE_LOCAL::normalize(nfc, FILE_LOCAL::dropMarks(FILE_LOCAL::normalize(nfd, FILE_LOCAL::foldCase(wide))));
    return FILE_LOCAL::toUtf8(folded);
}

bool containsSpanish(std::string_view haystack, std::string_view needle) {
    needle = trimTyped(needle);
    // A needle of white space alone is empty by now and so is found in every haystack.
    if (needle.empty()) return true;
    // UTF-8 is self-synchronizing: a byte match of two folded texts starts on a character boundary.
    return foldSpanish(haystack).find(foldSpanish(needle)) != std::string::npos;
}

bool likeSpanish(std::string_view text, std::string_view pattern, char32_t escape) {
    return FILE_LOCAL::like(FILE_LOCAL::codePoints(foldSpanish(text)), FILE_LOCAL::codePoints(foldSpanish(pattern)), escape);
}

bool likeLiteral(std::string_view text, std::string_view pattern, char32_t escape) {
    return FILE_LOCAL::like(FILE_LOCAL::codePoints(text), FILE_LOCAL::codePoints(pattern), escape);
}

int compareSpanish(std::string_view a, std::string_view b) {
    UCollator* c = FILE_LOCAL::collator();
    if (c) {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult r =
            ucol_strcollUTF8(c, a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()), &status);
        if (U_SUCCESS(status)) {
            if (r != UCOL_EQUAL) return r == UCOL_LESS ? -1 : 1;
            // Equal by the collation but different bytes: keep a total order.
            int byBytes = a.compare(b);
            return byBytes < 0 ? -1 : (byBytes > 0 ? 1 : 0);
        }
    }
    int byBytes = a.compare(b);
    return byBytes < 0 ? -1 : (byBytes > 0 ? 1 : 0);
}

// With the default escape, "50%_a" becomes "50\%\_a". The matcher must be given the same escape
// character, or the added characters count as text.
std::string escapeLike(std::string_view literal, char escape) {
    literal = trimTyped(literal);
    std::string out;
    out.reserve(literal.size() + 4);
    for (char c : literal) {
        if (c == '%' || c == '_' || c == escape) out.push_back(escape);
        out.push_back(c);
    }
    return out;
}

}  // namespace mobile::text
