// "Mis Distribuidores" driven through the shell as a user does, over a main package filled as a synchronization
// delivers it: the list from the home with its sections, search and filter; a distributor with its header, menu,
// logistic data and comment; the e-mail and the comment saved as queued operations. Screenshots of each screen.
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVORESELLER_ADDRESS.h"
#include "SUP_MIRVORESELLER_COMMENTS.h"
#include "SUP_MIRVORESELLER_LOGISTIC_DATA.h"
#include "SUP_MIRVORESELLER_MANAGER_DATA.h"
#include "SUP_MIRVORESELLER_STORE_ADDRESS.h"
#include "SUP_MIRVORESELLER_TYPE_CUST.h"
#include "app/common/PointOfSaleWrites.h"
#include "app/common/ReadField.h"
#include "app/dashboards/DISTAgrupacionMarcaView.h"
#include "app/dashboards/DISTAgrupacionMarcaViewController.h"
#include "app/dashboards/DISTCuentaResultadoView.h"
#include "app/dashboards/DISTCuentaResultadoViewController.h"
#include "app/dashboards/DashboardScreens.h"
#include "app/distributors/DSTBRootView.h"
#include "app/distributors/DSTRBComment.h"
#include "app/distributors/DSTRBDetail.h"
#include "app/distributors/DSTRBFilter.h"
#include "app/distributors/DSTRBLogic.h"
#include "app/distributors/DistributorScreens.h"
#include "app/pdvpanels/PdvPanelScreens.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/CuadroMandoOwner.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ShellTestSupport.h"
#include "app/shell/ZNavViewController.h"
#include "app/sync/CallBackNotifications.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/entity/DeliveredRows.h"
#include "support/PackageDb.h"
#include "support/RefusedWrites.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using shelltest::pump;
using shelltest::saveScreenshot;

struct Dist {
    const char* number;
    const char* name;  // nullptr: no name
    const char* city;
    const char* postal;
    const char* type;
};

// Name order puts digits first, upper case before lower case and "Á" after every ASCII letter.
const Dist kDistributors[] = {
    {"D0001", "ZAFIRO", "Madrid", "28001", "Mayorista"},    {"D0002", "ABETO", "Sevilla", "41001", "Minorista"},
    {"D0003", "abeto", "Vigo", "36201", "Mayorista"},       {"D0004", "1 ARCO", "León", "24001", "Cash"},
    {"D0005", "ÁBACO", "Cádiz", "11001", "Minorista"},      {"D0006", "BARRILES SUR", "Sevilla", "41010", "Mayorista"},
    {"D0007", "LOS ALBARES", "Lugo", "27001", "Mayorista"}, {"D0008", "CÁDIZ BEBIDAS", "Cádiz", "11002", "Cash"},
    {"D0009", nullptr, "Soria", "42001", "Cash"},
};

