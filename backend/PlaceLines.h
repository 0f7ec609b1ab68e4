#pragma once
// Which line a request waits in for its place, known from its route before a thread takes it up: the connection
// front puts a whole request in its route's line and gives it a thread only once its turn has come, so that a
// crowd waiting for places holds no threads. The thread that then serves the request finds what the wait came to
// (a place, or turned away) where its handler asks for a place. A request the front could not place (a route
// it was not told of) waits in line on its own thread, in the same line.
#include "backend/RequestPlaces.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace backend {

class PlaceLines {
public:
    // The line a route's request waits in, chosen by its body; null: it waits in none.
    using Choose = std::function<RequestPlaces*(std::string_view body)>;
    // Before any request comes.
    void route(const std::string& method, const std::string& path, Choose choose);

    // A whole request (head and body) waits in its route's line; `go` is then called once with what it holds for
    // its serving (null when it waits in none), as RequestPlaces tells a turn.
    void admit(std::string_view request, std::function<void(std::shared_ptr<void> waited)> go) const;

    // For the scope's life the calling thread serves a request that waited with `waited`.
    class Serving {
    public:
        explicit Serving(std::shared_ptr<void> waited);
        ~Serving();
        Serving(const Serving&) = delete;
        Serving& operator=(const Serving&) = delete;

    private:
        const std::shared_ptr<void> waited_;
        void* const previous_;
    };

    // A place in `line` for the request this thread serves: the one it waited for at the front (none when it was
    // turned away there), else one waited for now.
    static std::shared_ptr<void> enter(RequestPlaces& line);

private:
    std::map<std::string, Choose, std::less<>> routes_;  // by method and path
};

}  // namespace backend
