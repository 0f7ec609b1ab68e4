#pragma once
// For tests: told when the kit begins and ends handing a tap to the application (a control's touch and value
// actions, a bar item's action, a row's or an item's selection, an alert's button, a picker's wheel, a gesture's
// actions), so that a test can watch what the application does inside one. Nothing is told, and nothing is
// described, while no observer is installed. A tap handed on inside another is part of it: only the outermost is
// told.
#include <QString>

#include <typeinfo>
#include <utility>

class QObject;

namespace kit {

struct Tap {
    const QObject* sender = nullptr;           // what was tapped: a control, a bar item, a table, an alert's host ...
    const std::type_info* answerer = nullptr;  // the delegate the tap is handed to, when it goes to one
    QString text;                              // what the user saw: a title, a button's text, a row
};

class TapObserver {
public:
    virtual ~TapObserver() = default;
    virtual void tapBegan(const Tap& tap) = 0;
    virtual void tapEnded(const Tap& tap) = 0;

    // One observer at a time; nullptr takes it away.
    static void install(TapObserver* observer);
    static TapObserver* installed() { return installed_; }

private:
    static TapObserver* installed_;
};

// One tap's dispatch, from construction to destruction. `describe` (returning a Tap) runs only when an observer is
// installed and the tap is not inside another.
class TapScope {
public:
    template <class Describe>
    explicit TapScope(Describe&& describe) {
        if (!TapObserver::installed() || depth_ > 0) {
            ++depth_;
            return;
        }
        ++depth_;
        observer_ = TapObserver::installed();
        tap_ = std::forward<Describe>(describe)();
        observer_->tapBegan(tap_);
    }
    ~TapScope();
    TapScope(const TapScope&) = delete;
    TapScope& operator=(const TapScope&) = delete;

private:
    static int depth_;
    TapObserver* observer_ = nullptr;
    Tap tap_;
};

}  // namespace kit