class DistributorScreens : public shelltest::ShellFixture {
public:
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path());
        std::int64_t k = 1;
        for (const Dist& d : kDistributors) {
            testsupport::deliverRow<SUP_MIRVORESELLER>(mirvo.db, k, [&](SUP_MIRVORESELLER& r) {
                r.setRESLLER_NUM(d.number);
                r.setNAME(d.name ? std::optional<std::string>(d.name) : std::nullopt);
                r.setCITY(std::string(d.city));
                r.setPOSTAL_CODE(std::string(d.postal));
                r.setTYPE(std::string(d.type));
                r.setTAXNUM(std::string("B1234567") + char('0' + k));
                r.setTEL_NUMBER(std::string("95400000") + char('0' + k));
                r.setEMAIL(std::string("pedidos@ejemplo.es"));
            });
            keys[d.number] = k++;
        }
        std::int64_t t = 100;
        for (const auto& [code, text] : {std::pair{"MAY", "Mayorista"}, {"MIN", "Minorista"}, {"CSH", "Cash"}})
            testsupport::deliverRow<SUP_MIRVORESELLER_TYPE_CUST>(mirvo.db, t++, [&](SUP_MIRVORESELLER_TYPE_CUST& c) {
                c.setRESELLER_TYPE(code);
                c.setTYPE_DESC(text);
            });
        // BARRILES SUR: two addresses marked standard (the later one wins), two stores, a manager from ZI1 and one
        // without a last name, logistic relations of both kinds and one of another kind, a three-line comment.
        const std::int64_t parent = keys["D0006"];
        std::int64_t c = 200;
        for (const auto& [street, standard] : {std::pair{"Feria", "X"}, {"Sierpes", ""}, {"Betis", "X"}})
            child<SUP_MIRVORESELLER_ADDRESS>(c++, [&](auto& a) {
                a.setBP_NUMBER("D0006");
                a.setADDRNUMBER(std::string(street).substr(0, 4));
                a.setSTANDARDADDRESS(std::string(standard));
                a.setSTREET_TYPE(std::string("CL"));
                a.setSTREET(std::string(street));
                a.setRESELLER1FK(parent);
                a.setRESELLER1Valid(true);
            });
        for (const char* street : {"Polígono Store 1", "Polígono Store 2"})
            child<SUP_MIRVORESELLER_STORE_ADDRESS>(c++, [&](auto& s) {
                s.setRESLLER_NUM("D0006");
                s.setADDRNUMBER(std::string(street).substr(0, 10));
                s.setSTREET_TYPE(std::string("AV"));
                s.setSTREET(std::string(street));
                s.setRESELLER1FK(parent);
                s.setRESELLER1Valid(true);
            });
        child<SUP_MIRVORESELLER_MANAGER_DATA>(c++, [&](auto& m) {
            m.setRESELLER_NUM("D0006");
            m.setGC_USERID("GC01");
            m.setGC_FNAME(std::string("Lucía"));
            m.setGC_LNAME(std::string("Ortega"));
            m.setIS_FROM_ZI1(std::string("X"));
            m.setRESELLER1FK(parent);
            m.setRESELLER1Valid(true);
        });
        child<SUP_MIRVORESELLER_MANAGER_DATA>(c++, [&](auto& m) {
            m.setRESELLER_NUM("D0006");
            m.setGC_USERID("GC02");
            m.setGC_FNAME(std::string("Pablo"));
            m.setRESELLER1FK(parent);
            m.setRESELLER1Valid(true);
        });
        for (const auto& [rel, name, type] : {std::tuple{"D0001", "ZAFIRO", "ZDISSD"},
                                              {"D0002", "ABETO", "ZDISSD"},
                                              {"D0007", "LOS ALBARES", "ZDISSC"},
                                              {"D0008", "CÁDIZ BEBIDAS", "ZOTRO"}})
            child<SUP_MIRVORESELLER_LOGISTIC_DATA>(c++, [&](auto& l) {
                l.setRESLLER_NUM("D0006");
                l.setRESLLER_REL(rel);
                l.setNAME(std::string(name));
                l.setTYPE(std::string(type));
                l.setRESELLER1FK(parent);
                l.setRESELLER1Valid(true);
            });
        // Stored out of indicator order: the panel shows them in it.
        for (const auto& [ind, text] : {std::pair{"02", "c"}, {"00", "a"}, {"01", "b"}})
            child<SUP_MIRVORESELLER_COMMENTS>(c++, [&](auto& l) {
                l.setBP_NUMBER("D0006");
                l.setIND(ind);
                l.setTEXT(std::string(text));
                l.setRESELLER1FK(parent);
                l.setRESELLER1Valid(true);
            });
        ::DistributorScreens::install();
        DashboardScreens::install();
        PdvPanelScreens::install();
        openShell();
        ZSettingController::removeAllObjects();
        ZSettingController::addController(ShellNavigation::homeEntry());
    }
    void TearDown() override {
        shelltest::ShellFixture::TearDown();
        mirvo.close();
    }

    template <class T, class Fill>
    void child(std::int64_t key, Fill fill) {
        testsupport::deliverRow<T>(mirvo.db, key, [&](T& o) { fill(o); });
    }

    // "Mis Distribuidores" from the home menu.
    DSTBRootView* openList() {
        kit::Button entry;
        entry.setTag(ShellTag::kDistribuidores);
        menu()->navigate(&entry);
        pump();
        auto* list = qobject_cast<DSTBRootView*>(menuColumn()->topViewController());
        if (list) shelltest::settleUntil([list] { return list->loaded(); });
        return list;
    }
    // The filter's values given, once the list has been read under them.
    static void filter(DSTBRootView& list, const QVariantMap& values) {
        list.startSearch(values);
        shelltest::settleUntil([&list] { return list.loaded(); });
    }
    static QStringList shownNames(DSTBRootView& list) {
        QStringList out;
        kit::TableView* t = list.tableView();
        for (int s = 0; s < t->numberOfSections(); ++s)
            for (int r = 0; r < t->numberOfRowsInSection(s); ++r)
                if (auto row = list.rowObject(kit::IndexPath::forRow(r, s)))
                    out << QString::fromStdString(row->reseller->NAME().value_or("-"));
        return out;
    }
    static QStringList labelsOf(kit::TableViewCell& cell) {
        QStringList texts;
        for (auto* label : cell.contentView()->findChildren<kit::Label*>(Qt::FindDirectChildrenOnly)) texts << label->text();
        return texts;
    }
    static void search(DSTBRootView& list, const QString& text) {
        list.searchBar()->setText(text);
        list.textDidChange(list.searchBar(), text);
    }
    static std::optional<kit::IndexPath> pathOf(DSTBRootView& list, const char* number) {
        kit::TableView* t = list.tableView();
        for (int s = 0; s < t->numberOfSections(); ++s)
            for (int r = 0; r < t->numberOfRowsInSection(s); ++r)
                if (auto row = list.rowObject(kit::IndexPath::forRow(r, s)); row && row->reseller->RESLLER_NUM() == number)
                    return kit::IndexPath::forRow(r, s);
        return std::nullopt;
    }
    // The distributor chosen in the list, in the detail column.
    DSTRBDetail* choose(DSTBRootView& list, const char* number) {
        const auto path = pathOf(list, number);
        if (!path) return nullptr;
        list.tableView()->tapRowAtIndexPath(*path);
        pump();
        return qobject_cast<DSTRBDetail*>(detailColumn()->topViewController());
    }
    void shot(const QString& name) {
        pump();
        saveScreenshot(*window, name);
    }
    // A detail of D0006 pushed and read; its e-mail field, none when it did not show one.
    kit::TextField* openEmailField(DSTRBDetail*& shell) {
        shell = new DSTRBDetail(false, QStringLiteral("D0006"));
        detailColumn()->pushViewController(shell, false);
        pump();
        if (!shelltest::waitUntil([&] { return shell->loaded(); })) return nullptr;
        return shell->header() ? shell->header()->resellerMail() : nullptr;
    }

    // The detail opened again shows `email` as stored, with nothing more to save.
    void expectOpensOn(const QString& email) {
        DSTRBDetail* shell = nullptr;
        kit::TextField* field = openEmailField(shell);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), email);
        EXPECT_FALSE(shell->header()->isModify());
        detailColumn()->popViewController(false);
        pump();
    }

    testsupport::OpenDb mirvo;
    std::map<std::string, std::int64_t> keys;
};

TEST_F(DistributorScreens, TheListFromTheHomeInNameOrderAndSectionsByInitial) {
    DSTBRootView* list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), DSTBRootView::kTitle);
    auto* empty = qobject_cast<DSTRBDetail*>(detailColumn()->topViewController());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->tableView()->numberOfSections(), 0);
    kit::TableView* t = list->tableView();
    QStringList titles;
    for (int s = 0; s < t->numberOfSections(); ++s) titles << list->titleForHeaderInSection(t, s);
    // The distributor without a name has a section of its own; "ÁBACO" is not under "A".
    EXPECT_EQ(titles, (QStringList{"", "1", "A", "B", "C", "L", "Z", "Á"}));
    EXPECT_EQ(shownNames(*list),
              (QStringList{"-", "1 ARCO", "ABETO", "abeto", "BARRILES SUR", "CÁDIZ BEBIDAS", "LOS ALBARES", "ZAFIRO", "ÁBACO"}));
    // Each row shows its own distributor's number, town and type; "abeto" after "ABETO" in the mixed-case section.
    std::unique_ptr<kit::TableViewCell> cell(list->cellForRowAtIndexPath(t, kit::IndexPath::forRow(1, 2)));
    EXPECT_EQ(labelsOf(*cell), (QStringList{"abeto", "Id D0003", "Localidad Vigo", "Tipo Mayorista"}));
    shot(QStringLiteral("distributors_list"));
}

