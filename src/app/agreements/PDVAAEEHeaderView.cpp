/*
 * Builds a card with a data table and a menu for one point of sale, and turns menu taps into calls
 * on its delegate. Appearing starts getHeaderData, whose worker closure reads the database and
 * returns a second closure; that one runs mostrar, which stores values_ and reloads both tables.
 * One object is data source and delegate of both tables, so the callbacks tell them apart by
 * pointer. The light's level is kept in level_, apart from its image view, because a reload builds
 * new cells that must read it again.
 */
#include "app/agreements/PDVAAEEHeaderView.h"

#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOHORECA_CHANNEL_CUST.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_RESELLER.h"
#include "app/agreements/AgreementImages.h"
#include "app/agreements/AgreementReading.h"
#include "app/agreements/AgreementTexts.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/RowOrder.h"
#include "app/common/ZColorSelector.h"
#include "foundation/OwnerGuard.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/ImageView.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/query/Query.h"

namespace {

// The point of sale's head: an equality test on the key (a match test would take the key as "contains").
template <class Head>
std::shared_ptr<Head> headByKey(const std::string& key) {
    // Both head types are asked through the same query, so getHeaderData can try one after the
    // other. Of several hits the first is taken; no hit gives nullptr, which the caller's if
    // tests.
    mobile::Query query;
    query.where(mobile::TestCriteria::equal("PDV_KEY", mobile::Value(key)));
    auto list = Head::findWithQuery(query);
    return list.empty() ? nullptr : list.front();
}

}  // namespace

const std::array<PDVAAEEHeaderView::MenuEntry, 5>& PDVAAEEHeaderView::menuEntries() {
    namespace t = agreements::texts;
    // The order is a contract: PDVAAEEViewController::viewDidAppear selects row 2 by number to
    // open the agreements, so that entry must stay third. Another entry also needs the array size
    // changed here and in the header. Each title is a reference, so the caption it names must live
    // as long as this static table.
    static const std::array<MenuEntry, 5> kEntries{{
        {t::kMenuInfGeneral, &PDVAAEEHeaderDelegate::metodoDelegadoInfGeneral},
        {t::kMenuActividades, &PDVAAEEHeaderDelegate::metodoDelegadoActividades},
        {t::kMenuAcuerdos, &PDVAAEEHeaderDelegate::metodoDelegadoAAEE, true},
        {t::kMenuVentas, &PDVAAEEHeaderDelegate::metodoDelegadoInformacionVentas},
        {t::kMenuIdB, &PDVAAEEHeaderDelegate::metodoDelegadoInstalacionesBarril},
    }};
    return kEntries;
}

PDVAAEEHeaderView::PDVAAEEHeaderView(const QString& pdvKey, QObject* parent) : kit::ViewController(parent), pdvKey_(pdvKey) {}

void PDVAAEEHeaderView::loadView() {
    // The label and both tables get v as their parent. Their member pointers are null until this
    // has run, which is why setSemaforo tests tableTwo_.
    auto* v = new QWidget;
    v->resize(300, 664);
    kit::LayerStyle::of(v)->setBackgroundColor(Qt::white);
    kit::LayerStyle::of(v)->setBorder(1, Qt::black);
    titulo_ = new kit::Label(v);
    titulo_->setGeometry(10, 20, 280, 40);
    tableOne_ = new kit::TableView(QRect(12, 75, 280, 250), kit::TableViewStyle::Plain, v);
    tableTwo_ = new kit::TableView(QRect(5, 300, 290, 280), kit::TableViewStyle::Grouped, v);
    setView(v);
}

void PDVAAEEHeaderView::viewDidLoad() {
    for (kit::TableView* t : {tableOne_, tableTwo_}) {
        t->setScrollEnabled(false);
        t->setSeparatorColor(Qt::white);
        t->setDataSource(this);
        t->setDelegate(this);
    }
    tableOne_->setBackgroundColor(Qt::transparent);
    tableTwo_->setBackgroundView(nullptr);
    titulo_->setTextColor(Qt::white);
    titulo_->setShadowColor(Qt::black);
    titulo_->setFont(ZColorSelector::fontForTextWithSize(18));
    titulo_->setTextAlignment(Qt::AlignCenter);
    kit::LayerStyle::of(titulo_)->setBackgroundColor(ZColorSelector::colorForTitles());
}

void PDVAAEEHeaderView::viewDidAppear(bool) { getHeaderData(); }

// May be called before the view or the light's row exists, hence the two null tests. The level is
// stored first because the reload has cellForRowAtIndexPath build a new light from level_. With
// setSemaforo(2) before loadView, only level_ changes, and the light takes the image for 2 once
// its cell is made.
void PDVAAEEHeaderView::setSemaforo(int level) {
    level_ = level;
    if (semaforo_) semaforo_->setImage(AgreementImages::named(QString::fromLatin1(agreements::lightImage(level))));
    if (tableTwo_) tableTwo_->reloadData();
}

