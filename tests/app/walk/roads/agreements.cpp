// The special agreements' walks: an agreement's card.
#include "../WalkFixture.h"

#include "app/agreements/PDVAAEEController.h"
#include "app/agreements/PDVAAEEGeneralInformation.h"
#include "app/agreements/PDVAAEEHeaderController.h"
#include "app/agreements/PDVAAEEImportes.h"
#include "app/agreements/PDVAAEERentabilidad.h"
#include "app/common/ZUIButton.h"
#include "app/commterms/ZCommTermsMain.h"

namespace walk {

namespace {

// Where the controls of this area's screens lead.
constexpr Road kAgreementsRoads[] = {
    // The titled buttons of a screen, by its class, wherever the walk first meets it. A button that acts on the data
    // where it stands is not tapped.
    {"*", "*", "*", "PDVAAEEController/button:Información General", "Información General", kActsInPlace, Rows::No},
    {"*", "*", "*", "PDVAAEEController/button:Importes", "Importes", kActsInPlace, Rows::No},
    {"*", "*", "*", "PDVAAEEController/button:Rentabilidad", "Rentabilidad", kActsInPlace, Rows::No},
    {"*", "*", "*", "PDVAAEEController/button:Condiciones", "Condiciones", "PDVAAEEDetails", Rows::No},

    // The agreements dashboard lists the live agreements or the past ones: the walk of its card keeps the live ones.
    {"*", "*", "*", "PDVAAEEController/segment:Vivos", "Vivos", kActsInPlace, Rows::No},
    {"*", "*", "*", "PDVAAEEController/segment:Históricos", "Históricos", kActsInPlace, Rows::No},

    // An agreement card's data area and the map's kinds: each turns the part it names in place.
    {"*", "*", "*", "PDVAAEEController/segment:Garantías", "Garantías", kShowsInPlace, Rows::No},
    {"*", "*", "*", "PDVAAEEController/segment:Rentabilidad", "Rentabilidad", kShowsInPlace, Rows::No},
    {"*", "*", "*", "PDVAAEEController/segment:PdVs Asoc.", "PdVs Asoc.", kShowsInPlace, Rows::No},
};
const RoadTable agreementsRoadTable("agreements", kAgreementsRoads);

}  // namespace

void NavigationWalkTest::walkAgreementCard() {
    const Road* row = roadOf(pdvRoad(kit::IndexPath{3, 0}));
    const bool fromHome = row && row->kind && std::string_view(row->kind) == "ZCommTermsMain";
    const QString path = fromHome ? QStringLiteral("terms:0") : pdvRoad(kit::IndexPath{3, 0});
    SCOPED_TRACE(path.toStdString());
    ensureMaster();
    tapPdvEntry(kit::IndexPath{3, 0}, std::nullopt);
    NavigationWalk::settle();
    if (fromHome) {
        auto* home = qobject_cast<ZCommTermsMain*>(shell->splitViewController()->presentedViewController());
        ASSERT_NE(home, nullptr);
        press(home->detalleAAEE());
        NavigationWalk::settle();
    }
    auto* dashboard = qobject_cast<PDVAAEEController*>(shell->splitViewController()->presentedViewController());
    ASSERT_NE(dashboard, nullptr) << NavigationWalk::kindOf(shell->splitViewController()->presentedViewController());
    ASSERT_TRUE(
        shelltest::waitUntil([dashboard] { return !dashboard->headers().empty() && dashboard->headers().front(); }, kAnswerWait));
    PDVAAEEHeaderController* card = dashboard->headers().front();
    const struct {
        ZUIButton* button;
        std::function<AgreementTab*()> page;
    } pages[] = {
        {card->impButton(), [card] { return static_cast<AgreementTab*>(card->importesController()); }},
        {card->rentButton(), [card] { return static_cast<AgreementTab*>(card->rentabilidadController()); }},
        {card->infButton(), [card] { return static_cast<AgreementTab*>(card->generalInformationController()); }},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.button->titleForState(kit::ControlState::Normal).toStdString());
        press(p.button);
        NavigationWalk::settle();
        EXPECT_NE(p.page(), nullptr);
        EXPECT_EQ(card->currentView(), p.page());
        noteClassesOnScreen();
        EXPECT_EQ(shell->splitViewController()->presentedViewController(), dashboard);
    }
    step(path + QStringLiteral("/card:3"), titleOf(card->detButton()), [card] { press(card->detButton()); });
    dashboard->closeModal(false);
    NavigationWalk::settle();
}

}  // namespace walk
