#pragma once
// The runtime's trace facility: finders and key lookups record what they ran (class, function,
// SQL, parameters, row count, times) when the trace level or the enabled flag asks for it, and
// lookups that fail record an error text. Process-wide; tests read and clear it.
#include "mobile/core/Clock.h"
#include "mobile/values/Value.h"

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace mobile {

struct TraceRequest {
    std::string className;
    std::string functionName;
    std::string group;
    SystemTime begin{};
    std::optional<SystemTime> end;
    int count = 0;
    std::string context;    // plain requests: the key text or the parameter text
    bool detailed = false;  // level 2: carries the SQL and the parameter text
    std::string sql;
    std::string parameters;
};

class Trace {
public:
    static Trace& shared();

    void setEnabled(bool on);
    bool enabled() const;
    // 1 plain, 2 detailed, anything else: finders record nothing.
    void setLevel(int level);
    int level() const;

    // "v1;v2;skip=S;take=T": each value followed by ";", skip and take only when not negative.
    static std::string parameterText(const std::vector<Value>& values, int skip, int take);

    // A finder's request, by level; none at other levels.
    std::optional<TraceRequest> openFinder(const std::string& className, const std::string& function, int skip, int take,
                                           const std::string& sql, const std::vector<Value>& values);
    // A key lookup's request, when the facility is enabled.
    std::optional<TraceRequest> openFind(const std::string& className, const std::string& group, const std::string& keyText);
    void finish(std::optional<TraceRequest>& request, int count);
    void logError(const std::string& text);

    std::vector<TraceRequest> requests() const;
    std::vector<std::string> errors() const;
    void clear();

private:
    mutable std::mutex mutex_;
    bool enabled_ = false;
    int level_ = 0;
    std::deque<TraceRequest> requests_;
    std::deque<std::string> errors_;
};

}  // namespace mobile
