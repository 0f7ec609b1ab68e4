/*
 * Shows the discount thresholds of one front at a time, with a segmented control to change front
 * and a popover for a row's comment. Every read, whether the first, one after a front is tapped or
 * one after a synchronization, ends in umbralesLeidos(), which brings segments, heading, table and
 * popover into line with the model. Segment i stands for entry i of the model's fronts, and table
 * row i for entry i of its thresholds; taps are resolved through those positions. comentado_ holds
 * the key of the threshold last commented, because its row number may change between reads.
 */
#include "app/commterms/ZCTUmbrales.h"

#include "app/common/AlertTitles.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColor.h"
#include "app/commterms/CTChrome.h"
#include "app/commterms/CTImages.h"
#include "app/commterms/CTUmbralesFrames.h"
#include "app/commterms/ZCTUmbralComment.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/drawing/Color.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <algorithm>

// Only the callbacks are set here. The first read waits for initSegmentedControl(), when the
// controls it fills exist.
ZCTUmbrales::ZCTUmbrales(const QString& pdvKey, QObject* parent)
    : kit::ViewController(parent), pdvKey_(pdvKey), umbrales_(this, "de los umbrales de descuento", ReadFailure::toldByScreen()) {
    umbrales_.onShown([this](const CTUmbralesModel& model) { umbralesLeidos(model); });
    // The screen keeps what it showed, under the front it belongs to; the user may choose a front again.
    umbrales_.onFailed([this] {
        // A tap moves the segment before its read answers. If front B was tapped while A is shown
        // and the read fails, the selection goes back to A, matching the rows still in the table.
        if (frentes_) frentes_->setSelectedSegmentIndex(model().indiceDe(model().frente));
        kit::AlertView(AlertTitles::kError, QString(), nullptr, QStringLiteral("OK")).show();
    });
    umbrales_.followSynchronizations({"MIRVO"});
}

ZCTUmbrales::~ZCTUmbrales() {
    // Closed without animation, as the screen it points into is going away.
    if (popOver_) popOver_->dismissPopover(false);
}

void ZCTUmbrales::loadView() {
    auto* root = new QWidget();
    root->resize(CTUmbralesFrames::current().sheet);
    setView(root);
}

void ZCTUmbrales::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    QWidget* root = view();
    const CTUmbralesFrames frames = CTUmbralesFrames::current();
    auto* header = new CustomFlatHeader(frames.header, root);
    header->titleLabel()->setText(kTitulo);
    close_ = new kit::Button(kit::Button::Type::Custom, root);
    close_->setGeometry(frames.close);
    close_->setImage(CTImages::named(QStringLiteral("closeGreen.png")));
    close_->addTarget([this](kit::Control*) { closeModal(); }, kit::ControlEvent::TouchUpInside);

    tableDatos_ = new kit::TableView(kit::TableViewStyle::Plain, root);
    tableDatos_->setGeometry(frames.table);
    tableDatos_->setRowHeight(24);
    tableDatos_->setBackgroundColor(kit::Color::clear());
    tableDatos_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    tableDatos_->setDataSource(this);
    tableDatos_->setDelegate(this);

    auto* band = new QWidget(root);
    band->setGeometry(frames.band);
    CTChrome::vistaGradientTabSub(band, frames.band.size());
    struct Col {
        QRect frame;
        QString title;
    };
    // The front's name stands over its two number columns.
    const int numbers = frames.columnX(4);
    // Headings for six columns in seven boxes. The first four take the full 40 of height; the last
    // two share an upper box, 20 high and as wide as both, over one box of 20 each. The upper box
    // has an empty title, which is how the loop below recognizes the label to keep in frenteLbl_,
    // so no other title may be empty.
    const Col cols[] = {{{0, 0, frames.width(0), 40}, QStringLiteral("Gestor Comercial")},
                        {{frames.columnX(1), 0, frames.width(1), 40}, QStringLiteral("T. Envase")},
                        {{frames.columnX(2), 0, frames.width(2), 40}, QStringLiteral("Agr. Marca")},
                        {{frames.columnX(3), 0, frames.width(3), 40}, QStringLiteral("Formato")},
                        {{numbers, 0, frames.width(4) + frames.width(5), 20}, QString()},
                        {{numbers, 20, frames.width(4), 20}, QStringLiteral("%")},
                        {{frames.columnX(5), 20, frames.width(5), 20}, QStringLiteral("€/L")}};
    for (const Col& c : cols) CTChrome::recuadro(c.frame, band);
    for (const Col& c : cols) {
        auto* label = new kit::Label(band);
        label->setGeometry(c.frame);
        label->setNumberOfLines(1);
        TableUtils::subtituloTab(label);
        label->setText(c.title);
        if (c.title.isEmpty()) frenteLbl_ = label;
    }
    // Comes last because it starts the read whose answer writes to the table and the heading label
    // made above.
    initSegmentedControl();
}

