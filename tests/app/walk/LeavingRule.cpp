// The walk's rule for what a user types and then leaves: at every screen that holds a field writing a column, every
// such field of it (and, the first time for its class, of the screen beside it) is typed into, key by key, each
// scrolled into sight first. The screen is left by each road it offers besides the way back: another row of the menu
// beside it, the screen then opened again by the taps that opened it (its own row, or the row of the panel it was
// opened from and the steps after it), and typed into again; last the application goes to the background and the
// walk's own way back leaves the screen. Every road is taken through the event loop, where a statement on the
// windows' thread is refused and fails the walk. Once the screen has gone, what was typed must be at the stand-in.
// The screens whose typing waits for a button of their own (a form that creates, a survey sent whole) are listed
// with why.
#include "WalkFixture.h"

#include "app/common/AppNotifications.h"
#include "app/distributors/DSTRBDAgrup.h"
#include "app/distributors/DSTRBDetail.h"
#include "app/pdvdetail/PVAgrupController.h"
#include "app/pdvdetail/PVController.h"
#include "app/pdvpanels/PVContact.h"
#include "support/ScreenTables.h"

#include <QRegularExpression>

namespace walk {

namespace {

// The screens whose typing is sent by a button of their own, not by leaving them.
constexpr LeftOut kSentByItsButton[] = {
    {"ZCreacionActividad", "the visit is planned with what was typed by \"Crear Actividad\"; leaving drops the form"},
    {"ZCambioFrente", "the comment goes with the front change the form asks for"},
    {"ZTPreguntas", "the answers go with the survey, by \"Enviar Evaluación\""},
    {"ZTCRespuestas", "the answer goes to its question's survey, sent whole"},
    {"ZEncuesta", "the answers go with the survey, by its own button"},
    {"ZVPItem", "the volume line is created by \"Crear\""},
    {"ZCTItem", "the condition line goes with the condition list, by its own walk"},
};

bool sentByItsButton(const QString& kind) { return isLeftOut(kSentByItsButton, kind); }

// The field's column, when it writes one a user types a text into: a search or filter writes none, and a number
// keeps its own rule.
std::optional<kit::TextLimit> savedColumn(QWidget* field) {
    std::optional<kit::TextLimit> limit;
    if (auto* f = qobject_cast<kit::TextField*>(field); f && !testsupport::typingcheck_detail::numberField(f->keyboardType()))
        limit = f->textLimit();
    if (auto* t = qobject_cast<kit::TextView*>(field)) limit = t->textLimit();
    if (!limit || limit->source.isEmpty() || limit->source == kit::TextLimit::criterion().source) return std::nullopt;
    if (limit->integerDigits >= 0 || (limit->characters >= 0 && limit->characters < 12)) return std::nullopt;
    return limit;
}

// What the walk types into a field: a text of its own for each field, an address where it takes an e-mail.
QString textFor(const kit::TextLimit& limit, int n) {
    // The columns that hold an address: "...EMAIL" and the other data's SMTP address.
    if (limit.source.endsWith(QLatin1String("EMAIL")) || limit.source.endsWith(QLatin1String("SMT_ADR")))
        return QStringLiteral("dejado%1@ejemplo.es").arg(n);
    return QStringLiteral("Dejado %1 peña").arg(n);
}

// The rows of `entity` at the stand-in, in whichever package holds it.
std::vector<nlohmann::json> standInRows(const backend::Backend& backend, const std::string& entity) {
    for (const char* package : {"MIRVO", "CMKT", "JOQ00"}) {
        try {
            auto rows = backend.rows(package, entity);
            if (!rows.empty()) return rows;
        } catch (const std::exception&) {
            // Not an entity of this package.
        }
    }
    return {};
}

// The stand-in holds `typed` in the column the field names ("ENTITY.ATTRIBUTE"), or, for a text that goes whole as a
// parameter of an operation ("ENTITY.OPERATION(PARAMETER)"), in a line of the entity.
bool atTheStandIn(const backend::Backend& backend, const QString& source, const QString& typed) {
    static const QRegularExpression form(QStringLiteral(R"(^([A-Z0-9_]+)\.([A-Z0-9_]+)(\(([A-Z0-9_]+)\))?$)"));
    const auto m = form.match(source);
    if (!m.hasMatch()) return false;
    const std::string entity = m.captured(1).toStdString();
    const bool parameter = !m.captured(3).isEmpty();
    const std::string attribute = m.captured(2).toStdString();
    const std::string text = typed.toStdString();
    for (const nlohmann::json& row : standInRows(backend, entity)) {
        if (!parameter) {
            if (textOf(row, attribute.c_str()) == text) return true;
            continue;
        }
        for (const auto& [column, value] : row.items())
            if (value.is_string() && value.get<std::string>().find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

void NavigationWalkTest::forEachFieldInReach(kit::ViewController* pane, const std::function<void(QWidget*)>& act) {
    std::vector<QPointer<QWidget>> met;
    const QPointer<kit::ViewController> held(pane);
    const auto actOnShown = [&] {
        if (!held || !held->isViewLoaded()) return;
        for (QWidget* field : editableFields(held)) {
            if (std::any_of(met.begin(), met.end(), [field](const QPointer<QWidget>& m) { return m == field; })) continue;
            met.emplace_back(field);
            scrollIntoSight(field, field->rect());
            act(field);
            if (!held) return;
        }
    };
    actOnShown();
    // A table lays out only the rows in sight: each row out of it is scrolled to, as a user scrolls down the form.
    for (const QPointer<kit::TableView> table : testsupport::tablesOf(*pane)) {
        if (!held || !table || !table->isVisible() || !table->isScrollEnabled()) continue;
        const QPoint place = table->contentOffset();
        for (int s = 0; table && s < table->numberOfSections(); ++s)
            for (int r = 0; table && r < table->numberOfRowsInSection(s); ++r) {
                const kit::IndexPath row{s, r};
                if (const kit::TableViewCell* cell = table->cellForRowAtIndexPath(row); cell && cell->isVisible()) continue;
                table->scrollToRowAtIndexPath(row, kit::TableViewScrollPosition::None, false);
                QApplication::processEvents();
                actOnShown();
            }
        if (table) table->setContentOffset(place, false);
    }
}

bool NavigationWalkTest::mayHoldTyping(kit::ViewController& pane) {
    // Scrolling a long list through costs: a class that showed nothing to type into is not sought again while it
    // shows as many fields at hand (the other data's form shows none read-only, five to its leader).
    return !nothingToType.count({declaredClassOf(pane), static_cast<int>(editableFields(&pane).size())});
}

std::vector<NavigationWalkTest::TypedToLeave> NavigationWalkTest::typeIntoFields(const QString& path, kit::ViewController* pane) {
    const QString kind = declaredClassOf(*pane);
    std::vector<TypedToLeave> typed;
    const QPointer<kit::ViewController> screen = pane;
    const int atHand = static_cast<int>(editableFields(pane).size());
    forEachFieldInReach(pane, [&](QWidget* field) {
        const auto limit = savedColumn(field);
        if (!limit) return;
        QString text = textFor(*limit, ++typedCount);
        if (limit->characters >= 0) text = kit::TextLimit::firstCharacters(text, limit->characters);
        const QString name = fieldName(field);
        QPointer<QWidget> held(field);
        if (auto* f = qobject_cast<kit::TextField*>(field)) typeAsUser(*f, text);
        if (auto* t = qobject_cast<kit::TextView*>(held.data())) typeAsUser(*t, text);
        if (!held || !screen) return;
        // Typing ends where the user leaves the field.
        if (auto* f = qobject_cast<kit::TextField*>(held.data())) f->resignFirstResponder();
        if (auto* t = qobject_cast<kit::TextView*>(held.data())) t->resignFirstResponder();
        typed.push_back({path, kind, name, limit->source, text, screen});
    });
    if (typed.empty()) nothingToType.insert({kind, atHand});
    return typed;
}

std::optional<NavigationWalkTest::MenuBeside> NavigationWalkTest::menuBeside() {
    // The rows as the menus declare them: held upright the menu column's own table is not built; a tap goes to the
    // menu the user sees.
    if (master())
        return MenuBeside{pdvMenuRows(), [](const kit::IndexPath& row) { return pdvRoad(row); },
                          [this](const kit::IndexPath& row) { tapPdvEntry(row, std::nullopt); }};
    if (!qobject_cast<DSTRBDetail*>(menuColumn()->topViewController())) return std::nullopt;
    std::vector<kit::IndexPath> rows;
    for (const DSTRBDAgrup::Section section : DSTRBDAgrup::kSections) rows.push_back(DSTRBDAgrup::pathOf(section));
    return MenuBeside{std::move(rows), [](const kit::IndexPath& row) { return distRoad(row); },
                      [this](const kit::IndexPath& row) { tapDistributorEntry(row); }};
}

bool NavigationWalkTest::leaveByAnotherMenuRow(const Visit& v, std::vector<TypedToLeave>& typed) {
    // A screen pushed beside the menu, by its own row or from a screen of one (a visit from the activities): the user
    // may go on to another row of it, and come back by the same taps.
    if (v.presented || !v.screen || v.screen->navigationController() != detailColumn()) return false;
    const QString kind = declaredClassOf(*v.screen);
    auto menu = menuBeside();
    if (!menu) return false;
    const auto ownRow = [](const MenuBeside& m, const QString& path) -> std::optional<kit::IndexPath> {
        for (const kit::IndexPath& row : m.rows)
            if (m.road(row) == path) return row;
        return std::nullopt;
    };
    // How each screen of the column was opened, kept before another row lets them go.
    struct Opened {
        QPointer<kit::ViewController> screen;
        QString kind;
        std::optional<NavigationWalk::Opening> opening;
    };
    std::vector<Opened> column;
    for (kit::ViewController* c : detailColumn()->viewControllers()) {
        const NavigationWalk::Opening* o = walker->openingOf(c);
        column.push_back({c, declaredClassOf(*c), o ? std::optional(*o) : std::nullopt});
    }
    const QString way = v.path + QStringLiteral(" left by another row");
    const QPointer<kit::ViewController> left = v.screen;
    const std::optional<kit::IndexPath> own = ownRow(*menu, v.path);
    for (const kit::IndexPath& row : menu->rows) {
        if (row == own) continue;
        throughEventLoop([&menu, row] { menu->tap(row); });
        // A row that shows a dashboard over the menu covers the screen without leaving it: the next row is tried.
        if (kit::ViewController* over = shell->splitViewController()->presentedViewController()) {
            throughEventLoop([over] { over->presentingViewController()->dismissViewController(false); });
            menu = menuBeside();
            if (!menu) break;
            continue;
        }
        break;
    }
    expectNoAlert(way.toStdString().c_str());
    EXPECT_FALSE(left && detailColumn()->topViewController() == left)
        << v.path.toStdString() << " (" << kind.toStdString() << "): no other row of the menu beside it left it";
    for (TypedToLeave& t : typed) typedToLeave.push_back(std::move(t));
    typed.clear();
    expectTypedSaved();
    // Back by the taps that opened what the row let go: the first by its own row of the menu, the others by their steps.
    const QList<kit::ViewController*> now = detailColumn()->viewControllers();
    std::size_t kept = 0;
    while (kept < column.size() && kept < static_cast<std::size_t>(now.size()) && column[kept].screen &&
           column[kept].screen == now.at(static_cast<qsizetype>(kept)))
        ++kept;
    for (std::size_t i = kept; i < column.size(); ++i) {
        const Opened& o = column[i];
        const std::string named = v.path.toStdString() + ": " + o.kind.toStdString();
        if (!o.opening) {
            ADD_FAILURE() << named << " was not opened by a step of the walk: no road back to " << kind.toStdString();
            return true;
        }
        kit::ViewController* again = nullptr;
        menu = menuBeside();
        if (const auto row = menu && i == kept ? ownRow(*menu, o.opening->path) : std::nullopt) {
            throughEventLoop([&menu, row] { menu->tap(*row); });
            again = detailColumn()->topViewController();
            walker->note({o.opening->path, o.opening->again, again});
        } else if (o.opening->again) {
            again = walker->takeAgain(*o.opening, detailColumn()->topViewController());
        } else {
            ADD_FAILURE() << named << " (" << o.opening->path.toStdString()
                          << ") cannot be opened again: its step's tap holds the screen it was taken on, not one handed "
                             "to it";
            return true;
        }
        if (!again || !NavigationWalk::isKind(again, o.kind.toLatin1().constData())) {
            ADD_FAILURE() << named << ": " << o.opening->path.toStdString() << " opened " << NavigationWalk::kindOf(again)
                          << " again";
            return true;
        }
    }
    v.screen = detailColumn()->topViewController();
    return true;
}

void NavigationWalkTest::typeBeforeLeaving(const Visit& v) {
    expectTypedSaved();
    if (!v.screen || !v.screen->isViewLoaded() || v.popover) return;
    const QString kind = declaredClassOf(*v.screen);
    // The screen beside a pushed one is where the user is too (a distributor's summary beside its list).
    if (!v.presented)
        for (kit::NavigationController* column : {menuColumn(), detailColumn()}) {
            kit::ViewController* beside = column->topViewController();
            if (!beside || beside == v.screen || !beside->isViewLoaded() || !beside->view()->isVisible()) continue;
            const QString besideKind = declaredClassOf(*beside);
            if (sentByItsButton(besideKind) || typedLeaving.count(besideKind) || !mayHoldTyping(*beside)) continue;
            std::vector<TypedToLeave> typed = typeIntoFields(v.path + QStringLiteral(" beside"), beside);
            if (typed.empty()) continue;
            typedLeaving.insert(besideKind);
            for (TypedToLeave& t : typed) typedToLeave.push_back(std::move(t));
        }
    if (!v.screen || sentByItsButton(kind) || (!atEveryScreen() && typedLeaving.count(kind)) || !mayHoldTyping(*v.screen)) return;
    std::vector<TypedToLeave> typed = typeIntoFields(v.path, v.screen);
    if (typed.empty()) return;
    typedLeaving.insert(kind);
    if (leaveByAnotherMenuRow(v, typed) && v.screen) typed = typeIntoFields(v.path, v.screen);
    if (!v.screen || typed.empty()) return;
    // The application to the background and back: a screen that saves then saves what was typed off the windows'
    // thread, one that does not keeps it.
    throughEventLoop([] { foundation::NotificationCenter::defaultCenter().post(AppNotifications::kExitApp); });
    expectNoAlert((v.path + QStringLiteral(" gone to the background")).toStdString().c_str());
    for (TypedToLeave& t : typed) typedToLeave.push_back(std::move(t));
}

void NavigationWalkTest::expectTypedSaved() {
    // Gone: off its stack, or its stack no longer shown; one covered by a screen it opened is still there.
    const auto gone = [](const TypedToLeave& t) {
        if (!t.screen) return true;
        if (kit::NavigationController* stack = t.screen->navigationController();
            stack && stack->viewControllers().contains(t.screen.data()))
            return !stack->view()->isVisible();
        return !t.screen->presentingViewController();
    };
    if (std::none_of(typedToLeave.begin(), typedToLeave.end(), gone)) return;
    sendPending();
    for (const TypedToLeave& t : typedToLeave) {
        if (!gone(t)) continue;
        EXPECT_TRUE(atTheStandIn(*standIn->backend, t.source, t.text))
            << t.path.toStdString() << " (" << t.kind.toStdString() << "): \"" << t.text.toStdString() << "\" typed into "
            << t.field.toStdString() << " did not reach " << t.source.toStdString()
            << " at the stand-in once the screen was left";
    }
    std::erase_if(typedToLeave, gone);
}

void NavigationWalkTest::walkEditingAsLeader() {
    SCOPED_TRACE("as its leader");
    // The panels of the point of sale whose fields only its team leader may change, opened again now that the walk's
    // user leads it: the rule types into them and the walk's way back leaves them.
    std::optional<kit::IndexPath> other;
    for (const kit::IndexPath& row : pdvMenuRows())
        if (pdvRoad(row) == QStringLiteral("pdv:Otros datos")) other = row;
    // The demo leaves the walked point of sale without other data, where the form shows nothing to type into: the
    // back end gives it a record, which the synchronization of the point's data brings.
    if (!standIn->backend->findRow("MIRVO", "OTHER_DATA", {{"PDV_KEY", pointKey}})) {
        standIn->backend->upsertRows("MIRVO", "OTHER_DATA", {{{"PDV_KEY", pointKey}, {"APERTURE_TIME", ""}}});
        device->client()->synchronize("SyncGrpPdvData");
        NavigationWalk::settle();
    }
    // A coffee or wine specialist of a client sees the other data read-only, as the GA and FA demos make the walk's
    // user of its point of sale: as its leader alone, the user may type into them.
    std::vector<nlohmann::json> specialist;
    for (const char* role : {"ZPDVE1", "ZPDVE2"})
        if (standIn->backend->findRow("JOQ00", "PDV_JOQ_REL", {{"PDV", pointKey}, {"USERID", "REP01"}, {"RELTYP", role}}))
            specialist.push_back({{"PDV", pointKey}, {"USERID", "REP01"}, {"RELTYP", role}});
    if (!specialist.empty()) {
        standIn->backend->deleteRows("JOQ00", "PDV_JOQ_REL", specialist);
        device->client(device->joq)->synchronize();
        NavigationWalk::settle();
    }
    ensureMaster();
    tapPdvEntry(kit::IndexPath{0, 0}, std::nullopt);
    NavigationWalk::settle();
    if (PVController* shown = shownMenu(); other && shown && shown->agrup())
        step(pdvRoad(*other), rowText(shown->agrup()->tableView(), *other), [this, other] { tapPdvEntry(*other, std::nullopt); });
    ensureMaster();
    auto* contacts = qobject_cast<PVContact*>(walker->enter(pdvRoad(kit::IndexPath{0, 3}), "PVContact", [this] {
        tapPdvEntry(kit::IndexPath{0, 3}, std::nullopt);
    }));
    ASSERT_NE(contacts, nullptr);
    step(pdvRoad(kit::IndexPath{0, 3}) + QStringLiteral("/contact"), [contacts] {
        contacts->tableView()->tapRowAtIndexPath(kit::IndexPath{1, 0});
    });
    detailColumn()->popViewController(false);
    NavigationWalk::settle();
}

}  // namespace walk