struct SearchCase {
    const char* label;
    QVariantMap filter;
    const char* typed;
    QStringList expected;
};

class DistributorSearchFilter : public DistributorScreens, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(DistributorSearchFilter, FindsInTheFilteredList) {
    DSTBRootView* list = openList();
    ASSERT_TRUE(list);
    if (!GetParam().filter.isEmpty()) filter(*list, GetParam().filter);
    if (*GetParam().typed) search(*list, QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(shownNames(*list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DistributorSearchFilter,
    ::testing::Values(
        SearchCase{"search ignores case", {}, "bar", {"BARRILES SUR", "LOS ALBARES"}},
        SearchCase{"search keeps accents", {}, "cadiz", {}},
        SearchCase{"search with leading spaces", {}, " sur", {"BARRILES SUR"}},
        SearchCase{"filter by town", {{"localidad", "Sevilla"}}, "", {"ABETO", "BARRILES SUR"}},
        SearchCase{"filter by part of the postal code", {{"codigo", "100"}}, "", {"ABETO", "CÁDIZ BEBIDAS", "ÁBACO"}},
        SearchCase{"filter by type description", {{"tipo", "Cash"}, {"codTipo", "CSH"}}, "", {"-", "1 ARCO", "CÁDIZ BEBIDAS"}},
        SearchCase{"name or name", {{"nombre", "ZAFIRO or ALBARES"}}, "", {"LOS ALBARES", "ZAFIRO"}},
        SearchCase{"quoted name is exact", {{"nombre", "\"ABETO\""}}, "", {"ABETO"}},
        SearchCase{"a typed quote is a value", {{"nombre", "x' OR '1'='1"}}, "", {}},
        SearchCase{"town and type together", {{"localidad", "Sevilla"}, {"tipo", "Mayorista"}}, "", {"BARRILES SUR"}},
        SearchCase{"search within the filter", {{"tipo", "Mayorista"}}, "s", {"BARRILES SUR", "LOS ALBARES"}}),
    [](const ::testing::TestParamInfo<SearchCase>& p) {
        std::string n = p.param.label;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(DistributorScreens, TheFilterFormHandsItsValuesAndClearsThemWhileOpen) {
    DSTBRootView* list = openList();
    ASSERT_TRUE(list);
    list->showPopOverWithFilters();
    pump();
    ASSERT_TRUE(list->popOver() && list->popOver()->isPopoverVisible());
    auto* form = qobject_cast<DSTRBFilter*>(list->popOver()->contentViewController());
    ASSERT_TRUE(form);
    ASSERT_TRUE(shelltest::settleUntil([form] { return form->loaded(); }));
    EXPECT_EQ(form->typeCount(), 3u);
    // Opening the type picker chooses the first type at once.
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(DSTRBFilter::Tipo, 0));
    pump();
    ASSERT_TRUE(form->opened());
    EXPECT_EQ(form->tipo(), std::optional<QString>("Mayorista"));
    EXPECT_EQ(form->picker()->numberOfRowsInComponent(0), 3);
    form->picker()->userSelectRow(2, 0);
    EXPECT_EQ(form->tipo(), std::optional<QString>("Cash"));
    EXPECT_EQ(form->codTipo(), std::optional<QString>("CSH"));
    form->textFieldDidChange(DSTRBFilter::kLocalidadTag, QStringLiteral("Cádiz"));
    shot(QStringLiteral("distributors_filter"));
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(DSTRBFilter::Buscar, 0));
    ASSERT_TRUE(shelltest::settleUntil([list] { return list->loaded(); }));
    EXPECT_FALSE(list->popOver()->isPopoverVisible());
    EXPECT_EQ(shownNames(*list), (QStringList{"CÁDIZ BEBIDAS"}));
    // The next form shows the values; "Limpiar Filtros" brings everything back and the popover stays.
    list->showPopOverWithFilters();
    pump();
    form = qobject_cast<DSTRBFilter*>(list->popOver()->contentViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->localidad(), std::optional<QString>("Cádiz"));
    search(*list, QStringLiteral("zz"));
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(DSTRBFilter::Limpiar, 0));
    ASSERT_TRUE(shelltest::settleUntil([list] { return list->loaded(); }));
    EXPECT_TRUE(list->popOver()->isPopoverVisible());
    EXPECT_FALSE(list->isSearchOn());
    EXPECT_EQ(shownNames(*list).size(), 9);
    EXPECT_FALSE(form->tipo());
}

// The form's types follow a synchronization while the picker is open: a renamed type keeps the user's choice under
// its new name, and a choice whose type went is no longer offered.
TEST_F(DistributorScreens, TheFilterFormsTypesFollowASynchronizationAndTheChoiceFollowsItsType) {
    DSTBRootView* list = openList();
    ASSERT_TRUE(list);
    list->showPopOverWithFilters();
    pump();
    auto* form = qobject_cast<DSTRBFilter*>(list->popOver()->contentViewController());
    ASSERT_TRUE(form);
    ASSERT_TRUE(shelltest::settleUntil([form] { return form->loaded(); }));
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(DSTRBFilter::Tipo, 0));
    pump();
    ASSERT_TRUE(form->picker());
    form->picker()->userSelectRow(2, 0);
    ASSERT_EQ(form->codTipo(), std::optional<QString>("CSH"));

    const auto typeRow = [&](std::int64_t key, const char* code, const char* text) {
        testsupport::deliverRow<SUP_MIRVORESELLER_TYPE_CUST>(mirvo.db, key, [&](SUP_MIRVORESELLER_TYPE_CUST& c) {
            c.setRESELLER_TYPE(code);
            c.setTYPE_DESC(text);
        });
    };
    typeRow(102, "CSH", "Cash y Carry");
    typeRow(103, "AAA", "Almacén");
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(shelltest::settleUntil([form] { return form->typeCount() == 4; }));
    EXPECT_EQ(form->tipo(), std::optional<QString>("Cash y Carry"));
    EXPECT_EQ(form->codTipo(), std::optional<QString>("CSH"));
    ASSERT_TRUE(form->picker());
    EXPECT_EQ(form->picker()->numberOfRowsInComponent(0), 4);
    EXPECT_EQ(form->titleForRow(form->picker(), form->picker()->selectedRowInComponent(0), 0), "Cash y Carry");
    EXPECT_EQ(form->lTipo() ? form->lTipo()->text() : QString(), "Cash y Carry");

    {
        mobile::DeliveredRows rows(mirvo.db, SUP_MIRVORESELLER_TYPE_CUST::metaData());
        rows.remove({mobile::Value(std::int64_t{102})});
        rows.commit();
    }
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(shelltest::settleUntil([form] { return form->typeCount() == 3; }));
    EXPECT_FALSE(form->tipo());
    EXPECT_FALSE(form->codTipo());
    EXPECT_FALSE(form->values().contains(DSTRBFilter::kCodTipo)) << "a search would ask for a type that is gone";
}

TEST_F(DistributorScreens, NotificationsReachTheListEachTimeItIsOnScreen) {
    DSTBRootView* list = openList();
    ASSERT_TRUE(list);
    filter(*list, {{"tipo", "Cash"}});
    ASSERT_EQ(shownNames(*list).size(), 3);
    // Covered and shown again, the list still hears the end of a synchronization, and reads the distributors
    // again under the filter the user set.
    list->viewWillDisappear(false);
    EXPECT_FALSE(list->changeController()->isObserving());
    list->viewWillAppear(false);
    EXPECT_TRUE(list->changeController()->isObserving());
    testsupport::deliverRow<SUP_MIRVORESELLER>(mirvo.db, 90, [](SUP_MIRVORESELLER& r) {
        r.setRESLLER_NUM("D0090");
        r.setNAME(std::string("NUEVO CASH"));
        r.setTYPE(std::string("Cash"));
    });
    shelltest::post(QStringLiteral("ControllerSync"));
    EXPECT_TRUE(shelltest::settleUntil([&] { return shownNames(*list).size() == 4; }));
    EXPECT_TRUE(shownNames(*list).contains(QStringLiteral("NUEVO CASH")));
}

// Typed results stay as they are under a new filter, and are taken again from a list a synchronization read: a
// distributor renamed away from the typed text leaves them.
TEST_F(DistributorScreens, TypedResultsFollowTheListASynchronizationRead) {
    DSTBRootView* list = openList();
    ASSERT_TRUE(list);
    search(*list, QStringLiteral("barr"));
    ASSERT_EQ(shownNames(*list), QStringList{"BARRILES SUR"});
    filter(*list, {{"tipo", "Minorista"}});
    EXPECT_EQ(shownNames(*list), QStringList{"BARRILES SUR"});
    filter(*list, {{"tipo", "Mayorista"}});
    testsupport::deliverRow<SUP_MIRVORESELLER>(mirvo.db, keys["D0006"], [](SUP_MIRVORESELLER& r) {
        r.setRESLLER_NUM("D0006");
        r.setNAME(std::string("SUR RENOMBRADO"));
        r.setTYPE(std::string("Mayorista"));
    });
    shelltest::post(QStringLiteral("ControllerSync"));
    EXPECT_TRUE(shelltest::settleUntil([&] { return shownNames(*list).isEmpty(); }))
        << shownNames(*list).join(", ").toStdString();
}

TEST_F(DistributorScreens, ADistributorsHeaderMenuAndLogisticData) {
    DSTBRootView* list = openList();
    ASSERT_TRUE(list);
    search(*list, QStringLiteral("barr"));
    list->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    pump();
    auto* shell = qobject_cast<DSTRBDetail*>(detailColumn()->topViewController());
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->distKey(), std::optional<QString>("D0006"));
    EXPECT_EQ(shell->title(), DSTRBDetail::kDistTitle);
    ASSERT_TRUE(shelltest::waitUntil([&] { return shell->loaded(); }));
    // Two store addresses and two managers: 500 + 4 x 50.
    EXPECT_EQ(shell->heightForRowAtIndexPath(shell->tableView(), kit::IndexPath::forRow(0, 1)), 700);
    DSTRBDHeader* header = shell->header();
    ASSERT_TRUE(header);
    ASSERT_EQ(header->sectionKinds().size(), 4u);
    auto texts = [&](int s, int r) { return header->rowTexts(kit::IndexPath::forRow(r, s)); };
    EXPECT_EQ(texts(0, 1), (std::pair<QString, QString>{"Código", "D0006"}));
    EXPECT_EQ(texts(1, 0), (std::pair<QString, QString>{"Dirección Principal", "CL Betis"}));
    EXPECT_EQ(texts(2, 0), (std::pair<QString, QString>{"Lucía Ortega", "ZI1"}));
    EXPECT_EQ(texts(2, 1), (std::pair<QString, QString>{"N/A", ""}));
    EXPECT_EQ(texts(3, 1), (std::pair<QString, QString>{"Dirección nave", "AV Polígono Store 2"}));
    ASSERT_TRUE(header->resellerMail());
    EXPECT_EQ(header->resellerMail()->text(), "pedidos@ejemplo.es");
    // The menu lies below a header this tall: scrolled into view.
    shell->tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, 2), kit::TableViewScrollPosition::Bottom, false);
    pump();
    DSTRBDAgrup* menu = shell->agrup();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->tableView()->numberOfSections(), 6);
    EXPECT_EQ(menu->tableView()->numberOfRowsInSection(1), 1);  // no "Historial" in the detail column
    shot(QStringLiteral("distributors_detail"));

    // "Datos Logísticos": the panel in the detail column, the distributor's menu copy over the list.
    menu->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    pump();
    auto* logic = qobject_cast<DSTRBLogic*>(detailColumn()->topViewController());
    ASSERT_TRUE(logic);
    ASSERT_TRUE(shelltest::settleUntil([logic] { return logic->loaded(); }));
    EXPECT_EQ(logic->title(), DSTRBLogic::kTitle);
    ASSERT_EQ(logic->tableView()->numberOfSections(), 2);
    EXPECT_EQ(logic->tableView()->numberOfRowsInSection(0), 1);  // "SubConcesionarios": the "ZDISSC" row
    EXPECT_EQ(logic->tableView()->numberOfRowsInSection(1), 2);  // "SubDistribuidores": the two "ZDISSD" rows
    EXPECT_EQ(logic->rowsIn(0).at(0)->NAME(), std::optional<std::string>("LOS ALBARES"));
    auto* copy = qobject_cast<DSTRBDetail*>(menuColumn()->topViewController());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isRoot());
    EXPECT_EQ(ZSettingController::navViewControllers().last().kind, QStringLiteral("DSTRBLogic"));
    shot(QStringLiteral("distributors_logistic"));

    // A menu copy opened from "Actividades" shows "Historial" under it, right-aligned; the detail column's never.
    DSTRBDAgrup copyMenu;
    copyMenu.setIsRoot(true);
    copyMenu.setSelectedPath(kit::IndexPath::forRow(0, 1));
    copyMenu.loadViewIfNeeded();
    copyMenu.tableView()->reloadData();
    EXPECT_EQ(copyMenu.tableView()->numberOfRowsInSection(1), 2);
    EXPECT_EQ(DSTRBDAgrup::titleFor(kit::IndexPath::forRow(1, 1)), QStringLiteral("Historial"));
    std::unique_ptr<kit::TableViewCell> historial(
        copyMenu.cellForRowAtIndexPath(copyMenu.tableView(), kit::IndexPath::forRow(1, 1)));
    EXPECT_EQ(historial->textLabel()->alignment() & Qt::AlignRight, Qt::AlignRight);

    // "Actividades" from the detail column: the distributor's activities with the distributor role.
    detailColumn()->popToViewController(shell, false);
    pump();
    shell->navigateSelectedPath(kit::IndexPath::forRow(0, 1));
    pump();
    EXPECT_TRUE(detailColumn()->topViewController()->inherits("PVActivities"));
    shot(QStringLiteral("distributors_activities"));
    EXPECT_EQ(DSTRBDAgrup::titleFor(kit::IndexPath::forRow(1, 1)), QStringLiteral("Historial"));
}

