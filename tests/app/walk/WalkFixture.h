#pragma once
// The walk's fixture: a device synchronized with the stand-in, the application's areas installed, the shell open, and
// the steps every walk takes (a road's control tapped, its screen checked). Each area's walks are in roads/.
#include "ClassReach.h"
#include "NavigationWalk.h"
#include "RoadNames.h"
#include "ScreenClasses.h"
#include "ScreenReach.h"
#include "ShownControllers.h"
#include "UserActions.h"
#include "WalkSupport.h"

#include "app/pdvdetail/PVMenuEntries.h"
#include "app/shell/LiveDeviceFixture.h"
#include "app/shell/RootViewController.h"
#include "backend/handlers/pdvroot/PdvRootDemoData.h"
#include "foundation/Dates.h"
#include "foundation/NotificationCenter.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "kit/controls/DatePicker.h"
#include "kit/controls/Label.h"
#include "kit/controls/SearchBar.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"
#include "kit/controls/Toolbar.h"
#include "kit/gesture/LongPressGestureRecognizer.h"
#include "kit/gesture/SwipeGestureRecognizer.h"
#include "kit/gesture/TapGestureRecognizer.h"
#include "kit/table/TableViewCell.h"
#include "kit/table/TableViewController.h"
#include "support/CommTermsLines.h"
#include "support/DrawingCheck.h"
#include "support/OpeningCheck.h"
#include "support/ShardSplit.h"
#include "support/TextFitCheck.h"
#include "support/TypingCheck.h"
#include "support/UserWorkCheck.h"
#include "sync/SyncFixture.h"
#if MIRVODA_WITH_WEB
#include "app/support/WebTestSupport.h"
#endif

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <tuple>

#include <gtest/gtest.h>

class DetailViewController;
class InformacionDeVentasMenu;
class PVController;
class PVRootView;
class ZActivityDetail;
class ZActivityRoot;
class ZCreacionActividad;
class ZWeekCalendar;

namespace walk {

class NavigationWalkTest : public shelltest::LiveDeviceFixture {
public:
    // The jump menu on screen: a table shown in a popover whose data source is one of the two jump menus.
    static InformacionDeVentasMenu* visibleJumpMenu();
    static void tapOption(int option);
    // The tags of a dashboard's jump buttons, in order, and the button of a tag: every button it shows wherever it
    // stands, but those of the agreements' header cards, which turn the card's own page.
    static int tagOf(const kit::Button* b);
    static QList<kit::Button*> jumpButtons(kit::ViewController* dashboard);
    // A dashboard presented closes by its own "Atrás".
    static bool closeDashboard(kit::ViewController* screen);
    // The control a presented screen closes by that shows no word (NamedCloses.cpp); none for the others.
    static QWidget* namedClose(kit::ViewController* screen);
    // The walks, one a case; each area's in its walk file.
    void walkMenuColumn();
    void walkPointOfSaleMenu();
    void walkHomePane();
    void walkMasterMenuLeaving();
    void walkAnotherPointOfSale();
    void walkListMarks();
    void walkDistributorMenu();
    // A row of the distributor's master menu, scrolled into a finger's reach on the menu the user sees.
    void tapDistributorEntry(const kit::IndexPath& entry);
    void walkPanelsMenuPopovers();
    void walkDistributorDashboardFromMenuCopy();

    void SetUp() override;

