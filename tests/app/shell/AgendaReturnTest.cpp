// When the agenda comes back over the menu column: the trips through the agenda and the activity screens bring it
// back once, the home pane's own trips (its alert and task lists) and every fresh start from the menu do not.
#include "app/shell/AgendaReturn.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class Event {
    ActivityOpened,     // an activity chosen in the agenda, an activity list or the home pane
    PartnerOpened,      // a point of sale or a distributor chosen in the agenda or the home pane
    ActivityMenuShown,  // the activity's menu column on screen (it says so to the menu's root)
    ActivityLeft,       // the user leaves the activity
    HomePaneTrip,       // the home pane's alert list opens what follows
    HomePaneTaskTrip,   // the home pane's task list opens what follows
    HomePaneTripEnd,
    MenuButton,   // a fresh start from the menu, a history jump, the agenda closed
    MenuAppears,  // the menu's root reappears: does the agenda come back?
};

void apply(AgendaReturn& r, Event e, std::vector<bool>& back) {
    switch (e) {
        case Event::ActivityOpened:
            r.activityOpened();
            break;
        case Event::PartnerOpened:
            r.partnerOpened();
            break;
        case Event::ActivityMenuShown:
            r.expect();
            break;
        case Event::ActivityLeft:
            r.activityLeft();
            break;
        case Event::HomePaneTrip:
            r.beginHomePaneTrip(false);
            break;
        case Event::HomePaneTaskTrip:
            r.beginHomePaneTrip(true);
            break;
        case Event::HomePaneTripEnd:
            r.endHomePaneTrip();
            break;
        case Event::MenuButton:
            r.forget();
            break;
        case Event::MenuAppears:
            back.push_back(r.takeDue());
            break;
    }
}

TEST(AgendaReturn, TheAgendaComesBackOnceAfterATripThroughItAndNeverAfterTheHomePanes) {
    using E = Event;
    const struct {
        const char* name;
        std::vector<Event> events;
        std::vector<bool> back;  // per MenuAppears
    } cases[] = {
        {"the agenda's activity, left",
         {E::ActivityOpened, E::ActivityMenuShown, E::ActivityLeft, E::MenuAppears, E::MenuAppears},
         {true, false}},
        {"the agenda's point of sale", {E::PartnerOpened, E::MenuAppears}, {true}},
        {"a fresh start from the menu on the way", {E::ActivityOpened, E::MenuButton, E::MenuAppears}, {false}},
        {"the alert list's partner", {E::HomePaneTrip, E::PartnerOpened, E::HomePaneTripEnd, E::MenuAppears}, {false}},
        {"the task list's activity, left",
         {E::HomePaneTaskTrip, E::ActivityOpened, E::HomePaneTripEnd, E::ActivityMenuShown, E::ActivityLeft, E::MenuAppears},
         {false}},
        {"the task list's activity, still open",
         {E::HomePaneTaskTrip, E::ActivityOpened, E::HomePaneTripEnd, E::MenuAppears},
         {false}},
        {"the agenda's trip, then the task list's",
         {E::ActivityOpened, E::ActivityLeft, E::MenuAppears, E::HomePaneTaskTrip, E::ActivityOpened, E::HomePaneTripEnd,
          E::ActivityMenuShown, E::ActivityLeft, E::MenuAppears},
         {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AgendaReturn r;
        std::vector<bool> back;
        for (Event e : c.events) apply(r, e, back);
        EXPECT_EQ(back, c.back);
    }
}

}  // namespace