// A distributor a synchronization takes off the device: its shell says so, the tab open over it goes and no menu
// is left to open what is gone; a distributor still there keeps its shell and tab through the run.
TEST_F(DistributorScreens, ADistributorTheRunRemovedSaysSoAndItsTabGoes) {
    DSTBRootView* list = openList();
    ASSERT_TRUE(list);
    for (const auto& [number, removed] : {std::pair{"D0007", false}, {"D0006", true}}) {
        SCOPED_TRACE(number);
        const auto path = pathOf(*list, number);
        ASSERT_TRUE(path);
        list->tableView()->tapRowAtIndexPath(*path);
        pump();
        auto* shell = qobject_cast<DSTRBDetail*>(detailColumn()->topViewController());
        ASSERT_TRUE(shell);
        ASSERT_TRUE(shelltest::waitUntil([&] { return shell->loaded() && shell->agrup(); }));
        shell->agrup()->tableView()->tapRowAtIndexPath(DSTRBDAgrup::pathOf(DSTRBDAgrup::DatosLogisticos));
        pump();
        QPointer<kit::ViewController> tab = detailColumn()->topViewController();
        ASSERT_TRUE(qobject_cast<DSTRBLogic*>(tab));
        if (removed) {
            mobile::DeliveredRows rows(mirvo.db, SUP_MIRVORESELLER::metaData());
            rows.remove({mobile::Value(keys[number])});
            rows.commit();
        }
        shelltest::post(CallBackNotifications::kFinSincronizacion);
        if (removed) shelltest::settleUntil([] { return !kit::AlertTestHook::visibleAlerts().isEmpty(); });
        shelltest::settle();
        if (!removed) {
            EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
            EXPECT_EQ(detailColumn()->topViewController(), tab.data());
            EXPECT_EQ(shell->distKey(), std::optional<QString>(number));
            detailColumn()->popViewController(false);
            pump();
            continue;
        }
        ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
        EXPECT_EQ(kit::AlertTestHook::topAlert().message(), DSTRBDetail::kRetirado);
        kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
        EXPECT_FALSE(detailColumn()->viewControllers().contains(tab.data())) << "the tab of a distributor that is gone stays";
        EXPECT_FALSE(shell->distKey());
        EXPECT_EQ(shell->numberOfSections(shell->tableView()), 0);
        EXPECT_FALSE(pathOf(*list, number)) << "the list still offers the distributor";
    }
}

