#pragma once
// The check of a request's head (request line and header fields) before anything else of the request is read:
// its size, and how its body is framed. A request the server cannot frame safely is refused here.
#include <cstddef>
#include <string>
#include <string_view>

namespace backend {

struct HeadLimits {
    std::size_t maxRequestLine = 8u << 10;  // without its line end
    std::size_t maxHeaderBytes = 8u << 10;  // every header line together, with line ends
    std::size_t maxBodyBytes = 16u << 20;
};

struct HeadCheck {
    enum class State { Incomplete, Complete, Refused };
    State state = State::Incomplete;
    std::size_t headBytes = 0;  // through the blank line that ends the head
    std::size_t contentLength = 0;
    // An "Expect: 100-continue" line, which the server answers itself: where it starts and its bytes.
    std::size_t expectAt = 0, expectBytes = 0;
    int status = 0;  // when refused
    std::string message;
};

// Looks at the bytes received so far. The head ends at the first line that is exactly CR LF, as the request
// parser reads it; lines that end without a CR are not header fields to it, and not to this check either.
HeadCheck checkRequestHead(std::string_view bytes, const HeadLimits& limits);

// Bytes enough for checkRequestHead to reach a verdict: it never answers Incomplete to this many.
inline std::size_t headBufferBytes(const HeadLimits& l) { return l.maxRequestLine + l.maxHeaderBytes + 8; }

}  // namespace backend
