/*
 * Builds the overlay as one widget tree: a see-through root, a dark panel in its middle, and a
 * spinner above a text on the panel. The spinner and label pointers stay null until loadView has
 * run.
 */
#include "app/common/LoadingScreenViewController.h"

#include "app/common/ZColorSelector.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"

void LoadingScreenViewController::loadView() {
    auto* root = new QWidget();
    root->resize(300, 200);
    root->setAttribute(Qt::WA_TranslucentBackground);

    // A panel in the middle that keeps its size whatever frame the caller gives the view.
    auto* panel = new QWidget(root);
    // The place is worked out from the root's size, which must be set first: 300 by 200 puts the
    // panel at 70, 50.
    panel->setGeometry(root->width() / 2 - 80, root->height() / 2 - 50, 160, 100);
    auto* style = kit::LayerStyle::of(panel);
    style->setBackgroundColor(kit::Color::rgb(0, 0, 0, 0.65));
    style->setCornerRadius(10);
    kit::Autoresizing::setMask(panel, kit::Autoresizing::kFlexibleMargins);

    spinner_ = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::WhiteLarge, panel);
    const QSize s = spinner_->sizeHint();
    spinner_->setGeometry((panel->width() - s.width()) / 2, 18, s.width(), s.height());
    spinner_->startAnimating();

    label_ = new kit::Label(kLoadingText, panel);
    // As wide as the panel, so that centring the text centres it there; it ends at 90 of the
    // panel's 100.
    label_->setGeometry(0, 66, panel->width(), 24);
    label_->setTextAlignment(Qt::AlignHCenter);
    label_->setTextColor(Qt::white);
    label_->setFont(ZColorSelector::fontForTextWithSize(15));
    label_->setBackgroundColor(kit::Color::clear());
    setView(root);
}