    // The rules of a step, each a check of the screen the walk opened, run in the order of the table.
    using StepRule = void (NavigationWalkTest::*)(const Visit&);
    static std::span<const StepRule> stepRules();
    void checkStep(const Visit& v);
#if MIRVODA_WITH_WEB
    // A web page is the container, and it loads the page the stand-in serves, whole: no alert is left (a rule after
    // it checks that).
    void expectWebPageLoaded(const Visit& v);
#endif
    // What a road's screen must show there, for the roads whose walk says it.
    void expectShownThere(const Visit& v);
    void noteOpened(const Visit& v);
    // A point of sale's dashboards the walk opened from its menu, for the walk's jumps.
    void noteDashboard(const Visit& v);
    // A screen of a point of sale's menu keeps that point of sale's master menu beside it, however it was reached
    // (from the summary, the master menu or a dashboard's button); a distributor's likewise.
    void expectPointOfSaleMenuBeside(const Visit& v);
    void expectDistributorMenuBeside(const Visit& v);
    // The screen came up without an alert over it (one would stay over the next screen unseen).
    void expectNoAlertOver(const Visit& v);
    // A screen pushed beside the point of sale's master menu has the menu's row for it highlighted.
    void expectMenuRowHighlighted(const Visit& v);
    // Held upright, a point of sale's panel that offers "Menú" shows a menu when it is tapped; one that a row of the
    // point of sale's menu opens with that menu offers it.
    void expectPanelsMenuAnswers(const Visit& v);
    // Nothing of a pane cut off at its edge, no text over another, none shrunk unreadable, cut or out of its row, but
    // the faults the list leaves to the screens' repairs.
    void expectFramesHold(const Visit& v);
    void expectTextsReadable(const Visit& v);
    // What a control showed inside its screen (a chooser unfolded in a form, a segment's table) is drawn as a screen
    // must be: no list of it one solid band, its texts readable.
    void expectDrawnInPlace(const QString& path);
    // Every text field keeps what a Spanish user types.
    void expectTypingKept(const Visit& v);
    // Every editable field names the column it writes and holds no more than the column keeps.
    void expectColumnsKept(const Visit& v);
    // A screen the walks come back to (a list they return to, a panel opened again) is saved once a process: grabbing
    // and writing each screenshot costs a sixth of a walk.
    void saveScreenshot(const Visit& v);
    // Drawn again after the frames are checked: a row built anew may leave the old one's parts to the event loop.
    void expectNoReadsWhileDrawing(const Visit& v);
    void expectNoReadsWhileOpening(const Visit& v);
    // At every screen the walk opens, a synchronization ends under the user's work on it (a list scrolled, a row
    // marked, a field being typed). Turn about, one adds a point of sale sorted first and renames the walk's own (the
    // row being read), the next removes the one added and gives the name back, so that rows move under the user's
    // place either way; each also takes away the rows marked and those just above the top that name a row at the
    // stand-in, and, the first time the walk meets the screen's class, changes the texts the row at the top of each list
    // shows, all given back once the check is done. Nothing the user did is lost or moved to another row, a changed row
    // shows what the synchronization brought, and no change waits to be sent that the user did not make.
    void synchronizeUnderWork(const Visit& v);
    void changeRowsUnderTheScreens();
    // Whether the rules that CI's walks hold at the first screen of a class hold at every screen (MIRVODA_WALK_EVERY_SCREEN,
    // set outside CI's budget).
    static bool atEveryScreen();
    // Every key a list on the screen (or on the menu beside it) names a stored row, unless its data source is one of
    // the lists of rows it composes itself (RowKeyRule.cpp): a key that names only a place carries a mark or the
    // scroll place onto another row when rows above it go, and no synchronization could show it.
    void expectKeysNameStoredRows(const Visit& v);
    // The same, where a control shows another part of the screen in place (a segment, a tab).
    void expectKeysNameStoredRows(const QString& path);
    // Every list the walk meets shows rows at one screen at least, unless it is one of the lists shown empty for the
    // walk's user (RowKeyRule.cpp): an empty list holds none of the rules on keys, marks and place.
    void noteListMet(const kit::TableView& table, const QString& source, const QString& path);
    void expectEveryListMetWithRows() const;
    // The first time the walk meets a screen's class, its reads fail at their own statements under it
    // (ReadFailureRule.cpp).
    void expectFailedReadTold(const Visit& v);
    // At each screen with fields that write a column, what they are given is typed, the screen is left by another row
    // of the menu beside it and opened again, the application goes to the background, and once the walk's way back
    // has left the screen the stand-in holds it (LeavingRule.cpp).
    void typeBeforeLeaving(const Visit& v);
    void expectTypedSaved();
    // Whether `pane` may hold a field to type into: not when a screen of its class showing as many fields at hand
    // held none.
    bool mayHoldTyping(kit::ViewController& pane);
    // Each editable field of a screen, scrolled into sight as a user scrolls to it, handed to `act`.
    void forEachFieldInReach(kit::ViewController* pane, const std::function<void(QWidget*)>& act);
    struct TypedToLeave;
    // What the rule typed into the fields of `pane` that write a column, each a text of its own.
    std::vector<TypedToLeave> typeIntoFields(const QString& path, kit::ViewController* pane);
    // The master menu beside the detail column, a point of sale's or a distributor's: its rows as the menu declares
    // them, each by its road, and their taps on the menu the user sees (held upright, the copy its "Menú" shows).
    struct MenuBeside {
        std::vector<kit::IndexPath> rows;
        std::function<QString(const kit::IndexPath&)> road;  // a row's road, as the walk names it
        std::function<void(const kit::IndexPath&)> tap;
    };
    std::optional<MenuBeside> menuBeside();
    // With `typed` on it, the screen is left by another row of the menu beside it, and opened again by the road that
    // opened it (its own row, or the row of the screen it was opened from and the taps after it); false where it
    // offers no such road. What was typed is then the walk's to check.
    bool leaveByAnotherMenuRow(const Visit& v, std::vector<TypedToLeave>& typed);
    // "Otros datos" and a contact's sheet opened again once the walk's user leads the point of sale, where their
    // fields take typing.
    void walkEditingAsLeader();
    struct TypedToLeave {
        QString path, kind, field, source, text;
        QPointer<kit::ViewController> screen;
    };
    static constexpr const char* kAddedUnder = "0999999901";  // the point of sale the turn-about change adds
    // Takes away at the stand-in the stored rows these keys name, in whichever package (not the walk's own point of
    // sale); the next synchronization of their groups delivers it. Returns the keys taken away.
    QStringList takeAwayAtTheStandIn(const QList<kit::RowKey>& keys);
    // The first time the walk meets a screen's class, changes at the stand-in a text column that the row being read
    // shows (each table's top row, in whichever package the stand-in keeps it), given back with what was taken away.
    struct ChangedText {
        QString key;
        QStringList before, after;  // the texts of its columns changed
    };
    std::vector<ChangedText> changeAtTheStandIn(const QString& kind, const QList<testsupport::UserWork::ReadRow>& rows);
    // The rows changed at the stand-in that the screen does not show as the synchronization left them.
    static QStringList changesNotShown(const testsupport::UserWork& work, const std::vector<ChangedText>& changed);
    // What no synchronization under the user's work takes away or changes: the roads after the step need them.
    std::set<std::string> keptAtTheStandIn() const;
    // Gives back what the last call took away, synchronized, so the steps after it find the rows there.
    void giveBackAtTheStandIn();
    // The packages and synchronization groups that carry what was taken away.
    std::set<std::pair<std::string, std::string>> groupsTakenAway() const;
    // Each group synchronized in its package.
    void synchronizeGroups(const std::set<std::pair<std::string, std::string>>& groups);
    // What a synchronization under the work on a screen of `kind` lost, less the rows still shown after they were taken
    // away on the lists that do not follow their packages yet (each left to its screen's repair).
    QStringList leftToRepairs(const QString& kind, bool tookAway, QStringList lost);
    // Each of those lists that a synchronization took rows from in this walk still showed them: the table only shrinks.
    void expectNoStaleUnfollowedLists() const;
    static std::string firstPointOfSaleOnDevice();

