/*
 * Records timed requests and error texts in memory, keeping the newest of each, and also writes
 * them to the log. An open call returns a request only when tracing asks for it; the caller holds
 * it while the work runs and passes it to finish, which stamps and stores it. One mutex guards the
 * settings and both queues.
 */
#include "mobile/trace/Trace.h"

#include "mobile/log/Logger.h"

namespace mobile {

namespace {
constexpr std::size_t kKeep = 1000;  // the newest requests and errors are kept for inspection
}

Trace& Trace::shared() {
    static Trace trace;
    return trace;
}

void Trace::setEnabled(bool on) {
    std::lock_guard lock(mutex_);
    enabled_ = on;
}

bool Trace::enabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

void Trace::setLevel(int level) {
    std::lock_guard lock(mutex_);
    level_ = level;
}

int Trace::level() const {
    std::lock_guard lock(mutex_);
    return level_;
}

// Values with the texts "A" and "5", skip 0 and take 20 give "A;5;skip=0;take=20". A negative skip
// or take is left out.
std::string Trace::parameterText(const std::vector<Value>& values, int skip, int take) {
    std::string out;
    for (const auto& v : values) out += v.toText() + ";";
    if (skip >= 0) out += "skip=" + std::to_string(skip) + ";";
    if (take >= 0) out += "take=" + std::to_string(take);
    return out;
}

std::optional<TraceRequest> Trace::openFinder(const std::string& className, const std::string& function, int skip, int take,
                                              const std::string& sql, const std::vector<Value>& values) {
    // Finders depend on the level alone, and openFind on the enabled flag alone. Level 2 also
    // records the SQL; level 1 puts the parameters in the context.
    int lvl = level();
    if (lvl != 1 && lvl != 2) return std::nullopt;
    TraceRequest r;
    r.className = className;
    r.functionName = function;
    r.begin = Clock::current().now();
    if (lvl == 2) {
        r.detailed = true;
        r.sql = sql;
        r.parameters = parameterText(values, skip, take);
    } else {
        r.context = parameterText(values, skip, take);
    }
    return r;
}

std::optional<TraceRequest> Trace::openFind(const std::string& className, const std::string& group, const std::string& keyText) {
    if (!enabled()) return std::nullopt;
    TraceRequest r;
    r.className = className;
    r.functionName = "find";
    r.group = group;
    r.begin = Clock::current().now();
    r.context = keyText;
    return r;
}

void Trace::finish(std::optional<TraceRequest>& request, int count) {
    // An empty request means tracing was off at the start, so callers need no check of their own.
    // The reset at the end makes a second finish do nothing.
    if (!request) return;
    request->end = Clock::current().now();
    request->count = count;
    MLOG_DEBUG("trace %@ %@ count=%d", request->className, request->functionName, count);
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(*request));
    if (requests_.size() > kKeep) requests_.pop_front();
    request.reset();
}

// Errors are recorded whatever the flag and level say.
void Trace::logError(const std::string& text) {
    MLOG_ERROR("%@", text);
    std::lock_guard lock(mutex_);
    errors_.push_back(text);
    if (errors_.size() > kKeep) errors_.pop_front();
}

// Returns a copy made under the lock, so callers can read it while other threads add requests.
std::vector<TraceRequest> Trace::requests() const {
    std::lock_guard lock(mutex_);
    return {requests_.begin(), requests_.end()};
}

std::vector<std::string> Trace::errors() const {
    std::lock_guard lock(mutex_);
    return {errors_.begin(), errors_.end()};
}

void Trace::clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
    errors_.clear();
}

}  // namespace mobile
