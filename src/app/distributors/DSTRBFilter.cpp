/*
 * Draws a search form for distributors as a table: three text criteria, a type chosen in a picker
 * laid below the rows, and two button rows. What the user types or picks is kept in optional
 * members, and the cells are built from these at each reload. Buscar hands them to the delegate as
 * a map, and Limpiar empties them and tells the delegate. The list of types arrives through
 * types_, whose handler fits the current choice and an open picker to the new list before
 * redrawing.
 */
#include "app/distributors/DSTRBFilter.h"

#include "SUP_MIRVORESELLER_TYPE_CUST.h"
#include "app/common/ColumnRules.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/controls/TextField.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

namespace {
namespace FILE_LOCAL {

// Cells look their title up by row number, so the order here must stay that of the row constants
// tested in cellForRowAtIndexPath.
const QStringList& rowTitles() {
    static const QStringList titles{QStringLiteral("Nombre"), QStringLiteral("Localidad"), QStringLiteral("Código"),
                                    QStringLiteral("Tipo"),   DSTRBFilter::kBuscar,        DSTRBFilter::kLimpiar};
    return titles;
}

// Six rows of 44 take 264 of the closed height of 270. The picker starts at 271 and is 205 high,
// so it ends at 476, within the open height of 490.
constexpr QSize kClosed{350, 270};
constexpr QSize kOpen{350, 490};
constexpr int kRowHeight = 44;

}  // namespace FILE_LOCAL
}  // namespace

// The handler is registered before the load is asked for, so that the first result also goes
// through typesShown.
DSTRBFilter::DSTRBFilter(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {
    types_.onShown([this](const std::vector<Type>&) { typesShown(); });
    types_.followSynchronizations({"MIRVO"});
    types_.load([] { return readTypes(); });
}

std::vector<DSTRBFilter::Type> DSTRBFilter::readTypes() {
    std::vector<Type> out;
    for (const auto& t : SUP_MIRVORESELLER_TYPE_CUST::findAll())
        out.push_back({QString::fromStdString(t->RESELLER_TYPE()), QString::fromStdString(t->TYPE_DESC())});
    return out;
}

// Index in types_ of the first type matching the choice, which is also its row in the picker; -1
// when nothing is chosen or nothing matches. Once a code is set the description is not compared,
// so a type whose description has changed is still found.
int DSTRBFilter::rowOfChoice() const {
    const std::vector<Type>& types = types_.model();
    for (std::size_t i = 0; i < types.size(); ++i)
        // The code names a type for good; a choice made only by opening the picker has its description alone.
        if (codTipo_ ? types[i].code == *codTipo_ : (tipo_ && types[i].desc == *tipo_)) return static_cast<int>(i);
    return -1;
}

// The choice is settled first, because the picker is then placed by rowOfChoice and the cells are
// drawn from tipo_.
void DSTRBFilter::typesShown() {
    typesRead_ = true;
    if (tipo_ || codTipo_) {
        const int row = rowOfChoice();
        if (row < 0) {
            // The type chosen is gone from the list: a search under it would find nothing.
            tipo_.reset();
            codTipo_.reset();
        } else {
            // The same code may now carry another description; the row and the search values take
            // the new one.
            tipo_ = types_.model()[static_cast<std::size_t>(row)].desc;
        }
    }
    if (picker_) {
        // With no types left the open picker is closed, opened_ being true whenever picker_ is
        // set.
        if (types_.model().empty()) {
            togglePicker();
        } else {
            picker_->reloadAllComponents();
            // The choice may have moved: a type inserted before row 2 makes it row 3, so the
            // picker is placed again, without animation.
            if (const int row = rowOfChoice(); row >= 0) picker_->selectRow(row, 0, false);
        }
    }
    reload();
}

void DSTRBFilter::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    setPreferredContentSize(FILE_LOCAL::kClosed);
    tableView()->setScrollEnabled(false);
    tableView()->setSeparatorColor(Qt::transparent);
    tableView()->setBackgroundColor(Qt::transparent);
    opened_ = false;
}

// A criterion never set has no key in the map. A type taken just by opening the picker gives kTipo
// without kCodTipo.
QVariantMap DSTRBFilter::values() const {
    QVariantMap out;
    const std::pair<const QString*, const std::optional<QString>*> pairs[] = {
        {&kNombre, &nombre_}, {&kLocalidad, &localidad_}, {&kCodigo, &codigo_}, {&kTipo, &tipo_}, {&kCodTipo, &codTipo_}};
    for (const auto& [key, value] : pairs)
        if (*value) out.insert(*key, **value);
    return out;
}

// No reload follows, as it would build a new field in place of the one being typed in.
void DSTRBFilter::textFieldDidChange(int tag, const QString& text) {
    if (tag == kNombreTag)
        nombre_ = text;
    else if (tag == kLocalidadTag)
        localidad_ = text;
    else if (tag == kCodigoTag)
        codigo_ = text;
}

// Types can arrive before the view exists; the table then draws them when it is first shown.
void DSTRBFilter::reload() {
    if (isViewLoaded()) tableView()->reloadData();
}

int DSTRBFilter::numberOfSections(kit::TableView*) { return 1; }

int DSTRBFilter::numberOfRowsInSection(kit::TableView*, int) { return kRows; }

int DSTRBFilter::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return FILE_LOCAL::kRowHeight; }