void PDVAAEEHeaderView::getHeaderData() {
    const std::string key = pdvKey_.toStdString();
    // Success and failure both reach the screen through this closure. A missing name leaves the
    // label and the navigation title as they were, while the values are replaced either way. It
    // uses titulo_ and the tables untested, so the view must be loaded before a result arrives.
    const auto mostrar = foundation::guard(this, [this](const std::optional<QString>& name, const QStringList& values) {
        if (name) {
            if (PDVAAEEHeaderDelegate* d = delegate()) d->setNavigationBarTitle(agreements::texts::kTituloPdV.arg(*name));
            titulo_->setText(*name);
        }
        // Stored before the reloads, because cellForRowAtIndexPath takes the texts from values_
        // while the data table is rebuilt.
        values_ = values;
        loaded_ = true;
        tableOne_->reloadData();
        tableTwo_->reloadData();
    });
    // A point of sale that cannot be read shows its header empty.
    PackageDataWorker::runWithFailure(
        this, "de la cabecera del acuerdo",
        [mostrar, key] {
            // The reading works on the captured key and its own locals; members and widgets are
            // left to the closure it returns.
            std::optional<QString> name;
            // The slots follow the rows of the data table: 0 code, 1 town, 2 distributor, 3
            // channel, 4 front. Titles and values are paired by row number alone, so a new title
            // needs its slot here, in the failure branch and in the initial values_.
            QStringList values{QString(), QString(), QString(), QString(), QString()};
            std::optional<std::string> headName, horeca, frente;
            std::string pdvKey;
            // The EXT table is read only when the first has no row for the key.
            if (auto h = headByKey<SUP_MIRVOPDV_HEAD>(key)) {
                pdvKey = h->PDV_KEY(), headName = h->NAME(), horeca = h->HORECA_COD(), frente = h->FRENTE_COD();
            } else if (auto e = headByKey<SUP_MIRVOPDV_HEAD_EXT>(key)) {
                pdvKey = e->PDV_KEY(), headName = e->NAME(), horeca = e->HORECA_COD(), frente = e->FRENTE_COD();
            } else {
                pdvKey.clear();
            }
            // With no head in either table the other look-ups are skipped: name stays unset and
            // mostrar gets five empty values, the same outcome as a failed read.
            if (!pdvKey.empty()) {
                name = textOf(headName);
                values[0] = textOf(pdvKey);
                mobile::Query query;
                query.where(mobile::TestCriteria::equal("PDV_KEY", mobile::Value(key)));
                const auto resellers = SUP_MIRVOPDV_RESELLER::findWithQuery(query);
                if (!resellers.empty()) values[2] = textOf(resellers.front()->RESELLER_NAME());
                const auto addresses = SUP_MIRVOPDV_ADDRESS::findByBP_NUMBER(key);
                if (!addresses.empty()) values[1] = textOf(addresses.front()->CITY());
                // The head gives only codes for channel and front; their descriptions come from
                // two further tables. A missing code, or one its table lacks, leaves the slot
                // empty.
                if (horeca)
                    if (auto c = SUP_MIRVOHORECA_CHANNEL_CUST::findByPrimaryKey(*horeca)) values[3] = textOf(c->HORECA_DESC());
                if (frente)
                    if (auto f = SUP_MIRVOFRENTE_VENTAS_CUST::findByPrimaryKey(*frente)) values[4] = textOf(f->FRENTE_DESC());
            }
            return std::function<void()>([mostrar, name, values] { mostrar(name, values); });
        },
        [mostrar] {
            mostrar(std::nullopt, QStringList{QString(), QString(), QString(), QString(), QString()});
        });
}

int PDVAAEEHeaderView::numberOfRowsInSection(kit::TableView* table, int) {
    return table == tableTwo_ ? rows::count(menuEntries()) : rows::count(agreements::texts::kHeaderTitles);
}

kit::TableViewCell* PDVAAEEHeaderView::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    const int row = indexPath.row;
    if (table == tableOne_) {
        // A new cell each time: the values arrive after the first display, and a reused cell would keep the
        // layout of its empty value.
        auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("MyIdentifier"));
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(14));
        cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(12));
        if (const auto title = rows::at(agreements::texts::kHeaderTitles, row)) cell->textLabel()->setText(*title);
        // value() gives an empty string for a row outside the list, where plain indexing would
        // need a valid one.
        cell->detailTextLabel()->setText(values_.value(row));
        return cell;
    }
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default);
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // A row outside the menu gets a bare cell, which keeps the indexing below within the array.
    if (row < 0 || row >= rows::count(menuEntries())) return cell;
    const MenuEntry& entry = menuEntries()[static_cast<std::size_t>(row)];
    auto* label = new kit::Label(entry.title, cell->contentView());
    label->setGeometry(10, 10, 260, 22);
    label->setFont(ZColorSelector::fontForTextWithSize(14));
    kit::setTag(label, 10);
    if (entry.light && !kit::viewWithTag(cell, kSemaforoTag)) {
        // Each new menu cell gets its own light; the last one made is the one kept.
        auto* light =
            new kit::ImageView(AgreementImages::named(QString::fromLatin1(agreements::lightImage(level_))), cell->contentView());
        light->setGeometry(170, 12, 60, 21);
        light->setObjectName(QString::fromLatin1(agreements::lightImage(level_)));
        kit::setTag(light, kSemaforoTag);
        // As a QPointer this turns null when the image view is destroyed, so setSemaforo does not
        // reach a light that went with its cell.
        semaforo_ = light;
    }
    return cell;
}

// Rows of the data table lead nowhere. PDVAAEEViewController::viewDidAppear also calls this
// directly, to start its load without a tap. Row 0, for example, calls metodoDelegadoInfGeneral on
// the delegate; without a delegate nothing happens.
void PDVAAEEHeaderView::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (table != tableTwo_) return;
    PDVAAEEHeaderDelegate* d = delegate();
    const int row = indexPath.row;
    if (!d || row < 0 || row >= rows::count(menuEntries())) return;
    (d->*menuEntries()[static_cast<std::size_t>(row)].open)();
}
