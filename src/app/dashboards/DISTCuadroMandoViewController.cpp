/*
 * Builds the strip of five image buttons from one constant table and turns a tap on one of them
 * into a departure from the dashboard. The table holds each tab's place, images and way of
 * leaving; addChrome() makes the buttons from it and navigate() looks the chosen tab up in it
 * again. The owner is not called directly: its callback is handed to leaveFor() together with the
 * row's animation and chain settings.
 */
#include "app/dashboards/DISTCuadroMandoViewController.h"

#include "app/dashboards/DashboardImages.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "kit/controls/Control.h"

// The tags are not the row indexes: they run 0, 2, 3, 5, 6, so CR stands at index 2 with tag 3. A
// sixth row would also need a larger buttons_, which is filled by row index.
const std::array<DISTCuadroMandoViewController::TabLayout, 5>& DISTCuadroMandoViewController::tabs() {
    // The first tab stands 22 points left of the place it was drawn for: there its right end lay under the second.
    static const std::array<TabLayout, 5> kTabs{{
        {Tab::DatosLogis, 0, QRect(62, 670, 202, 50), "B_Datos_Logisticos_JOQ.png", "B_Datos_Logisticos_Upon_JOQ.png", true,
         false},
        {Tab::Activities, 2, QRect(274, 670, 160, 51), "B_Actividades_JOQ.png", "B_Actividades_Upon_JOQ.png", true, false},
        {Tab::CR, 3, QRect(444, 670, 160, 51), "B_Cuenta_de_Resultado_JOQ.png", "B_Cuenta_de_Resultado_Upon_JOQ.png", false,
         true},
        {Tab::IC, 5, QRect(614, 670, 180, 51), "B_Informe_Venta_Dist_JOQ.png", "B_Informe_Venta_Dist_Upon_JOQ.png", false, true},
        {Tab::Comment, 6, QRect(804, 670, 160, 51), "B_Comentario_JOQ.png", "B_Comentario_Upon_JOQ.png", false, false},
    }};
    return kTabs;
}

DISTCuadroMandoViewController::DISTCuadroMandoViewController(QObject* parent) : CuadroMandoViewController(parent) {}

void DISTCuadroMandoViewController::addChrome() {
    for (size_t i = 0; i < tabs().size(); ++i) {
        const TabLayout& layout = tabs()[i];
        auto* button = new kit::Button(kit::Button::Type::Custom, view());
        button->setGeometry(layout.frame);
        kit::setTag(button, layout.tag);
        button->setImage(DashboardImages::named(QString::fromLatin1(layout.normalImage)));
        button->setImage(DashboardImages::named(QString::fromLatin1(layout.highlightedImage)), kit::ControlState::Highlighted);
        const Tab tab = layout.tab;
        button->addTarget([this, tab](kit::Control*) { navigate(tab); }, kit::ControlEvent::TouchUpInside);
        button->show();
        // Kept at the index of its table row, which is how tabButton() finds it again.
        buttons_[i] = button;
    }
}

// Asks for the view first, because buttons_ holds nothing until addChrome() has run.
kit::Button* DISTCuadroMandoViewController::tabButton(Tab tab) {
    loadViewIfNeeded();
    for (size_t i = 0; i < tabs().size(); ++i)
        if (tabs()[i].tab == tab) return buttons_[i];
    return nullptr;
}

void DISTCuadroMandoViewController::navigate(Tab tab) {
    for (const TabLayout& layout : tabs()) {
        if (layout.tab != tab) continue;
        // The owner is held weakly: a detail that went meanwhile receives nothing.
        kit::Weak<CuadroDeMandoDISTDelegate> owner = delegateDist();
        // The chain flag needs both the row and the screen to want it: CR gives leaveFor(false,
        // true) from the profit-and-loss dashboard but leaveFor(false, false) from the purchases
        // one, whose usesChainFlag() is false. The callback captures only the owner and the tab,
        // so it does not touch this controller when it runs.
        leaveFor(layout.animated, layout.chain && usesChainFlag(), [owner, tab] {
            CuadroDeMandoDISTDelegate* d = owner.get();
            if (!d) return;
            switch (tab) {
                case Tab::DatosLogis:
                    d->distDatosLogis();
                    break;
                case Tab::Activities:
                    d->distActiv();
                    break;
                case Tab::CR:
                    d->distCR();
                    break;
                case Tab::IC:
                    d->distIC();
                    break;
                case Tab::Comment:
                    d->distComment();
                    break;
            }
        });
        return;
    }
}

void DISTCuadroMandoViewController::navigateDatosLogis() { navigate(Tab::DatosLogis); }
void DISTCuadroMandoViewController::navigateActivities() { navigate(Tab::Activities); }
void DISTCuadroMandoViewController::navigateCR() { navigate(Tab::CR); }
void DISTCuadroMandoViewController::navigateIC() { navigate(Tab::IC); }
void DISTCuadroMandoViewController::navigateComment() { navigate(Tab::Comment); }
