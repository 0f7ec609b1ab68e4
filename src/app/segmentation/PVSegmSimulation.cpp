/*
 * Runs the establishment questionnaire on a modal screen, with one table cell for the text and up
 * to three buttons for the answers. Loading the view builds the controls, and the table then asks
 * for its cell, which brings in the first question. Each answer either puts the next question into
 * that cell or shows an outcome and hides the buttons. The position is kept in indexQuestion_,
 * while the type and image level of an outcome wait in members until closing hands them to the
 * delegate.
 */
#include "app/segmentation/PVSegmSimulation.h"

#include "app/common/ZColorSelector.h"
#include "foundation/OwnerGuard.h"
#include "kit/controls/Button.h"
#include "kit/controls/ProgressView.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

namespace {

kit::Button* botonSimulador(QWidget* parent, const QRect& frame, std::function<void()> action) {
    auto* button = new kit::Button(kit::Button::Type::Custom, parent);
    button->setGeometry(frame);
    button->addTarget([action = std::move(action)](kit::Control*) { action(); }, kit::ControlEvent::TouchUpInside, parent);
    button->show();
    return button;
}

}  // namespace

PVSegmSimulation::PVSegmSimulation(QObject* parent) : kit::ViewController(parent) {}

PVSegmSimulation::~PVSegmSimulation() = default;

void PVSegmSimulation::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    QWidget* v = view();
    v->resize(540, 620);
    closeButton_ = botonSimulador(v, QRect(420, 10, 100, 35), foundation::guard(this, &PVSegmSimulation::closeModal));
    closeButton_->setTitle(kCerrar);
    closeButton_->setTitleColor(ZColorSelector::colorForTitles());
    auto* table = new kit::TableView(QRect(20, 55, 500, 300), kit::TableViewStyle::Plain, v);
    table->setDataSource(this);
    table->setDelegate(this);
    table->setScrollEnabled(false);
    table->show();
    questionTable_ = table;
    progress_ = new kit::ProgressView(kit::ProgressView::Style::Default, v);
    progress_->setGeometry(20, 375, 500, 10);
    progress_->show();
    yesButton_ = botonSimulador(v, QRect(20, 410, 150, 50), foundation::guard(this, &PVSegmSimulation::selectYes));
    noButton_ = botonSimulador(v, QRect(195, 410, 150, 50), foundation::guard(this, &PVSegmSimulation::selectNo));
    otherButton_ = botonSimulador(v, QRect(370, 410, 150, 50), foundation::guard(this, &PVSegmSimulation::selectOther));
    otherButton_->setTitle(kOtro);
    // Uses the three buttons, the progress bar and the table, so it must follow the creation of
    // them all.
    setStyle();
    // Comes last because filling the cell also titles the buttons and sets the progress bar.
    table->reloadData();
}

void PVSegmSimulation::setStyle() {
    const auto style = [](kit::Button* button, int radius) {
        kit::LayerStyle::of(button)->setCornerRadius(radius);
        kit::LayerStyle::of(button)->setBorderWidth(1);
        kit::LayerStyle::of(button)->setMasksToBounds(true);
        button->setBackgroundColor(ZColorSelector::colorForTitles());
        button->setTitleColor(Qt::white);
    };
    style(yesButton_, 5);
    style(noButton_, 8);
    style(otherButton_, 8);
    progress_->setProgressTintColor(ZColorSelector::colorForTitles());
    questionTable_->setBackgroundView(nullptr);
}

void PVSegmSimulation::setButtons(const PVQuestionSimulation& node) {
    yesButton_->setTitle(node.optionsYesNo() ? kSi : kCaro);
    noButton_->setTitle(node.optionsYesNo() ? kNo : kBarato);
    otherButton_->setHidden(node.optionsYesNo());
}

// Empty until the table has asked for its cell.
QString PVSegmSimulation::shownText() const { return cellView_ ? cellView_->textLabel()->text() : QString(); }

// Runs once, when the cell is created. answer() later replaces only the text, so the font, colour,
// alignment and wrapping set here serve the following questions too.
void PVSegmSimulation::setCellFieldTitle(kit::TableViewCell* cell, const kit::IndexPath&) {
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    const auto& node = questionStore_.questionAtIndex(indexQuestion_);
    setButtons(node);
    cell->textLabel()->setText(node.question());
    cell->textLabel()->setAlignment(Qt::AlignCenter);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(20));
    cell->textLabel()->setWordWrap(true);
    progress_->setProgress(node.progress(), false);
}

// Final state of the run: with the buttons hidden no further answer can be given. Without a cell
// the text is skipped, but the bar and buttons still change.
void PVSegmSimulation::showOutcome(const std::optional<QString>& text) {
    if (cellView_) {
        cellView_->textLabel()->setText(text.value_or(QString()));
        cellView_->textLabel()->setFont(ZColorSelector::fontForTextWithSize(30));
        kit::setTextColor(cellView_->textLabel(), Qt::white);
        cellView_->setBackgroundColor(ZColorSelector::colorForTitles());
    }
    progress_->setProgress(1.0f, true);
    yesButton_->hide();
    noButton_->hide();
    otherButton_->hide();
}

void PVSegmSimulation::answer(bool yes) {
    const auto& node = questionStore_.questionAtIndex(indexQuestion_);
    // The flag must be tested before the link: a final answer carries 0 as its next question, and
    // following it would start the run again.
    if (yes ? node.finalYes() : node.finalNo()) {
        showOutcome(yes ? node.segmentationYes() : node.segmentationNo());
        // Kept for closeModal(). Answering yes to questions 0, 1 and 3 gives type "62" and image
        // level "2".
        image_ = yes ? node.imageYes() : node.imageNo();
        type_ = yes ? node.typeYes() : node.typeNo();
        return;
    }
    // Looked up before anything changes, so a link out of range throws with the screen and the
    // position still at the current question.
    const auto& next = questionStore_.questionAtIndex(yes ? node.nextQuestionYes() : node.nextQuestionNo());
    setButtons(next);
    if (cellView_) cellView_->textLabel()->setText(next.question());
    progress_->setProgress(next.progress(), true);
    // The number serves as the next index, which works because each question's number equals its
    // position.
    indexQuestion_ = next.number();
}

void PVSegmSimulation::selectYes() { answer(true); }

void PVSegmSimulation::selectNo() { answer(false); }

// Ends the run without a look at the final flags, and leaves type_ and image_ as they were.
void PVSegmSimulation::selectOther() { showOutcome(questionStore_.questionAtIndex(indexQuestion_).segmentationOther()); }

// The delegate is told on each close, also when no outcome was reached, and before the screen is
// dismissed.
void PVSegmSimulation::closeModal() {
    if (auto* d = delegate_.get()) d->setTypeSeg(type_, image_);
    dismissViewController(true);
}

int PVSegmSimulation::numberOfSections(kit::TableView*) { return 1; }

int PVSegmSimulation::numberOfRowsInSection(kit::TableView*, int) { return 1; }

kit::TableViewCell* PVSegmSimulation::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    // One cell for the whole run: answers change it in place.
    if (!cellView_) {
        cellView_ = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
        cellView_->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        setCellFieldTitle(cellView_, ip);
    }
    // A later reload gets the same cell back, with the current question or outcome still in it.
    return cellView_;
}

// Equal to the table's own height, so the single row fills it; scrolling is off.
int PVSegmSimulation::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 300; }

int PVSegmSimulation::heightForHeaderInSection(kit::TableView*, int) { return 0; }
