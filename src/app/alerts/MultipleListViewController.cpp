#include "app/alerts/MultipleListViewController.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRules.h"
#include "app/common/OptionalText.h"
#include "app/common/ZLabel.h"
#include "kit/controller/ViewTag.h"
#include "kit/drawing/LayerStyle.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <set>

namespace {
namespace FILE_LOCAL {

// Keeps the strip's scrolling view as wide as the row that holds it.
class StripView : public QWidget {
public:
    using QWidget::QWidget;
    QPointer<QWidget> inner;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (inner) inner->setGeometry(0, 0, width(), height());
    }
};

// An alert's card, framed by its own painting: a frame drawn by an effect inside the strip's bordered view is lost
// when the whole strip is drawn and kept where only a piece of the card was, so the card showed broken frames.
class CardView : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace FILE_LOCAL
}  // namespace

MultipleListViewController::MultipleListViewController(int numCells, const QRect& frame, AlertArray values, const QColor& pColor,
                                                       QObject* parent)
    : kit::ViewController(parent),
      numCells_(numCells),
      list_(values ? std::move(values) : std::make_shared<mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>>()),
      pColor_(pColor),
      frame_(frame),
      cards_(this, "de las alertas de la tira", ReadFailure::shown()),
      missingFacts_(this, "de las tarjetas de la tira", ReadFailure::shown()) {
    cards_.onShown([this](const AlertCardPage& page) { appendCards(page); });
    missingFacts_.onShown([this](const AlertCardPage& page) {
        facts_->absorb(*page.facts);
        if (horizontalView_) horizontalView_->reloadData();
    });
    auto* strip = new FILE_LOCAL::StripView;
    setView(strip);
    strip->setGeometry(frame);
    horizontalView_ =
        new kit::HorizontalTableView(QRect(0, 0, frame.width(), frame.height()), numCells_, cardWidthFor(frame.width()), strip);
    strip->inner = horizontalView_;
    horizontalView_->setBackgroundColor(QColor(0, 0, 0, 0));
    horizontalView_->setAllowsSelection(true);
    horizontalView_->setSeparatorColor(Qt::transparent);
    horizontalView_->setCellBackgroundColor(Qt::transparent);
    horizontalView_->setDelegate(this);
    horizontalView_->raise();
}

int MultipleListViewController::cardWidthFor(int stripWidth) {
    const int cards = std::max(1, stripWidth / kCardWidth);
    return std::max(kCardWidth, stripWidth / cards);
}

QWidget* MultipleListViewController::viewForRect(kit::HorizontalTableView*, const QRect& rect) {
    const int w = rect.width(), h = rect.height();
    auto* card = new FILE_LOCAL::CardView;
    card->setGeometry(5, 7, w - 10, h - 7);
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* bar = new QWidget(card);
    bar->setGeometry(0, 0, 10, h - 5);
    bar->setAutoFillBackground(true);
    kit::ViewTag::set(bar, kBarTag);
    kit::LayerStyle::of(bar)->setBackgroundColor(pColor_);
    auto label = [card](const QRect& frame, int size, int tag) {
        auto* l = new ZLabel(frame, card);
        l->changeFontSize(size);
        l->setNumberOfLines(0);
        kit::ViewTag::set(l, tag);
        return l;
    };
    // Name, category and date each keep to their own band of the card, so that none runs onto another; a name
    // or category too long for its two lines is drawn smaller until it shows whole.
    auto* name = label(QRect(15, 3, w - 35, 40), 17, kNameTag);
    auto* category = label(QRect(15, 43, w - 20, 32), 15, kCategoryTag);
    category->changeFontColor(Qt::black);
    for (ZLabel* l : {name, category}) {
        l->setNumberOfLines(2);
        l->setMinimumFontSize(11);
        l->setAdjustsFontSizeToFitWidth(true);
    }
    auto* expiry = label(QRect(15, 75, w - 20, h - 7 - 75), 15, kExpiryTag);
    expiry->changeFontColor(Qt::black);
    expiry->setTextAlignment(Qt::AlignCenter);
    return card;
}

void MultipleListViewController::setFacts(std::shared_ptr<AlertCardFacts> facts) {
    if (facts) facts_ = std::move(facts);
}