    // The titled buttons a screen shows, the first time the walk meets its class: each is a road of that class.
    void walkButtonsOf(const Visit& v);
    // The editable text fields and text views of a screen, each a road "<class>/field:<name>" whose step types into it.
    void walkFieldsOf(kit::ViewController* screen, const QString& kind);
    static QList<QWidget*> editableFields(kit::ViewController* screen);
    // A field by what a user reads for it: its placeholder, else the text of the row it stands in, else its
    // accessible name; a field with none of them by its object name, else by its kind (text field or text view).
    static QString fieldName(const QWidget* field);
    // A field's road: what a Spanish user types is what it holds, and no more than its column keeps.
    static void expectTyping(QWidget* field, const QString& name);
    // The rows of a form that open a chooser of their own, as the road table names them ("<class>/row:<text>").
    void walkRowRoadsOf(kit::ViewController* screen, const QString& kind);
    // The segments of a screen's segmented controls, each a road of its class; the segment it opened with is
    // chosen again afterwards, so the steps after it find the screen as it came up.
    void walkSegmentsOf(kit::ViewController* screen, const QString& kind);
    // What a segment chosen must show on its screen, for the screens whose segments choose their data.
    struct SegmentCheck {
        const char* kind;
        void (NavigationWalkTest::*expect)(kit::ViewController* screen, const QString& segment);
    };
    static std::span<const SegmentCheck> segmentChecks();
    // A front chosen among the discount thresholds' fronts names its code and shows the thresholds the device holds
    // for it and for every front, each by its manager and percentage.
    void expectThresholdsOfFront(kit::ViewController* screen, const QString& segment);
    // A tap on a segment: a new choice tells the control's targets, the chosen one again tells nothing.
    static void chooseSegment(kit::SegmentedControl& control, int segment);
    // A control that shows a part of its screen in place: after the tap a screen of `kind` is on screen, with rows
    // of the walk's data when `rows`.
    void showInPlace(const QString& path, const char* kind, bool rows, const std::function<void()>& tap);
    void marksInPlace(const QString& path, const Road& road, const std::function<void()>& tap);
    // The last screen of `kind` on screen, if any.
    static kit::ViewController* shownOfKind(const char* kind);
    static QList<kit::Button*> panelButtons(kit::ViewController* screen);

