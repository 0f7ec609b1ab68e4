#pragma once
// Whether the agenda comes back over the menu column when that column's root reappears: the user went from the agenda
// or the activity screens towards an activity, a point of sale or a distributor and is on the way back. The home
// pane's own trips (from its alert and task lists) never bring it back. Main thread only.
class AgendaReturn {
public:
    // The agenda is due when the menu comes back, unless the trip is the task list's: that one began at the home pane,
    // and the activity screens on its way say nothing about the agenda.
    void expect();
    // A fresh start from the menu, a history jump, the agenda closed, an activity picked from its point of sale.
    void forget() { due_ = false; }

    // The home pane's lists open a partner or an activity around these two calls; `task` for the task list's activity,
    // whose trip lasts until the user leaves that activity.
    void beginHomePaneTrip(bool task);
    void endHomePaneTrip() { homePane_ = false; }

    void activityOpened();
    void partnerOpened();
    // The user leaves the activity: a task list's trip ends there, any other leaves the agenda due.
    void activityLeft();

    // The menu's root reappears: true, and nothing due any more, when the agenda is to be presented now.
    bool takeDue();

    bool due() const { return due_; }
    bool homePaneTrip() const { return homePane_; }
    bool taskTrip() const { return task_; }

private:
    bool due_ = false;
    bool homePane_ = false;
    bool task_ = false;
};