AlertCardFacts::Alerts MultipleListViewController::alertsAt(const QList<int>& indexes) const {
    AlertCardFacts::Alerts alerts;
    if (!list_) return alerts;
    for (int index : indexes)
        if (index >= 0 && index < static_cast<int>(list_->size())) alerts.push_back(list_->at(static_cast<std::size_t>(index)));
    return alerts;
}

void MultipleListViewController::willFillViews(kit::HorizontalTableView*, const QList<int>& indexes) {
    readCardsFor(indexes);
    if (std::any_of(indexes.begin(), indexes.end(), [this](int index) {
            const auto alerts = alertsAt({index});
            return !alerts.empty() && !facts_->holds(alerts.front()->ALERT_ID());
        }))
        readMissingFacts();
}

void MultipleListViewController::readMissingFacts() {
    // The fill that follows this read's hand-over asks again for what is still missing.
    if (missingFacts_.loading()) return;
    AlertCardFacts::Alerts missing;
    for (const auto& a : *list_)
        if (!facts_->holds(a->ALERT_ID())) missing.push_back(a);
    missingFacts_.load([missing = std::move(missing)] { return AlertCardPage::factsOf(missing); });
}

void MultipleListViewController::readCardsFor(const QList<int>& indexes) {
    const int held = static_cast<int>(list_->size());
    if (cards_.loading() || held >= numCells_ ||
        std::none_of(indexes.begin(), indexes.end(), [held](int index) { return index >= held; }))
        return;
    const std::string priority = AlertRules::priorities()[static_cast<std::size_t>(section_)].priority.toStdString();
    cards_.load([priority, held] { return AlertCardPage::read(priority, held); });
}

void MultipleListViewController::appendCards(const AlertCardPage& page) {
    // A run read after the summary changed may hold alerts the strip has already.
    std::set<std::string> held;
    for (const auto& a : *list_) held.insert(a->ALERT_ID());
    for (const auto& a : page.alerts)
        if (held.insert(a->ALERT_ID()).second) list_->push_back(a);
    facts_->absorb(*page.facts);
    // Fewer than asked: the rest have gone since the count, and the strip ends at what there is.
    if (static_cast<int>(page.alerts.size()) < AlertCardPage::kCards) numCells_ = static_cast<int>(list_->size());
    if (horizontalView_) horizontalView_->setNumberOfCells(numCells_);
}

void MultipleListViewController::blank(QWidget* view) const {
    for (QObject* child : view->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        const int tag = kit::ViewTag::of(w);
        if (tag == kBarTag)
            kit::LayerStyle::of(w)->setBackgroundColor(pColor_);
        else if (tag == kNameTag || tag == kCategoryTag || tag == kExpiryTag)
            static_cast<ZLabel*>(w)->setText(QString());
    }
}

void MultipleListViewController::setDataForView(kit::HorizontalTableView*, QWidget* view, int index) {
    if (index < 0 || index >= static_cast<int>(list_->size())) {
        blank(view);
        return;
    }
    const auto& alert = *list_->at(static_cast<std::size_t>(index));
    const bool expires = AlertLookups::hasExpiry(alert);
    // Until its facts are read a card shows its date, with no name, category or results made up for it.
    const auto facts = facts_->take(alert.ALERT_ID());
    for (QObject* child : view->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        switch (kit::ViewTag::of(w)) {
            case kNameTag:
                static_cast<ZLabel*>(w)->setText(facts ? facts->name : QString());
                break;
            case kCategoryTag:
                static_cast<ZLabel*>(w)->setText(facts ? facts->category : QString());
                break;
            case kExpiryTag:
                static_cast<ZLabel*>(w)->setText(AlertLookups::date(alert.EXPIRY_DATE()));
                break;
            case kBarTag: {
                const auto colour =
                    facts ? AlertRules::cardBarColour(expires, facts->results, optionalText(alert.PRIORITY())) : std::nullopt;
                kit::LayerStyle::of(w)->setBackgroundColor(colour.value_or(pColor_));
                break;
            }
            default:
                break;
        }
    }
}

void MultipleListViewController::selectedView(kit::HorizontalTableView*, QWidget*, int index, QWidget*) {
    if (auto* d = delegate_.get()) d->showDetailForPath(kit::IndexPath{section_, index});
}
