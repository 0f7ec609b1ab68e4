#include "app/commterms/ZCTUmbrales.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColor.h"
#include "app/commterms/CTChrome.h"
#include "app/commterms/CTImages.h"
#include "app/commterms/CommTermsRules.h"
#include "app/commterms/ZCTUmbralComment.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/drawing/Color.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"

ZCTUmbrales::ZCTUmbrales(const QString& pdvKey, QObject* parent)
    : kit::ViewController(parent), pdvKey_(pdvKey), pdvHead_(CTLookup::cabecera(pdvKey)) {}

ZCTUmbrales::~ZCTUmbrales() {
    if (popOver_) popOver_->dismissPopover(false);
}

void ZCTUmbrales::loadView() {
    auto* root = new QWidget();
    root->resize(900, 500);
    setView(root);
}

void ZCTUmbrales::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    QWidget* root = view();
    auto* header = new CustomFlatHeader(QRect(0, 0, 900, 40), root);
    header->titleLabel()->setText(kTitulo);
    close_ = new kit::Button(kit::Button::Type::Custom, root);
    close_->setGeometry(860, 10, 32, 34);
    close_->setImage(CTImages::named(QStringLiteral("closeGreen.png")));
    close_->addTarget([this](kit::Control*) { closeModal(); }, kit::ControlEvent::TouchUpInside);

    tableDatos_ = new kit::TableView(kit::TableViewStyle::Plain, root);
    tableDatos_->setGeometry(45, 125, 810, 289);
    tableDatos_->setRowHeight(24);
    tableDatos_->setBackgroundColor(kit::Color::clear());
    tableDatos_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    tableDatos_->setDataSource(this);
    tableDatos_->setDelegate(this);

    auto* band = new QWidget(root);
    band->setGeometry(45, 85, 810, 40);
    CTChrome::vistaGradientTabSub(band, QSize(810, 40));
    struct Col {
        QRect frame;
        QString title;
    };
    const Col cols[] = {{{0, 0, 178, 40}, QStringLiteral("Gestor Comercial")},
                        {{178, 0, 174, 40}, QStringLiteral("T. Envase")},
                        {{352, 0, 174, 40}, QStringLiteral("Agr. Marca")},
                        {{526, 0, 174, 40}, QStringLiteral("Formato")},
                        {{700, 0, 110, 20}, QString()},
                        {{700, 20, 55, 20}, QStringLiteral("%")},
                        {{755, 20, 55, 20}, QStringLiteral("€/L")}};
    for (const Col& c : cols) CTChrome::recuadro(c.frame, band);
    for (const Col& c : cols) {
        auto* label = new kit::Label(band);
        label->setGeometry(c.frame);
        label->setNumberOfLines(1);
        TableUtils::subtituloTab(label);
        label->setText(c.title);
        if (c.title.isEmpty()) frenteLbl_ = label;
    }
    initSegmentedControl();
}

void ZCTUmbrales::initSegmentedControl() {
    QStringList titles;
    frentesCod_.clear();
    for (const auto& f : SUP_MIRVOFRENTE_VENTAS_CUST::findAll()) {
        titles << QString::fromStdString(f->FRENTE_DESC());
        frentesCod_ << QString::fromStdString(f->FRENTE_COD());
    }
    frentes_ = new kit::SegmentedControl(titles, view());
    frentes_->setGeometry(70, 450, 760, 40);
    frentes_->setTintColor(ZColor::greenTervalon());
    frentes_->setTag(kFrentesTag);
    frentes_->addTarget([this](kit::Control*) { segmentedControlIndexChanged(); }, kit::ControlEvent::ValueChanged);
    // The point of sale's own front first, when the list knows it.
    const QString own = pdvHead_ && pdvHead_->frente ? *pdvHead_->frente : QString();
    for (int i = 0; i < frentesCod_.size(); ++i)
        if (!own.isEmpty() && frentesCod_[i] == own) {
            frentes_->setSelectedSegmentIndex(i);
            frenteLbl_->setText(own);
            getUmbralesByFrente(own);
        }
    tableDatos_->reloadData();
}

void ZCTUmbrales::getUmbralesByFrente(const QString& code) {
    arrayDatos_ = SUP_MIRVOTHRSH_COMM_TERMS_CUST::findByFrente(code.toStdString());
    // The rows' texts with the rows: drawing one reads nothing.
    textos_.clear();
    for (const auto& row : *arrayDatos_) textos_.push_back(row ? columnas(*row) : QStringList(6, QString()));
}

void ZCTUmbrales::segmentedControlIndexChanged() {
    const int i = frentes_->selectedSegmentIndex();
    if (i < 0 || i >= frentesCod_.size()) return;
    getUmbralesByFrente(frentesCod_[i]);
    frenteLbl_->setText(frentesCod_[i]);
    tableDatos_->reloadSections({0}, kit::TableViewRowAnimation::Fade);
}

void ZCTUmbrales::closeModal() {
    if (popOver_) popOver_->dismissPopover(false);
    dismissViewController(true);
}

QStringList ZCTUmbrales::columnas(const SUP_MIRVOTHRSH_COMM_TERMS_CUST& row) {
    const auto eur = row.THRSH_EURLIT();
    return {QString::fromStdString(row.MANAGER()),
            CTLookup::contenedor(row.CONTAINER_ID()),
            CTLookup::marca(row.MARK_ID()),
            CTLookup::formato(row.FORMAT_ID()),
            CommTermsRules::formato(row.THRSH_PERCENT(), 2) + u'%',
            CommTermsRules::formato(eur, 2)};
}

int ZCTUmbrales::numberOfRowsInSection(kit::TableView*, int) { return arrayDatos_ ? static_cast<int>(arrayDatos_->size()) : 0; }

kit::TableViewCell* ZCTUmbrales::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // Every row gets a new cell; without a reuse identifier the table deletes the ones it drops.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QString());
    cell->setBackgroundView(new CustomCellBackground());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    auto* white = new QWidget();
    white->setAutoFillBackground(true);
    white->setPalette(QPalette(Qt::white));
    cell->setSelectedBackgroundView(white);
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(textos_.size())) return cell;
    const QStringList& texts = textos_[static_cast<std::size_t>(indexPath.row)];
    const int boxes[][2] = {{0, 178}, {178, 174}, {352, 174}, {526, 174}, {700, 55}, {755, 55}};
    for (int c = 0; c < 6; ++c) {
        auto* label = new kit::Label(cell->contentView());
        const int x = boxes[c][0], w = boxes[c][1];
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
    if (!arrayDatos_ || indexPath.row < 0 || indexPath.row >= static_cast<int>(arrayDatos_->size())) return;
    auto* content =
        new ZCTUmbralComment(QString::fromStdString((*arrayDatos_)[static_cast<std::size_t>(indexPath.row)]->COMMENTS()));
    content->setPreferredContentSize(QSize(250, 200));
    if (popOver_) {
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