    void TearDown() override;

    // Takes the road of a control that shows `label` (empty: no text): a control without a road fails, and so does
    // one that shows another text than its road says (a menu that lost or moved a row).
    void step(const QString& path, const QString& label, const std::function<void()>& tap) { takeStep(path, label, tap, {}); }
    void step(const QString& path, const std::function<void()>& tap) { step(path, QString(), tap); }
    // A step whose tap the walk may take again on the screen it stands on, to come back to what it opens after the
    // user left that by another road (a row of the menu beside it).
    void step(const QString& path, const QString& label, const Retap& tap);
    void step(const QString& path, const Retap& tap) { step(path, QString(), tap); }
    void takeStep(const QString& path, const QString& label, const std::function<void()>& tap, const Retap& again);
    // Takes the road of a control that opens a screen as `step` does, and stays there for the walk to do a user's work
    // on it.
    kit::ViewController* enterRoad(const QString& path, const QString& label, const std::function<void()>& tap);

    // Every road of walk `w` in this build was taken: one that no control took is a control the screens lost.
    void expectEveryRoadWalked(Walk w) const;

    // The rows of a declared table met in the order their roads stand in the road table: a row that took another's
    // place fails by the names of both.
    void expectRowsInRoadOrder() const;

    // Every field or button road of a class the walk met in this build was a control on one of its screens: one it
    // did not meet is a control the screen lost, or one the walk never reached (a button a later screen shows).
    void expectEveryControlOfAMetScreenWalked() const;

    // Every control of a user's work that the walk took in this build did its work, as far as the back end.
    void expectWorkDone() const;
    // Carries out the work of a road's control; it counts as done when it added no failure.
    void doWork(const char* road, const std::function<void()>& work);
    static int failedParts();

    // What a table's row shows.
    static QString rowText(kit::TableView* table, const kit::IndexPath& row);
    // A jump menu's option as the road table names it: "group > option", the option alone under a button of no text.
    static QString optionLabel(const QString& opener, const QString& option);
    static QString titleOf(const kit::Button* b) { return b ? b->titleForState(kit::ControlState::Normal) : QString(); }

    // A page of the back end's web site opens embedded and loads what the stand-in's web front end serves for it.
    void openWebPage(const QString& path, const Road& e, const std::function<void()>& tap);
    static void TearDownTestSuite();

    kit::Button* menuButton(const RootViewController::MenuEntry& entry);
    // The "Menú" button of a screen held upright: it shows the menu column or a copy of what it holds.
    static kit::BarButtonItem* menuItemOf(kit::ViewController* screen);
    // Held upright the menu column hides: the user goes back to the home pane (the columns' "Atrás"), whose "Menú"
    // button shows the column in a popover.
    void showMenuColumn();
    // Held upright, a screen a button put on the hidden menu column is shown by the "Menú" button of the screen it
    // put in the detail column.
    void revealMenuColumn(qsizetype depthBefore);
    // Opens a button of the menu column and stays on what it opened.
    kit::ViewController* enterMenu(const QString& caption, const char* kind);
    void tapMenuEntry(const QString& caption);
    bool offers(const QString& caption) const;

    // The kinds of a point of sale's data that its screens list, each with whether the device holds it for a point.
    static const std::vector<std::pair<const char*, std::function<bool(const std::string&)>>>& pointData();

    // A point of sale where every row of the menu applies: a client (typology other than 2) with one back-end
    // client record.
    static bool everyRowApplies(const std::string& key);

    // The row of the point of sale's grouped menu that a pushed screen highlights: the tapped one, or for a screen
    // reached another way (a dashboard's button) the row that opens that kind in this build.
    static std::optional<kit::IndexPath> highlightFor(const Visit& v);

