#include "app/alerts/MultipleListViewController.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRules.h"
#include "app/common/OptionalText.h"
#include "app/common/ZLabel.h"
#include "kit/controller/ViewTag.h"
#include "kit/drawing/LayerStyle.h"
#include "mobile/log/Logger.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <exception>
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
      cards_(this, "de las alertas de la tira", ReadFailure::shown()) {
    cards_.onShown([this](const AlertCardPage& page) { appendCards(page); });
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
    if (!facts) return;
    facts_ = std::move(facts);
    facts_->expect(alertsAt(horizontalView_->indexesInSight()));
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
    // Cards filled before their page's read landed read here, while the strip is drawn: a failure leaves them
    // without their facts rather than ending the drawing; the summary's own read tells it.
    try {
        facts_->prepare(alertsAt(indexes));
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudieron leer los datos de las alertas: %@", e.what());
    }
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
    auto& alert = *list_->at(static_cast<std::size_t>(index));
    const bool expires = AlertLookups::hasExpiry(alert);
    AlertCardFacts::Facts facts;
    if (auto prepared = facts_->take(alert.ALERT_ID())) {
        facts = std::move(*prepared);
    } else {
        // Read while the strip is drawn, as in willFillViews.
        try {
            facts.name = AlertLookups::partnerName(alert).value_or(QStringLiteral("N/A"));
            facts.category = AlertLookups::categoryDescription(alert).value_or(QString());
            if (expires) {
                // Read again: the detail may have added results since the alert was read.
                alert.clearRelationshipObjects();
                facts.results = AlertLookups::resultCount(alert);
            }
        } catch (const std::exception& e) {
            MLOG_ERROR("No se pudieron leer los datos de la alerta %@: %@", alert.ALERT_ID(), e.what());
        }
    }
    for (QObject* child : view->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        switch (kit::ViewTag::of(w)) {
            case kNameTag:
                static_cast<ZLabel*>(w)->setText(facts.name);
                break;
            case kCategoryTag:
                static_cast<ZLabel*>(w)->setText(facts.category);
                break;
            case kExpiryTag:
                static_cast<ZLabel*>(w)->setText(AlertLookups::date(alert.EXPIRY_DATE()));
                break;
            case kBarTag: {
                if (auto colour = AlertRules::cardBarColour(expires, facts.results, optionalText(alert.PRIORITY())))
                    kit::LayerStyle::of(w)->setBackgroundColor(*colour);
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