TEST_F(DistributorScreens, TheEmailIsSavedOnlyWhenValidAndChanged) {
    struct Case {
        const char* typed;
        bool alert;
        bool saved;
    };
    const Case cases[] = {{"pedidos@ejemplo.es", false, false},  // unchanged
                          {"sin arroba", true, false},
                          {"ventas@ejemplo1", true, false},
                          {"ventas@ejemploXes", true, false},  // the dot is a dot
                          {"ventas@barriles.es", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DSTRBDetail* shell = nullptr;
        kit::TextField* field = openEmailField(shell);
        ASSERT_TRUE(field);
        field->becomeFirstResponder();
        field->replaceCharacters(kit::TextRange{0, static_cast<int>(field->text().size())}, QString::fromUtf8(c.typed));
        field->resignFirstResponder();
        pump();
        EXPECT_EQ(kit::AlertTestHook::visibleAlerts().size(), c.alert ? 1 : 0);
        for (const kit::AlertView& a : kit::AlertTestHook::visibleAlerts()) {
            EXPECT_EQ(a.message(), DSTRBDHeader::kEmailInvalido);
            kit::AlertTestHook::tap(a, 0);
        }
        detailColumn()->popViewController(false);
        pump();
        ASSERT_TRUE(foundation::waitForBackgroundThreads(std::chrono::seconds(10)));
        auto dist = SUP_MIRVORESELLER::findByPrimaryKey("D0006");
        EXPECT_EQ(dist->pending(), c.saved);
        EXPECT_EQ(dist->EMAIL().value_or(""), c.saved ? c.typed : "pedidos@ejemplo.es");
    }
}

// An e-mail save the database refuses is told once by name, and the typed address is not lost: left for the comment,
// the header keeps it in its field; left altogether, the detail opened again shows it as the user's edit. Either way
// the next leaving saves it, and once saved the detail opens on the stored address with nothing more to save.
TEST_F(DistributorScreens, ARefusedEmailIsToldOnceAndSavedAtTheNextLeaving) {
    const auto stored = [] { return SUP_MIRVORESELLER::findByPrimaryKey("D0006")->EMAIL().value_or(""); };
    struct Case {
        const char* name;
        bool headerStays;  // left for the comment, on top of the detail; else the detail is left
    };
    for (const Case c : {Case{"left for the comment", true}, Case{"the detail left", false}}) {
        SCOPED_TRACE(c.name);
        SUP_MIRVORESELLER::findByPrimaryKey("D0006")->cancelPending();
        ASSERT_EQ(stored(), "pedidos@ejemplo.es");
        DSTRBDetail* shell = nullptr;
        QPointer<kit::TextField> field = openEmailField(shell);
        ASSERT_TRUE(field);
        {
            testsupport::RefusedWrites refused(*mirvo.db, {SUP_MIRVORESELLER::metaData().table()});
            field->becomeFirstResponder();
            field->replaceCharacters(kit::TextRange{0, static_cast<int>(field->text().size())},
                                     QStringLiteral("ventas@barriles.es"));
            field->resignFirstResponder();
            pump();
            if (c.headerStays)
                detailColumn()->pushViewController(new DSTRBComment(kit::TableViewStyle::Grouped, QStringLiteral("D0006")),
                                                   false);
            else
                detailColumn()->popViewController(false);
            pump();
            PointOfSaleWrites::awaitQueued();
            pump();
            const auto alerts = kit::AlertTestHook::visibleAlerts();
            ASSERT_EQ(alerts.size(), 1);
            EXPECT_EQ(alerts.first().message(), DSTRBDHeader::kEmailBloqueado);
            kit::AlertTestHook::tap(alerts.first(), 0);
            EXPECT_EQ(stored(), "pedidos@ejemplo.es");
        }
        if (c.headerStays)
            detailColumn()->popViewController(false);
        else
            field = openEmailField(shell);
        pump();
        ASSERT_TRUE(shell->header() && shell->header()->resellerMail());
        EXPECT_EQ(shell->header()->resellerMail()->text(), QStringLiteral("ventas@barriles.es")) << "the typed address went";
        detailColumn()->popViewController(false);
        pump();
        PointOfSaleWrites::awaitQueued();
        pump();
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
        EXPECT_EQ(stored(), "ventas@barriles.es");
        EXPECT_TRUE(SUP_MIRVORESELLER::findByPrimaryKey("D0006")->pending());
        expectOpensOn(QStringLiteral("ventas@barriles.es"));
    }
}

// The detail rebuilds its header while the old one's save is on its way, and the save lands (taking the kept draft)
// before the new header is made, as on a busy machine: the new header shows the address being saved, not the one
// read before it, and once the save has landed nothing more is saved for it.
TEST_F(DistributorScreens, AHeaderRebuiltAsItsSaveLandsShowsTheAddressSaved) {
    DSTRBDetail* shell = nullptr;
    QPointer<kit::TextField> field = openEmailField(shell);
    ASSERT_TRUE(field);
    field->becomeFirstResponder();
    field->replaceCharacters(kit::TextRange{0, static_cast<int>(field->text().size())}, QStringLiteral("ventas@barriles.es"));
    field->resignFirstResponder();
    pump();
    shell->header()->saveEmailIfEdited();
    // The save ends off the main thread; what it tells the header waits for the main thread's next turn.
    ASSERT_TRUE(foundation::waitForBackgroundThreads(std::chrono::seconds(10)));
    shell->tableView()->reloadData();
    ASSERT_TRUE(shell->header() && shell->header()->resellerMail());
    EXPECT_EQ(shell->header()->resellerMail()->text(), QStringLiteral("ventas@barriles.es"));
    pump();
    ASSERT_TRUE(foundation::waitForBackgroundThreads(std::chrono::seconds(10)));
    pump();
    EXPECT_EQ(SUP_MIRVORESELLER::findByPrimaryKey("D0006")->EMAIL().value_or(""), "ventas@barriles.es");
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
    detailColumn()->popViewController(false);
    pump();
    PointOfSaleWrites::awaitQueued();
    pump();
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
    expectOpensOn(QStringLiteral("ventas@barriles.es"));
}

// A synchronization ends while the user is typing the e-mail: the field is not rebuilt, what is typed stays and
// nothing is saved or sent on its behalf; an address the run changed is told, and on leaving the field an untouched
// one takes it while a typed one is saved over it.
TEST_F(DistributorScreens, AnEmailBeingTypedKeepsItsTextThroughASynchronization) {
    struct Case {
        const char* name;
        const char* typed;     // nothing: the field is only looked into
        const char* atServer;  // what the run brings, or nothing
        const char* stored;    // once the detail has gone
        bool pending;
    };
    const Case cases[] = {
        {"half typed, nothing changed", "ventas@barriles.es", nullptr, "ventas@barriles.es", true},
        {"typed over a changed address", "ventas@barriles.es", "compras@ejemplo.es", "ventas@barriles.es", true},
        {"looked into, the address changed", nullptr, "compras@ejemplo.es", "compras@ejemplo.es", false},
    };
    // The distributor's address as a download delivers it.
    const auto serverEmail = [this](const char* email) {
        auto d = SUP_MIRVORESELLER::findByPrimaryKey("D0006");
        ASSERT_TRUE(d);
        d->setEMAIL(std::string(email));
        mobile::DeliveredRows rows(mirvo.db, SUP_MIRVORESELLER::metaData());
        rows.upsert(*d);
        rows.commit();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serverEmail("pedidos@ejemplo.es");
        DSTRBDetail* shell = nullptr;
        QPointer<kit::TextField> field = openEmailField(shell);
        ASSERT_TRUE(field);
        field->becomeFirstResponder();
        if (c.typed)
            field->replaceCharacters(kit::TextRange{0, static_cast<int>(field->text().size())}, QString::fromUtf8(c.typed));
        const QString typed = field->text();
        if (c.atServer) serverEmail(c.atServer);
        shelltest::post(CallBackNotifications::kFinSincronizacion);
        shelltest::settle();
        ASSERT_TRUE(field) << "the field being typed was rebuilt";
        EXPECT_TRUE(field->isEditing());
        EXPECT_EQ(field->text(), typed);
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
        ASSERT_TRUE(foundation::waitForBackgroundThreads(std::chrono::seconds(10)));
        EXPECT_FALSE(SUP_MIRVORESELLER::findByPrimaryKey("D0006")->pending()) << "saved while being typed";
        EXPECT_EQ(ReadField::of(field.data())->notice().isEmpty(), !c.atServer);
        field->resignFirstResponder();
        pump();
        detailColumn()->popViewController(false);
        pump();
        ASSERT_TRUE(foundation::waitForBackgroundThreads(std::chrono::seconds(10)));
        auto dist = SUP_MIRVORESELLER::findByPrimaryKey("D0006");
        EXPECT_EQ(dist->pending(), c.pending);
        EXPECT_EQ(dist->EMAIL().value_or(""), c.stored);
        if (dist->pending()) dist->cancelPending();
    }
}

TEST_F(DistributorScreens, TheCommentIsShownInIndicatorOrderAndSavedWhole) {
    struct Case {
        const char* number;
        const char* shown;
        bool emailFirst;
        std::size_t deletes;
        bool create;
    };
    const Case cases[] = {{"D0006", "a b c", false, 2, false}, {"D0007", "", false, 0, true}, {"D0001", "", true, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + (c.emailFirst ? " after an e-mail change" : ""));
        if (c.emailFirst) {
            // A fresh comment shown again, then a pending e-mail change of the distributor's own.
            auto d = SUP_MIRVORESELLER::findByPrimaryKey(c.number);
            d->setEMAIL(std::string("otro@ejemplo.es"));
            d->RESELLER_UPDATE_EMAIL();
        }
        auto* panel = new DSTRBComment(kit::TableViewStyle::Grouped, QString::fromLatin1(c.number));
        detailColumn()->pushViewController(panel, false);
        ASSERT_TRUE(shelltest::settleUntil([panel] { return panel->loaded(); }));
        ASSERT_TRUE(panel->textView());
        if (*c.shown) {
            EXPECT_EQ(panel->textView()->text(), QString::fromUtf8(c.shown));
        }
        shot(QStringLiteral("distributors_comment"));
        const QString edited = QStringLiteral("Reparto los martes");
        panel->textView()->replaceCharacters(kit::TextRange{0, static_cast<int>(panel->textView()->text().size())}, edited);
        detailColumn()->popViewController(false);
        // The save runs on the write lane once the panel has gone.
        PointOfSaleWrites::awaitQueued();
        pump();
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
        auto lines = SUP_MIRVORESELLER_COMMENTS::findBy_BP_NUMBER(c.number);
        std::size_t deleted = 0;
        std::optional<std::string> written;
        for (const auto& l : lines) {
            if (l->pending() && l->pendingChange() == u'D') ++deleted;
            if (auto u = l->UPDATE_RESELLER_COMMENTIM_TEXT()) written = u;
            if (auto u = l->UPSERT_RESELLER_COMMENTIM_TEXT(); u && c.create) written = u;
        }
        if (!c.emailFirst) {
            EXPECT_EQ(deleted, c.deletes);
        }
        EXPECT_EQ(written, std::optional<std::string>(edited.toStdString()));
        auto dist = SUP_MIRVORESELLER::findByPrimaryKey(c.number);
        EXPECT_TRUE(dist->pending());
        EXPECT_TRUE(dist->isSubmitted());
        // Shown again, the panel reads the pending text.
        auto* again = new DSTRBComment(kit::TableViewStyle::Grouped, QString::fromLatin1(c.number));
        detailColumn()->pushViewController(again, false);
        ASSERT_TRUE(shelltest::settleUntil([again] { return again->loaded(); }));
        EXPECT_TRUE(again->textView()->text().startsWith(edited)) << again->textView()->text().toStdString();
        // Edited once more: an updated line takes the text again (its queued deletions left as they are); a line
        // created here is locked until the back end has replayed it, so the edit is kept for the next try.
        again->textView()->replaceCharacters(kit::TextRange{0, static_cast<int>(again->textView()->text().size())},
                                             QStringLiteral("Reparto los jueves"));
        detailColumn()->popViewController(false);
        PointOfSaleWrites::awaitQueued();
        pump();  // the refusal lands, and the column releases the panel it popped
        const auto alerts = kit::AlertTestHook::visibleAlerts();
        EXPECT_EQ(alerts.size(), c.create ? 1 : 0);
        for (const kit::AlertView& a : alerts) {
            EXPECT_EQ(a.message(), DSTRBComment::kBlockedKept);
            kit::AlertTestHook::tap(a, 0);
        }
    }
}

TEST_F(DistributorScreens, DashboardsCoverTheDistributorAndLeaveByTheirTabsAndTheHistory) {
    DSTBRootView* list = openList();
    ASSERT_TRUE(list);
    DSTRBDetail* shell = choose(*list, "D0006");
    ASSERT_TRUE(shell);
    const int entries = static_cast<int>(ZSettingController::navViewControllers().size());

    // "Cuenta de Resultados": over the split view, the shell its owner and the history list's delegate.
    shell->navigateSelectedPath(DSTRBDAgrup::pathOf(DSTRBDAgrup::CuentaResultados));
    pump();
    auto* profit = qobject_cast<DISTCuentaResultadoViewController*>(CuadroMandoOwner::presented(shell));
    ASSERT_TRUE(profit);
    EXPECT_EQ(profit->coddistrib(), QStringLiteral("D0006"));
    EXPECT_TRUE(shell->cuadroMando());
    EXPECT_EQ(ZSettingController::statusNav(), std::optional<QString>(DSTRBDetail::kMando));
    EXPECT_EQ(AppServices::shared().navViewController()->delegate(), static_cast<ZNavViewControllerDelegate*>(shell));
    EXPECT_EQ(static_cast<int>(ZSettingController::navViewControllers().size()), entries + 1);
    // Leaving the list meanwhile changes nothing in the detail column.
    list->doActionForUIInterfaceOrientation(kit::InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(detailColumn()->topViewController(), shell);
    shot(QStringLiteral("distributors_profit_and_loss"));

    // Its comment tab: the dashboard goes and the comment opens as from the menu.
    shell->distComment();
    pump();
    EXPECT_FALSE(CuadroMandoOwner::presented(shell));
    EXPECT_TRUE(qobject_cast<DSTRBComment*>(detailColumn()->topViewController()));
    EXPECT_FALSE(shell->cuadroMando());

    // "Informe Compras Distribuidor", then history entry 1 over it: the dashboard closes, only the status resets.
    detailColumn()->popToViewController(shell, false);
    pump();
    shell->navigateSelectedPath(DSTRBDAgrup::pathOf(DSTRBDAgrup::InformeCompras));
    pump();
    ASSERT_TRUE(qobject_cast<DISTAgrupacionMarcaViewController*>(CuadroMandoOwner::presented(shell)));
    shot(QStringLiteral("distributors_purchases"));
    shell->navigateToIndex(1);
    pump();
    EXPECT_FALSE(CuadroMandoOwner::presented(shell));
    EXPECT_EQ(ZSettingController::statusNav(), std::optional<QString>(DSTRBDetail::kNoMando));
    EXPECT_EQ(detailColumn()->topViewController(), shell);
}

// A dashboard the application did not install opens nothing: the distributor stays uncovered, its history as it was.
TEST_F(DistributorScreens, ADashboardNotInstalledLeavesTheDistributorUncovered) {
    DSTBRootView* list = openList();
    ASSERT_TRUE(list);
    DSTRBDetail* shell = choose(*list, "D0006");
    ASSERT_TRUE(shell);
    ShellScreens::shared().distributorProfitAndLoss = nullptr;
    ShellScreens::shared().distributorPurchases = nullptr;
    const int entries = static_cast<int>(ZSettingController::navViewControllers().size());
    for (DSTRBDAgrup::Section section : {DSTRBDAgrup::CuentaResultados, DSTRBDAgrup::InformeCompras}) {
        SCOPED_TRACE(section);
        shell->navigateSelectedPath(DSTRBDAgrup::pathOf(section));
        pump();
        EXPECT_FALSE(CuadroMandoOwner::presented(shell));
        EXPECT_FALSE(shell->cuadroMando());
        EXPECT_EQ(static_cast<int>(ZSettingController::navViewControllers().size()), entries);
        EXPECT_EQ(detailColumn()->topViewController(), shell);
    }
}

TEST_F(DistributorScreens, TheVisitHistoryPageGoesToTheServletOverHttpsOutsideTheHistory) {
    defaults().deviceSettings().setValue(QStringLiteral("supservername"), QStringLiteral("srv.example.com"));
    QString url, partner;
    int tipo = 0;
    ShellScreens::shared().webPageWithRequest = [&](const WebPageScreenRequest& request) -> kit::ViewController* {
        url = request.url;
        tipo = request.tipo;
        partner = request.pdv.value_or(QString());
        return new kit::ViewController;
    };
    DSTBRootView* list = openList();
    ASSERT_TRUE(list);
    DSTRBDetail* shell = choose(*list, "D0006");
    ASSERT_TRUE(shell);
    // The menu copy over the list is the one that offers "Historial".
    shell->navigateSelectedPath(DSTRBDAgrup::pathOf(DSTRBDAgrup::Comentario));
    pump();
    auto* copy = qobject_cast<DSTRBDetail*>(menuColumn()->topViewController());
    ASSERT_TRUE(copy);
    const int entries = static_cast<int>(ZSettingController::navViewControllers().size());
    copy->navigateSelectedPath({DSTRBDAgrup::pathOf(DSTRBDAgrup::Actividades).section, 1});
    pump();
    EXPECT_EQ(url, QStringLiteral("https://srv.example.com/rozeduzura/ldap/Ldap_servlet"));
    EXPECT_EQ(tipo, 3);
    EXPECT_EQ(partner, QStringLiteral("D0006"));
    EXPECT_TRUE(CuadroMandoOwner::presented(copy));
    EXPECT_EQ(static_cast<int>(ZSettingController::navViewControllers().size()), entries);
    CuadroMandoOwner::dismissCovering(copy, false);
    pump();
    // The comment under the page is still there, and so is the copy.
    EXPECT_TRUE(qobject_cast<DSTRBComment*>(detailColumn()->topViewController()));
    EXPECT_EQ(menuColumn()->topViewController(), copy);
}

TEST_F(DistributorScreens, HeaderSectionsAndHeightsFollowTheDistributorsRows) {
    struct Case {
        const char* number;
        std::size_t sections;
        int height;
    };
    // Managers and stores; neither; a number no distributor has.
    for (const Case& c : {Case{"D0006", 4, 700}, Case{"D0001", 2, 500}, Case{"X9999", 2, 500}}) {
        SCOPED_TRACE(c.number);
        auto* shell = new DSTRBDetail(false, QString::fromLatin1(c.number));
        detailColumn()->pushViewController(shell, false);
        pump();
        ASSERT_TRUE(shelltest::waitUntil([&] { return shell->loaded(); }));
        ASSERT_TRUE(shell->header());
        EXPECT_EQ(shell->header()->sectionKinds().size(), c.sections);
        EXPECT_EQ(shell->heightForRowAtIndexPath(shell->tableView(), kit::IndexPath::forRow(0, 1)), c.height);
        detailColumn()->popViewController(false);
        pump();
    }
    // Without a key the shell shows nothing, and a missing key leaves it so.
    DSTRBDetail empty(false, std::nullopt);
    empty.loadViewIfNeeded();
    empty.addDataToDetail(std::nullopt);
    EXPECT_EQ(empty.tableView()->numberOfSections(), 0);
}

TEST_F(DistributorScreens, LeavingTheListInLandscapeTakesTheDistributorAway) {
    for (const bool fromActivity : {false, true}) {
        SCOPED_TRACE(fromActivity ? "opened from an activity" : "opened from the menu");
        if (fromActivity) {
            ZActivityRef activity;
            activity.id = QStringLiteral("A1");
            menu()->selectedNavigateToPDV(QStringLiteral("D0006"), QStringLiteral("D"), activity);
            pump();
        } else {
            openList();
        }
        auto* list = qobject_cast<DSTBRootView*>(menuColumn()->topViewController());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->fromBackDetail(), fromActivity);
        if (!fromActivity) {
            ASSERT_TRUE(choose(*list, "D0006"));
        }
        ASSERT_EQ(detailColumn()->viewControllers().size(), 2);
        menuColumn()->popViewController(false);  // "Atrás"
        pump();
        EXPECT_EQ(detailColumn()->viewControllers().size(), 1);
        EXPECT_EQ(menuColumn()->viewControllers().size(), 1);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