    static bool opensFromPointOfSale(const QString& path);

    // The rows of the general information on top of the detail column that the screen says are ways on.
    std::vector<kit::IndexPath> generalInformationOptions() const;

    // The road of a row of the point of sale's menu, named from the menu's own entries: "pdv:<caption>", an option of
    // the jump menu it shows "pdv:<caption>><option>"; a reordered menu keeps its roads' names.
    static QString pdvRoad(const kit::IndexPath& entry, std::optional<int> option = std::nullopt);
    // The row (and option) a menu road names; none for another path.
    static std::optional<std::pair<kit::IndexPath, std::optional<int>>> pdvEntryOf(const QString& path);
    // The options of a group's jump menu, as the jump menu names them.
    static QStringList jumpOptions(PVMenuEntries::Group group);

    // The rows of a point of sale's grouped menu as its entries declare them, the general-information group open.
    static std::vector<kit::IndexPath> pdvMenuRows();
    // The rows a table view shows.
    static std::vector<kit::IndexPath> shownRows(kit::TableView* table);

    // The master menu of the point of sale once the list has put it in the menu column.
    PVController* master() const;

    // The point-of-sale menu a user taps: the master menu beside the detail column, or held upright (the menu column
    // hidden) the copy of it that the "Menú" button of the screen on top of the detail column shows in a popover.
    PVController* shownMenu();
    // The same for a point of sale's or a distributor's master menu `column`.
    template <class Menu>
    Menu* shownMenuOf(Menu* column) {
        if (!column || !shell->splitViewController()->isMasterHidden()) return column;
        if (Menu* copy = menuInPopover<Menu>()) return copy;
        kit::BarButtonItem* item = menuItemOf(detailColumn()->topViewController());
        if (!item) {
            ADD_FAILURE() << NavigationWalk::kindOf(detailColumn()->topViewController()) << " offers no Menú button";
            return nullptr;
        }
        expectItemInReach(item, QStringLiteral("the Menú of ") +
                                    QString::fromStdString(NavigationWalk::kindOf(detailColumn()->topViewController())));
        item->trigger();
        NavigationWalk::settle();
        return menuInPopover<Menu>();
    }
    // The menu a popover shows, scrolled down to its rows as a user does where the card above them fills the popover.
    template <class Menu>
    Menu* menuInPopover() const {
        const auto laidOut = [](Menu* menu) {
            return menu && menu->agrup() && menu->agrup()->isViewLoaded() && menu->agrup()->view()->isVisible();
        };
        QPointer<Menu> found;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* table = qobject_cast<kit::TableView*>(w); table && table->isVisible())
                if (auto* menu = dynamic_cast<Menu*>(table->dataSource());
                    menu && menu->tableView() == table && menu->navigationController() != detailColumn()) {
                    if (laidOut(menu)) return menu;
                    if (!found) found = menu;
                }
        if (!found) return nullptr;
        kit::TableView* table = found->tableView();
        for (int s = 0; found && !laidOut(found) && s < table->numberOfSections(); ++s)
            for (int r = 0; found && !laidOut(found) && r < table->numberOfRowsInSection(s); ++r) {
                table->scrollToRowAtIndexPath(kit::IndexPath{s, r}, kit::TableViewScrollPosition::None, false);
                QApplication::processEvents();
            }
        return laidOut(found) ? found.data() : nullptr;
    }

    // Opens the list, picks a point of sale of it where every row of the menu applies (one with special
    // agreements first) and opens its general information: the master menu goes to the menu column, the general
    // information to the detail column.
    PVController* openPointOfSale();

    // On a weekend the demo's visits of the week all lie behind: the point of sale's earliest planned visit is planned
    // again for tomorrow, so its activities and its next visit show whatever the day.
    void planAVisitAhead();
    void giveItListsThatScroll();

    // Back on the summary the list takes the master menu out of the menu column, as a user sees it: choosing
    // "Información General del PdV" on the summary brings it back.
    void ensureMaster();

    // A row of the master menu's grouped menu, through its jump menu when it shows one.
    void tapPdvEntry(const kit::IndexPath& entry, std::optional<int> option);

    // A button of a screen by its title.
    static kit::Button* buttonTitled(kit::ViewController* screen, const QString& title);

    // Back from the master menu to the list, which shows the summary: the menu column's "Atrás", or held upright
    // (the column hidden) the detail column's, from whatever the master menu opened, until the summary shows.
    void goBackToTheSummary();