void ZCTUmbrales::initSegmentedControl() {
    // Starts without segments: they come with the first answer.
    frentes_ = new kit::SegmentedControl(QStringList(), view());
    frentes_->setGeometry(CTUmbralesFrames::current().fronts);
    frentes_->setTintColor(ZColor::greenTervalon());
    frentes_->setTag(kFrentesTag);
    frentes_->addTarget([this](kit::Control*) { segmentedControlIndexChanged(); }, kit::ControlEvent::ValueChanged);
    // The point of sale's own front first, when the list knows it.
    umbrales_.load([key = pdvKey_] { return CTUmbralesModel::leer(key, std::nullopt); });
}

void ZCTUmbrales::umbralesLeidos(const CTUmbralesModel& model) {
    // Nothing to update until the view has been built.
    if (!frentes_ || !tableDatos_) return;
    // The fronts as they now are; the chosen one stays chosen by its code wherever it moved.
    bool same = frentes_->numberOfSegments() == static_cast<int>(model.frentes.size());
    // Compares titles only if the counts agree, and stops at the first difference. With three
    // segments and three fronts, one renamed front is enough to rebuild them all. Codes need no
    // check: a tap looks its code up in the current model by position.
    for (int i = 0; same && i < frentes_->numberOfSegments(); ++i)
        same = frentes_->titleForSegment(i) == model.frentes[static_cast<std::size_t>(i)].descripcion;
    if (!same) {
        frentes_->removeAllSegments();
        // Inserting at the current count appends, which keeps segment and front positions equal.
        for (const CTFrente& f : model.frentes) frentes_->insertSegmentWithTitle(f.descripcion, frentes_->numberOfSegments());
    }
    // Set after a rebuild and also without one, since the model's front may differ from the
    // segment now marked.
    frentes_->setSelectedSegmentIndex(model.indiceDe(model.frente));
    frenteLbl_->setText(model.frente);
    // The table keeps its scroll place through a reload.
    tableDatos_->reloadData();
    // A comment follows its threshold, as it now reads, to the row it moved to, and goes with it: it never points at
    // another row.
    if (comentado_ && popOver_ && popOver_->isPopoverVisible()) {
        // Only an open popover gets this far. comentado_ stays set after a popover is closed, so
        // on its own it does not mean that a comment is showing.
        const auto& rows = model.umbrales;
        const auto row = std::find_if(rows.begin(), rows.end(), [this](const CTUmbralFila& r) { return r.clave == *comentado_; });
        // The threshold may be deleted, or simply not belong to the front now shown; in both cases
        // its comment closes.
        if (row == rows.end()) {
            popOver_->dismissPopover(false);
            comentado_.reset();
        } else {
            if (auto* comment = qobject_cast<ZCTUmbralComment*>(popOver_->contentViewController()))
                comment->setComment(row->comentario);
            // The distance from the start is the row: a threshold found fourth is row 3. The table
            // was reloaded above, so the rectangle is asked of the new rows. Presenting again
            // without animation moves the open popover there.
            const kit::IndexPath at{0, static_cast<int>(row - rows.begin())};
            popOver_->presentPopoverFromRect(tableDatos_->rectForRowAtIndexPath(at, view()), view(),
                                             kit::PopoverController::ArrowDirection::Up, false);
        }
    }
}