kit::TableViewCell* DSTRBFilter::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const int row = indexPath.row;
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->textLabel()->setText(FILE_LOCAL::rowTitles().value(row));
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    QWidget* content = cell->contentView();
    if (row == Buscar || row == Limpiar) {
        // The two button rows: a centred white title on the corporate green and on grey.
        cell->setBackgroundColor(row == Buscar ? ZColor::greenTervalon() : ZColorSelector::secondaryButtonGrey());
        kit::setTextColor(cell->textLabel(), Qt::white);
        cell->textLabel()->setAlignment(Qt::AlignCenter);
        return cell;
    }
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->setBackgroundView(new CustomCellBackground);
    cell->setSelectedBackgroundView(new CustomCellBackground);
    // The title keeps 120 on the left and 10 stay free on the right: a table 350 wide leaves 220.
    // A table narrower than 130 gives 0 instead of a negative width.
    const int width = std::max(0, tableView()->width() - 120 - 10);
    if (row == Tipo) {
        lTipo_ = new kit::Label(tipo_.value_or(QString()), content);
        lTipo_->setGeometry(120, 0, width, FILE_LOCAL::kRowHeight);
        lTipo_->setFont(ZColorSelector::fontForTextWithSize(18));
        lTipo_->setTextColor(Qt::black);
        lTipo_->setBackgroundColor(Qt::transparent);
        lTipo_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    // Rows 0, 1 and 2 become three consecutive tags, which textFieldDidChange maps back to their
    // members; the array of values below must keep the same order.
    const int tag = kNombreTag + row;
    auto* field = new kit::TextField(content);
    field->setGeometry(120, 7, width, 30);
    field->setFont(ZColorSelector::fontForTextWithSize(18));
    field->setTextColor(Qt::black);
    field->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setKeyboardType(kit::TextField::KeyboardType::NumbersAndPunctuation);
    ColumnRules::criterion(*field);
    const std::optional<QString>* values[] = {&nombre_, &localidad_, &codigo_};
    if (*values[row]) field->setText(**values[row]);
    kit::setTag(field, tag);
    field->addTarget([this, tag](kit::Control* sender) { textFieldDidChange(tag, static_cast<kit::TextField*>(sender)->text()); },
                     kit::ControlEvent::EditingChanged, this);
    return cell;
}

void DSTRBFilter::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    switch (indexPath.row) {
        case Tipo:
            // Until the types are read there is nothing to choose from, nor to say there is none.
            if (!typesRead_ && !opened_) return;
            // An open picker passes both checks, so a tap can still close it.
            if (types_.model().empty() && !opened_) {
                kit::AlertView(kMensaje, kSinTipos, nullptr, kAceptar).show();
                return;
            }
            togglePicker();
            // Redrawn after the toggle, since opening may have just set tipo_.
            reload();
            break;
        case Buscar:
            if (DSTRBFilterContentDelegate* owner = delegate()) owner->startSearch(values());
            break;
        case Limpiar:
            // The members are emptied before the delegate is told, so values() is already an empty
            // map if it is asked for during resetFilters.
            nombre_.reset();
            localidad_.reset();
            codigo_.reset();
            tipo_.reset();
            codTipo_.reset();
            if (DSTRBFilterContentDelegate* owner = delegate()) owner->resetFilters();
            reload();
            break;
        default:
            break;
    }
}

// Opens or closes the picker according to opened_. Opening needs at least one type, because the
// first is read without a check; didSelectRowAtIndexPath turns an empty list away beforehand.
void DSTRBFilter::togglePicker() {
    if (opened_) {
        setPreferredContentSize(FILE_LOCAL::kClosed);
        opened_ = false;
        while (QWidget* w = kit::ViewTag::find(view(), kPickerTag)) delete w;
        picker_ = nullptr;
        return;
    }
    setPreferredContentSize(FILE_LOCAL::kOpen);
    auto* picker = new kit::PickerView(view());
    picker->setGeometry(0, 271, 350, 205);
    picker->setDataSource(this);
    picker->setDelegate(this);
    picker->setShowsSelectionIndicator(true);
    kit::setTag(picker, kPickerTag);
    picker->reloadAllComponents();
    if (tipo_) {
        if (const int row = rowOfChoice(); row >= 0) picker->selectRow(row, 0, true);
    } else {
        // Opening the picker chooses its first type at once, the code staying as it was.
        picker->selectRow(0, 0, true);
        tipo_ = types_.model().front().desc;
    }
    picker->show();
    picker_ = picker;
    opened_ = true;
}

int DSTRBFilter::numberOfComponents(kit::PickerView*) { return 1; }

int DSTRBFilter::numberOfRowsInComponent(kit::PickerView*, int) { return static_cast<int>(types_.model().size()); }

// The row indexes the same vector that gives the row count; one outside it gets an empty title.
QString DSTRBFilter::titleForRow(kit::PickerView*, int row, int) {
    const std::vector<Type>& types = types_.model();
    if (row < 0 || row >= static_cast<int>(types.size())) return {};
    return types[static_cast<std::size_t>(row)].desc;
}

// Sets description and code together, so from here on rowOfChoice goes by the code. A row outside
// the list leaves the choice as it was.
void DSTRBFilter::didSelectRow(kit::PickerView*, int row, int) {
    const std::vector<Type>& types = types_.model();
    if (row < 0 || row >= static_cast<int>(types.size())) return;
    const Type& type = types[static_cast<std::size_t>(row)];
    tipo_ = type.desc;
    codTipo_ = type.code;
    reload();
}