    // The "Atrás" of a screen's own bar (a screen that also shows as a sheet), none when it has none.
    static kit::BarButtonItem* ownBackItem(kit::ViewController* screen);
    // The list a user chooses a point of sale from on the summary: the menu column's `list`, or held upright the copy
    // the summary's "Menú" shows in a popover.
    PVRootView* shownList(PVRootView* list);

    // The buttons of the point of sale's header card, on the summary the list shows beside it.
    void walkHeaderCard();

    // The activities of the point of sale: its next planned visit and the creation forms of its buttons (in a
    // popover).
    // One alert of each type and category the home pane lists whose detail offers "Finalizar" is closed, as its
    // user's manager type may: the back end must take each close the device offers.
    void closeAlertsOfEachKind(DetailViewController& home);

    // The support screen's pages, as many as the build offers: each row shows the page its caption names, under the
    // title its road gives.
    void walkSupport(DetailViewController& home);

    // The pending operations leave the device as the system sends them, and the back end's answers come back.
    void sendPending();

    void walkActivities();

    // A visit that is evaluated, at a client point of sale the user leads, offers "Evaluar", which shows the survey
    // the rules place there over the visit. The stand-in makes the walked point of sale's next planned visit one;
    // it is the walk's last part at the point of sale, as the point's typology and the user's role change with it.
    void walkSurvey();

    // The survey shown over a visit answered with its "Finalizar": the answers reach the back end. Nothing when no
    // survey is shown.
    void answerVisitSurvey(ZActivityDetail& detail, const std::string& visit);

    // The point of sale's next visit opened from its activities, recorded and closed with the detail's own
    // "Finalizar" (a survey the closing asks for first answered): the close reaches the back end.
    void walkVisitClosing();

    // The point of sale's comment written in its panel: leaving the panel saves it, and it reaches the back end.
    void walkComment();

    // The first task of the home pane's list that is not a questionnaire, marked done in its detail.
    void markATaskDone(DetailViewController& home);

    // The first notice of the home pane's list that awaits a decision, accepted in its detail.
    void acceptANotice(DetailViewController& home);

    // The commercial managers' list: "Otros PdV" searches the server for points of sale outside the user's list, a
    // result shows its download in the detail column, and the download brings the point of sale's menu.
    void walkServerSearch();

    // A commercial manager who leads a point of sale of the list holds its row: the deduplication selection shows
    // the point's header card in the detail column, and "Volver" leaves it. The user's role changes with it, so it
    // comes last in the menu's walk.
    void walkDeduplication();

    // The history: a long press on a column's bar shows the screens of the point of sale opened so far in a popover,
    // and a row of it goes back to that screen: the first row is the home, with the menu.
    void walkHistory();

    // The rows of a screen's own table that open more than the screen, the first time the walk meets its class:
    // each is a road "<class>/row:<text>", and what it opens is checked for the walk's data.
    struct OwnRowWalk {
        const char* kind;
        void (NavigationWalkTest::*walk)(const Visit&);
    };
    // The screens whose rows are walked by a walk of their own, not by the road table's rows alone.
    static std::span<const OwnRowWalk> ownRowWalks();
    void walkRowsOf(const Visit& v);

    // An action's groupings, each on the column beside the action.
    void walkActionGroupings(const Visit& v);

    // The activations of an action: the list of the walk's leads once read, the status chooser over its header,
    // and a status chosen in it shown in the header.
    void walkActivationStatus(const Visit& v);

    // The type and status rows of the actions' filter form unfold the lists of the device's values under them; a
    // value chosen there is the row's value.
    void walkActionFilterChoosers(const Visit& v);

    // A discount threshold's row shows its comment in a popover on the row.
    void walkThresholdComment(const Visit& v);

    // A notice's header: its main manager's row shows the persons in charge of it in a popover; its commitment date
    // (the walk's first alert is an expiry alert the user may treat) shows the date picker on the row, a date chosen
    // there is the row's date, and the picker closes as a popover does.
    void walkAlertRows(const Visit& v);

    // Waits until the agenda (unless it went) shows a week with visits in its pending list, then settles.
    void waitForAgendaWeek(const QPointer<ZWeekCalendar>& agenda);

    // The agenda's ways on: the pending list's filter form, where a pending visit of a point of sale would go, and a
    // planned block's actions, each with what it must show of the walk's week.
    void walkAgenda(const Visit& v);

