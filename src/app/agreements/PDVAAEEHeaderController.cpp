/*
 * Runs a row of four buttons above a data area that holds one tab at a time. Loading the view
 * creates the general tab at once; tab() makes the other two on first use and then keeps them. The
 * first three buttons go through show(), which swaps the views and records the current tab and its
 * position. The fourth opens the conditions as a sheet and leaves the tab as it is.
 */
#include "app/agreements/PDVAAEEHeaderController.h"

#include "app/agreements/AgreementTexts.h"
#include "app/agreements/PDVAAEEDetails.h"
#include "app/agreements/PDVAAEEGeneralInformation.h"
#include "app/agreements/PDVAAEEImportes.h"
#include "app/agreements/PDVAAEERentabilidad.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "kit/controller/ViewTransition.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"

PDVAAEEHeaderController::PDVAAEEHeaderController(QObject* parent) : kit::ViewController(parent) {}

void PDVAAEEHeaderController::loadView() {
    auto* v = new QWidget;
    v->resize(430, 600);
    kit::LayerStyle::of(v)->setBackgroundColor(QColor(255, 255, 255, 200));
    kit::LayerStyle::of(v)->setCornerRadius(8);
    const QString titles[] = {agreements::texts::kTabInformacion, agreements::texts::kTabImportes,
                              agreements::texts::kTabRentabilidad, agreements::texts::kTabDetalle};
    // Titles and actions are matched by index, and buttons_ keeps the same order for the
    // accessors, so the three must change together.
    const std::function<void()> actions[] = {[this] { goInformacionGeneral(); }, [this] { goImportes(); },
                                             [this] { goRentabilidad(); }, [this] { goDetalle(); }};
    for (int i = 0; i < 4; ++i) {
        auto* b = ZColorSelector::createFlatButton(v);
        // The buttons start at 6, 111, 216 and 321; the last ends at 423, inside the width of 430.
        b->setGeometry(6 + i * 105, 8, 102, 40);
        b->setTitle(titles[i]);
        b->setTitleFont(ZColorSelector::fontForTextWithSize(11));
        // "Información General" needs two lines of the 102-point tab in this font.
        b->titleLabel()->setNumberOfLines(2);
        // The action is copied into the handler, because the array is local and is gone once
        // loadView() returns.
        b->addTarget([action = actions[i]](kit::Control*) { action(); }, kit::ControlEvent::TouchUpInside, this);
        buttons_[i] = b;
    }
    dataView_ = new QWidget(v);
    dataView_->setGeometry(0, 50, 430, 550);
    setView(v);
}

void PDVAAEEHeaderController::viewDidLoad() {
    general_ = new PDVAAEEGeneralInformation(kit::TableViewStyle::Grouped, currentAAEE_, this);
    general_->view()->setParent(dataView_);
    general_->view()->setGeometry(0, 30, 430, 500);
    general_->tableView()->reloadData();
    general_->view()->show();
    // The first tab is put in place directly and recorded here, so that show() later knows which
    // view to take out.
    currentView_ = general_;
    currentOrder_ = 0;
    setStyle();
}

void PDVAAEEHeaderController::setStyle() {
    for (ZUIButton* b : buttons_) b->setHighlighted(false);
    buttons_[3]->setVisible(true);
}

// Choosing the tab already shown does nothing, so it neither flips nor reloads.
void PDVAAEEHeaderController::show(AgreementTab* target, int order, bool animated) {
    if (currentView_ == target) return;
    AgreementTab* old = currentView_;
    target->view()->setGeometry(0, 30, 430, target->view()->height());
    const auto swap = [&] {
        // Detaching takes the old view out without deleting it, so its controller can show it
        // again. Qt hides a widget when its parent changes, hence the show() call on the new one.
        if (old) old->view()->setParent(nullptr);
        target->view()->setParent(dataView_);
        target->tableView()->reloadData();
        target->view()->show();
    };
    if (animated) {
        // Going from Importes (1) to Rentabilidad (2) flips from the right; going back to
        // Informacion (0) flips from the left.
        const auto kind =
            order > currentOrder_ ? kit::ViewTransition::Kind::FlipFromRight : kit::ViewTransition::Kind::FlipFromLeft;
        kit::ViewTransition::transition(dataView_, kind, 1.0, swap);
    } else {
        swap();
    }
    currentView_ = target;
    currentOrder_ = order;
}

// The amounts and profitability tabs take the agreement, and the latter also the last
// amortisation, as they stand at first use; setting other values afterwards does not reach a tab
// already made.
AgreementTab* PDVAAEEHeaderController::tab(Tab which) {
    switch (which) {
        case Tab::Informacion:
            return general_;
        case Tab::Importes:
            if (!importes_) importes_ = new PDVAAEEImportes(kit::TableViewStyle::Grouped, currentAAEE_, this);
            return importes_;
        case Tab::Rentabilidad:
            if (!rentabilidad_)
                rentabilidad_ = new PDVAAEERentabilidad(kit::TableViewStyle::Grouped, currentAAEE_, ultimaAmortizacion_, this);
            return rentabilidad_;
    }
    return general_;
}

void PDVAAEEHeaderController::goInformacionGeneral() { show(tab(Tab::Informacion), static_cast<int>(Tab::Informacion), true); }
void PDVAAEEHeaderController::goImportes() { show(tab(Tab::Importes), static_cast<int>(Tab::Importes), true); }
void PDVAAEEHeaderController::goRentabilidad() { show(tab(Tab::Rentabilidad), static_cast<int>(Tab::Rentabilidad), true); }

void PDVAAEEHeaderController::setShownTab(Tab which) {
    // The data area and the general tab exist only after loading, so this must come before show().
    loadViewIfNeeded();
    show(tab(which), static_cast<int>(which), false);
}

void PDVAAEEHeaderController::goDetalle() {
    if (!currentAAEE_) return;
    presentViewController(new PDVAAEEDetails(currentAAEE_, condiciones_), true);
}
