#include "backend/PlaceLines.h"

#include <utility>

namespace backend {

namespace {

// What a request's wait at the front came to, until its handler takes it.
struct Waited {
    RequestPlaces* line = nullptr;
    std::shared_ptr<void> place;
    bool taken = false;
};

thread_local Waited* tWaited = nullptr;

std::string key(std::string_view method, std::string_view path) {
    std::string k(method);
    k += ' ';
    k += path;
    return k;
}

}  // namespace

void PlaceLines::route(const std::string& method, const std::string& path, Choose choose) {
    routes_[key(method, path)] = std::move(choose);
}

void PlaceLines::admit(std::string_view request, std::function<void(std::shared_ptr<void>)> go) const {
    // The front framed the request already: a request line, then the head through its blank line, then the body.
    const auto space = request.find(' ');
    const auto end = request.find_first_of(" ?", space + 1);
    const auto headEnd = request.find("\r\n\r\n");
    RequestPlaces* line = nullptr;
    if (space != std::string_view::npos && end != std::string_view::npos && headEnd != std::string_view::npos) {
        const auto it = routes_.find(key(request.substr(0, space), request.substr(space + 1, end - space - 1)));
        if (it != routes_.end()) line = it->second(request.substr(headEnd + 4));
    }
    if (!line) return go(nullptr);
    line->enter([line, go = std::move(go)](std::shared_ptr<void> place) {
        go(std::make_shared<Waited>(Waited{line, std::move(place)}));
    });
}

PlaceLines::Serving::Serving(std::shared_ptr<void> waited) : waited_(std::move(waited)), previous_(tWaited) {
    tWaited = static_cast<Waited*>(waited_.get());
}

PlaceLines::Serving::~Serving() { tWaited = static_cast<Waited*>(previous_); }

std::shared_ptr<void> PlaceLines::enter(RequestPlaces& line) {
    if (tWaited && tWaited->line == &line && !tWaited->taken) {
        tWaited->taken = true;
        return std::move(tWaited->place);
    }
    return line.enter();
}

}  // namespace backend