    // The day strip swiped left shows the next week, swiped right the week before: the header's days move by seven,
    // the blocks are the walk's activities planned in the week shown, and the swipe back shows the week it left.
    void walkWeekSwipes(QPointer<ZWeekCalendar> agenda, const QString& path);

    // A planned visit opened from the agenda's block: the visit beside its own menu, whose "Salir" brings the agenda
    // back.
    void walkAgendaVisit();

    // A visit on the agenda's week of a point of sale's, the user's own and still open to change (so that it can be
    // closed too); none when the week shows none.
    static std::optional<std::string> closableVisitOn(ZWeekCalendar& agenda);
    // A visit's block of the agenda tapped and "Ver Actividad" chosen: the visit beside its own menu, which held upright
    // its "Menú" shows. Answers the menu.
    ZActivityRoot* openVisitFromAgenda(ZWeekCalendar& agenda, const std::string& visit);
    // Held upright the visit's own menu lies in the hidden column: the visit's "Menú" shows it.
    void showVisitMenu(ZActivityDetail& detail);
    // The agenda's visit opened again, recorded and closed with its menu's "Finalizar" (the survey the closing asks for
    // first answered): the close reaches the back end and the agenda comes back.
    void closeVisitFromAgenda(ZWeekCalendar& agenda, const std::string& visit);

    // A creation form's type chosen, its objectives' row shows the type's objectives by category over the form.
    void walkObjectiveChooser(ZCreacionActividad& form);

    // An activation of the point of sale opens the action its lead belongs to, beside the point of sale's menu.
    void walkActivations();

    // A contact of the point of sale opens its sheet over the contacts, which shows that contact.
    void walkContactDetail();

    // Every row of the segmentation once the walk's user leads the client point of sale, each a road
    // "pdv:Segmentación/<row>": a chooser or a date picker in a popover, or nothing. The seasonality's switch comes
    // first and is turned on, so that its dates and kind open their pickers; without dates the panel says they are
    // missing.
    void walkSegmentation();
    // The walked point of sale becomes a client that `user` leads as its team leader (at the stand-in, then on the
    // device).
    void leadAClientPointOfSale(const std::string& user);
    // The segmentation's user may change every characteristic of the walked point of sale.
    void authorizeSegmentation();
    // Held upright: the O/P/B row's picker opened, a value picked by a tap, and then "Menú" answering.
    void walkSegmentationPickerUpright();
    // The master menu scrolled by the wheel in each way a window system sends it, then tapped through the window.
    void walkMasterMenuWheel();

    // The volume potential once the walk's user leads the client point of sale and may change it: its buttons (the
    // line editor among them) as the walk meets it, the editor's first row's chooser, and the bar's report.
    void walkVolumePotential();

    // The installed base's order button shows the order reasons of the point of sale's front in a popover, where
    // the build has it.
    void walkInstalledBaseOrder();

    // Text folded as a Spanish reader compares names: without accents and capitals, but "ñ" is a letter of its own.
    static QString folded(const QString& text);

    // The list's search narrows it to the points of sale whose names hold what was typed, accents and capitals
    // aside; a row then shows its point of sale in the summary beside the list. The search is emptied at the end,
    // whatever the checks found, so that the menu's later parts start from the whole list.
    void walkListSearch();
    static std::size_t countRows(kit::TableView* t);
    void searchTheList(PVRootView* list);

    // The financial views of the client group: the financial situation's query ("Consultar") and its payments sheet, the
    // commercial conditions' rappels and the first rappel's detail.
    void walkFinancialViews();

    // The commercial terms' home of the agreements row: each of its ways on from a fresh opening, the discount
    // thresholds over it, and the condition list's way back to it.
    void walkCommTermsHome();

    // From the menu's agreements row, the condition list gets a line within the user's threshold and one beyond
    // it; leaving sends them, and the stand-in holds the one beyond awaiting approval ("F"), the other not.
    void createConditionsInAndOutOfPolicy();

    // The first header card of the agreements dashboard, wherever this build's menu has it: three buttons turn the
    // card's data area to their page, the last shows the agreement's conditions.
    void walkAgreementCard();

    // Every jump of the dashboard that `open` shows, each from a fresh opening.
    void walkDashboardJumps(const QString& path, const std::function<void()>& open);

