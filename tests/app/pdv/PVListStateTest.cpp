// The point-of-sale list's one state: each road of transitions the screen's handlers take, and what it leaves.
#include "app/pdv/PVListState.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using Mode = PVListState::Mode;
using Answer = PVServerSearch::ReplayAnswer;

// The defaults let a case name only what departs from a quiet list: {Mode::Servidor} also demands
// no name search and a replay count of 0, while {Mode::Servidor, false, 1} has to spell out the
// middle value to reach the count.
struct Expected {
    Mode mode;
    bool nameSearch = false;
    int replays = 0;
};

// One row of the table: walk drives a fresh state built with synchronizingAtStart, and expected is
// compared once the walk is over. The road text is for failure output only; the test's name comes
// from the row's index.
struct RoadCase {
    const char* road;
    bool synchronizingAtStart;
    std::function<void(PVListState&)> walk;
    Expected expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in RoadCase's namespace.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.road; }

class PVListStateRoads : public ::testing::TestWithParam<RoadCase> {};

TEST_P(PVListStateRoads, LeaveTheListInTheStateItShows) {
    const RoadCase& c = GetParam();
    PVListState state(c.synchronizingAtStart);
    // A walk may hold expectations of its own about answers given midway. They are EXPECTs, so a
    // failure there still lets the final state be checked below.
    c.walk(state);
    EXPECT_EQ(state.mode(), c.expected.mode);
    EXPECT_EQ(state.nameSearch(), c.expected.nameSearch);
    EXPECT_EQ(state.replaysCounted(), c.expected.replays);
    // Derived from the expected mode rather than stored in each row: a search under way still
    // counts as showing the server's list, so both server modes must answer true and the other two
    // false.
    EXPECT_EQ(state.serverList(), c.expected.mode == Mode::Servidor || c.expected.mode == Mode::BuscandoEnServidor);
}

// The generator at the end names tests road0, road1 and so on, because the labels hold spaces and
// quotes that GoogleTest does not accept in names. Inserting a row therefore renumbers the tests
// after it.
INSTANTIATE_TEST_SUITE_P(
    Roads, PVListStateRoads,
    ::testing::Values(
        RoadCase{"a name typed", false, [](PVListState& s) { s.typed("bar"); }, {Mode::Propia, true}},
        RoadCase{"a name typed, then cleared",
                 false,
                 [](PVListState& s) {
                     s.typed("bar");
                     s.typed("");
                 },
                 {Mode::Propia, false}},
        RoadCase{"a run of the points of sale over the own list",
                 false,
                 [](PVListState& s) { s.synchronizationStarted(); },
                 {Mode::Sincronizando}},
        // The server's list is no list a synchronization fills: it keeps its rows and shows no synchronizing row.
        RoadCase{"a run of the points of sale over the server's list",
                 false,
                 [](PVListState& s) {
                     s.serverListOpened();
                     s.synchronizationStarted();
                 },
                 {Mode::Servidor}},
        RoadCase{"a run while the server is searched",
                 false,
                 [](PVListState& s) {
                     s.serverListOpened();
                     s.serverSearchStarted();
                     s.synchronizationStarted();
                 },
                 {Mode::BuscandoEnServidor}},
        RoadCase{"\"Otros PdV\" drops the typed name",
                 true,
                 [](PVListState& s) {
                     // This road starts with the synchronizing flag set, so opening the server's
                     // list has to leave that behind as well as the name.
                     s.typed("bar");
                     s.serverListOpened();
                 },
                 {Mode::Servidor}},
        RoadCase{"\"Mis PdV\" drops the typed name and the search",
                 false,
                 [](PVListState& s) {
                     // Three things are stacked up, the server's list, a running search and a
                     // typed name, so that the one call at the end must undo them all.
                     s.serverListOpened();
                     s.serverSearchStarted();
                     s.typed("bar");
                     s.ownListOpened();
                 },
                 {Mode::Propia}},
        RoadCase{"the own list's reset drops the typed name",
                 false,
                 [](PVListState& s) {
                     s.typed("bar");
                     s.filtersReset();
                 },
                 {Mode::Propia}},
        RoadCase{"the server list's reset keeps its mode and the typed name",
                 false,
                 [](PVListState& s) {
                     s.serverListOpened();
                     s.typed("bar");
                     // The same call as in the previous road, but its effect depends on the list
                     // shown: here the name survives, so nameSearch stays true.
                     s.filtersReset();
                 },
                 {Mode::Servidor, true}},
        RoadCase{"a server search started in the own list does not switch lists",
                 false,
                 [](PVListState& s) { s.serverSearchStarted(); },
                 {Mode::Propia}},
        // The reset request's answer is only counted; the search request's on a server-search row shows the results.
        RoadCase{"the search's two replay answers",
                 false,
                 [](PVListState& s) {
                     // Traced: the first false answer raises the count to 1, the second is ignored
                     // although the search still runs, the first true one asks for the results,
                     // and a later one is ignored. The road ends in Servidor with the count still
                     // 1, without any call to serverSearchEnded().
                     s.serverListOpened();
                     s.serverSearchStarted();
                     EXPECT_EQ(s.replayed(false), Answer::Count);
                     EXPECT_EQ(s.replayed(false), Answer::Ignore);
                     EXPECT_EQ(s.replayed(true), Answer::ShowResults);
                     EXPECT_EQ(s.replayed(true), Answer::Ignore);
                 },
                 {Mode::Servidor, false, 1}},
        RoadCase{"a second search counts afresh",
                 false,
                 [](PVListState& s) {
                     s.serverListOpened();
                     s.serverSearchStarted();
                     // Brings the first search's count to 1, so the 0 expected at the end proves
                     // that nothing carries over into the second search.
                     s.replayed(false);
                     s.serverSearchEnded();
                     s.serverSearchStarted();
                 },
                 {Mode::BuscandoEnServidor, false, 0}},
        RoadCase{"replays outside a search are not counted",
                 false,
                 [](PVListState& s) {
                     // Tried first in the own list and then, below, in the server's list with no
                     // search running: being on the server's list is not enough for an answer to
                     // count.
                     EXPECT_EQ(s.replayed(true), Answer::Ignore);
                     s.serverListOpened();
                     EXPECT_EQ(s.replayed(false), Answer::Ignore);
                 },
                 {Mode::Servidor, false, 0}},
        RoadCase{"a search's end (its worker's or its failure)",
                 false,
                 [](PVListState& s) {
                     s.serverListOpened();
                     s.serverSearchStarted();
                     s.serverSearchEnded();
                     // Ending a search twice must be harmless, since both its worker and its
                     // failure may report the end; the second call leaves Servidor as it is.
                     s.serverSearchEnded();
                 },
                 {Mode::Servidor}}),
    [](const ::testing::TestParamInfo<RoadCase>& road) { return "road" + std::to_string(road.index); });

// A filter's result tells once, at its first showing with rows, that the typed name hides all of them; a reset or
// another list forgets it.
TEST(PVListStateTest, AFilterIsReportedOnceAtItsFirstShowingWithRows) {
    PVListState state;
    EXPECT_FALSE(state.takeFilterReport(false)) << "nothing asked";
    state.filterAsked();
    // The argument says whether the result is empty. This call must not use up the pending report,
    // or the next line would get false.
    EXPECT_FALSE(state.takeFilterReport(true)) << "an empty result has nothing to hide";
    EXPECT_TRUE(state.takeFilterReport(false));
    EXPECT_FALSE(state.takeFilterReport(false)) << "told twice";
    using Step = std::function<void(PVListState&)>;
    // Each lambda has a type of its own, so they are wrapped in Step to give the braced list one
    // element type.
    for (const Step& drop : {Step([](PVListState& s) { s.filtersReset(); }), Step([](PVListState& s) { s.serverListOpened(); }),
                             Step([](PVListState& s) { s.ownListOpened(); })}) {
        // Arms the report anew on each pass; without it the false below would hold merely because
        // nothing was pending. The state is shared by the passes, so ownListOpened() runs on the
        // server's list left by the pass before.
        state.filterAsked();
        drop(state);
        EXPECT_FALSE(state.takeFilterReport(false));
    }
}

// The synchronizing row stands only for an own list that is empty while a run fills it, and never over a typed name.
TEST(PVListStateTest, TheSynchronizingRowStandsOnlyForAnEmptyOwnListBeingFilled) {
    PVListState state(true);
    EXPECT_TRUE(state.showsSyncRow(true));
    EXPECT_FALSE(state.showsSyncRow(false));
    state.typed("b");
    EXPECT_FALSE(state.showsSyncRow(true));
    // Clears the name first, so that the next false is owed to the server's list and not to a name
    // search.
    state.typed("");
    state.serverListOpened();
    EXPECT_FALSE(state.showsSyncRow(true));
    EXPECT_FALSE(PVListState(false).showsSyncRow(true));
}

// The download is tracked apart from the mode: opening either list changes what is shown, yet
// downloading() holds until downloadEnded().
TEST(PVListStateTest, TheDownloadRunsFromItsStartToItsWorkersEnd) {
    PVListState state;
    state.downloadStarted();
    state.serverListOpened();
    state.ownListOpened();
    EXPECT_TRUE(state.downloading()) << "switching lists does not end the download";
    state.downloadEnded();
    EXPECT_FALSE(state.downloading());
}

}  // namespace
