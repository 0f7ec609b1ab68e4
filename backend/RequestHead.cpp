/*
 * Judges a request's head from the bytes received so far, in order: request line, size of the
 * header block, framing fields, then the body length they state. No state is kept between calls,
 * so each one starts again from the first byte of a longer buffer. The first broken limit or rule
 * ends the check as Refused, and a default HeadCheck means more bytes are needed.
 */
#include "backend/RequestHead.h"

#include <algorithm>
#include <cctype>

namespace backend {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    // Sizes go first: std::equal takes no end for `b` and would read past a shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Starts from a fresh HeadCheck, so lengths and offsets found before the refusal are not passed
// on.
HeadCheck refused(int status, std::string message) {
    HeadCheck c;
    c.state = HeadCheck::State::Refused;
    c.status = status;
    c.message = std::move(message);
    return c;
}

}  // namespace

HeadCheck checkRequestHead(std::string_view bytes, const HeadLimits& limits) {
    const std::size_t lineEnd = bytes.find('\n');
    if (lineEnd == std::string_view::npos) {
        // Room for the CR of a line end still to come.
        if (bytes.size() > limits.maxRequestLine + 1) return refused(414, "the request line is too long");
        return {};
    }
    // The comparison yields 1 when a CR precedes the LF, so "GET / HTTP/1.1" counts as 14 bytes
    // with either line end.
    if (lineEnd - (lineEnd > 0 && bytes[lineEnd - 1] == '\r') > limits.maxRequestLine)
        return refused(414, "the request line is too long");

    const std::size_t headersStart = lineEnd + 1;
    // Searching from the request line's own LF also finds a head without fields: in "GET /
    // HTTP/1.1\r\n\r\n" both positions are 15, the header block is empty and headBytes is 18.
    const std::size_t blank = bytes.find("\n\r\n", lineEnd);
    if (blank == std::string_view::npos) {
        // Room for the blank line's CR LF still to come.
        if (bytes.size() - headersStart > limits.maxHeaderBytes + 2)
            return refused(431, "the request's header fields are too large");
        return {};
    }
    const std::size_t headersEnd = blank + 1;
    if (headersEnd - headersStart > limits.maxHeaderBytes) return refused(431, "the request's header fields are too large");

    HeadCheck c;
    c.state = HeadCheck::State::Complete;
    c.headBytes = blank + 3;
    bool lengthSeen = false;
    for (std::size_t pos = headersStart; pos < headersEnd;) {
        // The block's last byte is an LF, so this search always succeeds.
        const std::size_t start = pos, end = bytes.find('\n', pos);
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty() || line.back() != '\r') continue;
        line.remove_suffix(1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon), value = trim(line.substr(colon + 1));
        if (sameName(name, "Transfer-Encoding")) {
            // A chunked body has no length to check before it is read, and the protocol sends none.
            return refused(411, "a request body must state its length");
        }
        if (sameName(name, "Content-Encoding") && !value.empty() && !sameName(value, "identity")) {
            // Inflated, a small body could grow far past the limit.
            return refused(415, "compressed request bodies are not accepted");
        }
        // Only the first such line is recorded, its line end included; zero expectBytes means none
        // yet.
        if (sameName(name, "Expect") && sameName(value, "100-continue") && c.expectBytes == 0) {
            c.expectAt = start;
            c.expectBytes = pos - start;
        }
        if (sameName(name, "Content-Length")) {
            // Eighteen digits always fit an unsigned long long, so stoull cannot throw; the digit
            // test also stops signs, which stoull would accept.
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
                return refused(400, "malformed Content-Length");
            const std::size_t n = std::stoull(std::string(value));
            // Two lengths that disagree would let this server and one in front of it read different requests.
            if (lengthSeen && n != c.contentLength) return refused(400, "conflicting Content-Length");
            // A flag of its own, since 0 is a valid length: "0" followed by "5" must conflict,
            // while equal repeats pass.
            lengthSeen = true;
            c.contentLength = n;
        }
    }
    if (c.contentLength > limits.maxBodyBytes) return refused(413, "the request body is too large");
    return c;
}

}  // namespace backend