    // Every class the table gives to `w` in this build was on screen at a step of the walk (`whole`: the walk ran to
    // its end), none the table says no walk shows was, and every class on screen is one the code list knows.
    void expectClassesShown(Walk w, bool whole) const;
    static const std::map<QString, DeclaredClass>& declaredScreenClasses();
    static const std::map<QString, DeclaredClass>& kitClasses();
    // The classes only the tablet held sideways shows, each with why.

    // A class only a page of the back end's web site shows, by the road table.
    static bool needsWebEngine(const QString& name);
    static bool webPagesOpen();

    // Every slot the table gives to `w` in this build was made by the walk.
    void expectReached(Walk w);

    // What the window shows, with the class of the screen each part stands for: a presented screen alone (a stack
    // by its top screen), else each column by its top screen. A fault belongs to the screen it is drawn on, so that
    // one of the menu column is one line of the known faults, whatever the detail column shows beside it.
    std::vector<std::pair<kit::ViewController*, QString>> shownPanes() const;

    // Each line of the known faults for this build whose screen this walk opened showed its fault. Only a whole walk
    // says so: the other tests open a few screens in states of their own.
    void expectNoStaleKnownFaults() const;

#if MIRVODA_WITH_WEB
    static inline std::unique_ptr<webtest::StandInWeb> web;  // the web front end, for the process's web engine
#endif
    QString expectedPage;   // the heading of the web page the walk is opening
    QString expectedField;  // and "name=value" of the form it received

    std::vector<std::unique_ptr<mobile::DatabaseScope>> scopes;
    std::shared_ptr<CallBackHandler> syncHandler;
    std::set<std::pair<QString, QString>> visitedScreens;  // walk and class of every screen this test opened
    std::set<int> knownSeen;                               // the lines of the known faults this test met
    std::optional<Walk> walked;                            // the walk this test is, for the slots it must reach
    std::set<std::string> made;                            // the slots of the registry that made something
    std::set<const Road*> walkedRoads;                     // the roads a control took
    std::set<std::string> workDone;                        // the roads of a user's work whose work reached the back end
    QStringList walkedPaths;                               // the paths of the steps, in the order first taken
    struct ButtonsWalked {
        std::set<QString> classes;  // the classes whose buttons the walk took
        std::set<QString> paths;    // and the buttons it took, by path: a later screen of a class walks those it adds
    } buttonsWalked;
    struct TakenAway {
        std::string package, entity, group;
        nlohmann::json row;
    };
    // The data sources whose keys the walk has checked, once a walk.
    std::set<QString> keysChecked;
    std::set<std::string> openedFrom;  // the keys of the rows the screen under the user's work was opened from
    // The data sources the walk met, each with the first path it met it empty at until it shows rows.
    std::map<QString, std::optional<QString>> listsMetEmpty;
    std::set<QString> unfollowedTakenFrom, unfollowedSeen;  // lists not following yet: taken rows from, and shown them still
    std::vector<TakenAway> takenAway;  // what a synchronization under the user's work took away or changed, to give back
    std::set<QString> textChangedIn;   // the classes under which a synchronization changed the row being read
    std::set<QString> failedUnder;     // the classes whose reads failed under them
    std::set<QString> typedLeaving;    // the classes whose fields were typed into before leaving
    std::set<std::pair<QString, int>> nothingToType;     // the classes that held no field to type, by the fields at hand
    std::vector<TypedToLeave> typedToLeave;              // what was typed on screens not left yet
    int typedCount = 0;                                  // to tell the texts typed apart
    std::pair<std::string, std::string> nameBeforeSync;  // the point of sale renamed under the screens, and its name
    bool rowAddedUnder = false;                          // the point of sale added under the screens is there
    std::set<QString> fieldsMet;                         // the classes whose fields the walk took
    std::set<QString> buttonClassesMet;                  // and those whose buttons it took, in any part of the walk
    std::set<QString> rowsWalked;                        // the classes whose own rows the walk took
    std::map<QString, std::function<void(kit::ViewController*)>> shownChecks;  // by path: what its screen must show
    std::unique_ptr<NavigationWalk> walker;
    testsupport::StepDrawingCheck drawing;
    int opened = 0;
    std::string pointKey;                 // the point of sale the walk opened
    QPointer<PVRootView> listChosenFrom;  // the list it was chosen from
    QStringList dashboards;               // the paths of a point of sale's menu that opened a dashboard
};

}  // namespace walk