// The code is copied into the read, as the caller's string belongs to a model that the answer may
// replace. Until then the table keeps the previous front's rows.
void ZCTUmbrales::getUmbralesByFrente(const QString& code) {
    umbrales_.load([key = pdvKey_, code] { return CTUmbralesModel::leer(key, code); });
}

void ZCTUmbrales::segmentedControlIndexChanged() {
    const int i = frentes_->selectedSegmentIndex();
    const auto& frentes = model().frentes;
    // A negative index means no segment is chosen. The upper check keeps an index from reaching
    // past the fronts of the current model.
    if (i < 0 || i >= static_cast<int>(frentes.size())) return;
    getUmbralesByFrente(frentes[static_cast<std::size_t>(i)].codigo);
}

void ZCTUmbrales::closeModal() {
    // The popover goes first and at once, because it is anchored in the view that the next call
    // animates away.
    if (popOver_) popOver_->dismissPopover(false);
    dismissViewController(true);
}

int ZCTUmbrales::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(model().umbrales.size()); }

kit::TableViewCell* ZCTUmbrales::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // Every row gets a new cell; without a reuse identifier the table deletes the ones it drops.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QString());
    cell->setBackgroundView(new CustomCellBackground());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    auto* white = new QWidget();
    white->setAutoFillBackground(true);
    white->setPalette(QPalette(Qt::white));
    cell->setSelectedBackgroundView(white);
    const auto& rows = model().umbrales;
    // A row outside the model gets a cell with backgrounds only.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return cell;
    const QStringList& texts = rows[static_cast<std::size_t>(indexPath.row)].columnas;
    const CTUmbralesFrames frames = CTUmbralesFrames::current();
    for (int c = 0; c < CTUmbralesFrames::kColumns && c < texts.size(); ++c) {
        auto* label = new kit::Label(cell->contentView());
        const int x = frames.columnX(c), w = frames.width(c);
        // The first four columns are texts: left-aligned, with a margin of 5 on each side, so one
        // at x 100 and 120 wide gets a label at 105, 110 wide. The two number columns use a fixed
        // width of 45, centred.
        label->setGeometry(c < 4 ? QRect(x + 5, 0, w - 10, 24) : QRect(x + 5, 0, 45, 24));
        TableUtils::labelsTabForData(label);
        label->setTextAlignment(c < 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setText(texts[c]);
        CTChrome::recuadro(QRect(x, 0, w, 25), cell);
    }
    return cell;
}

void ZCTUmbrales::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto& rows = model().umbrales;
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return;
    const CTUmbralFila& row = rows[static_cast<std::size_t>(indexPath.row)];
    // The key is kept, not the row number, so that umbralesLeidos() can find the threshold again
    // after a read that reorders the rows.
    comentado_ = row.clave;
    auto* content = new ZCTUmbralComment(row.comentario);
    content->setPreferredContentSize(QSize(250, 200));
    if (popOver_) {
        // One popover serves every row and only its content changes. The old content is fetched
        // before the swap, because afterwards the getter would give the new one. It was made
        // without a parent, so it is deleted here, and through deleteLater() so that it goes only
        // once control is back in the event loop.
        kit::ViewController* old = popOver_->contentViewController();
        popOver_->setContentViewController(content);
        if (old && old != content) old->deleteLater();
    } else {
        popOver_ = new kit::PopoverController(content, this);
    }
    // It points at the threshold whose comment it shows: a fixed spot above the table pointed at no row.
    popOver_->presentPopoverFromRect(tableDatos_->rectForRowAtIndexPath(indexPath, view()), view(),
                                     kit::PopoverController::ArrowDirection::Up, true);
}
