/*
 * Draws a fixed table of search criteria, keeps the choices in form_ and hands them to the
 * delegate as a dictionary when the search row is pressed. The fronts and channels on offer are
 * read by readLists and arrive in listsShown, at first and again after synchronizations, when
 * choices no longer listed are dropped. A front row opens a picker below the table; the channel
 * row presents PVHorecaFilter, which reports back through addHoreca, removeHoreca and
 * updateSelected. Until listsRead_ is set, neither kind of choice opens. Rows are always redrawn
 * from form_, so a change must be stored there before reload.
 */
#include "app/pdv/PVFilterContent.h"

#include "app/common/ColumnRules.h"

#include "SUP_JOQ00VAL_FRENTE_NC.h"
#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "app/common/ButtonTexts.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/DCRoundSwitch.h"
#include "app/common/Utils.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/controls/TextField.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <algorithm>

// The position in this list is the row number, so its order must match the row constants, and each
// of the kRows rows needs a title here.
const QStringList& PVFilterContent::rowTitles() {
    static const QStringList titles{QStringLiteral("Nombre"),
                                    QStringLiteral("Calle"),
                                    QStringLiteral("Localidad"),
                                    QStringLiteral("Código Postal"),
                                    QStringLiteral("Frente"),
                                    QStringLiteral("Frente de Vino"),
                                    QStringLiteral("Frente de Café"),
                                    QStringLiteral("Frente Indirecto"),
                                    QStringLiteral("Desarrollo Botella"),
                                    QStringLiteral("Canal Horeca"),
                                    QStringLiteral("Buscar"),
                                    QStringLiteral("Limpiar Filtros")};
    return titles;
}

PVFilterContent::PVFilterContent(kit::TableViewStyle style, std::string_view appGes)
    : kit::TableViewController(style), appGes_(appGes) {
    // The callback is registered before the load starts, so the first result finds it in place.
    // The reader captures nothing and so does not depend on this controller.
    lists_.onShown([this](const ValueLists&) { listsShown(); });
    lists_.followSynchronizations({"MIRVO", "JOQ00"});
    lists_.load([] { return readLists(); });
}

PVFilterContent::ValueLists PVFilterContent::readLists() {
    ValueLists lists;
    // A failed read raises, so that the form keeps the lists it showed: read as empty ones, they would drop the
    // fronts and channels the user chose.
    lists.channels = PVFilterForm::orderChannels(PVHorecaFilter::allChannels());
    for (const auto& f : SUP_MIRVOFRENTE_VENTAS_CUST::findAll())
        lists.fronts[0].push_back({QString::fromStdString(f->FRENTE_DESC()), QString::fromStdString(f->FRENTE_COD())});
    // Kinds 0, 1 and 2 fill slots 1, 2 and 3, the order of the wine, coffee and indirect rows. The
    // coffee row, two after Frente, thus reads fronts[2], which was filled from kind 1.
    for (int kind = 0; kind < 3; ++kind)
        for (const auto& f : Utils::getFrentesNC(kind))
            lists.fronts[static_cast<std::size_t>(kind) + 1].push_back(
                {QString::fromStdString(f->DESCRI()), QString::fromStdString(f->FRENTE())});
    return lists;
}

void PVFilterContent::listsShown() {
    if (!listsRead_) {
        listsRead_ = true;
        // showFilter may have run while there were no channels to match against. Only the channel
        // selection is taken again from the values in force, so text typed in the meantime stays.
        if (inForce_) form_.horecaSelected = PVFilterForm::fromValues(*inForce_, aHoreca()).horecaSelected;
        MLOG_CONSOLE("TOTAL FRENTE V %@", static_cast<unsigned long>(lists_.model().fronts[1].size()));
        MLOG_CONSOLE("TOTAL FRENTE C %@", static_cast<unsigned long>(lists_.model().fronts[2].size()));
    } else {
        dropGoneChoices();
        // The channel list open over the form shows the channels as they now are.
        if (horeca_) horeca_->showChannels(aHoreca());
    }
    // A picker left open must follow the new list: it closes when the list is now empty, otherwise
    // it reloads.
    if (picker_) {
        const int row = frontRowOf(picker_);
        const auto& list = frontList(row);
        if (list.empty()) {
            closePicker(row);
        } else {
            picker_->reloadAllComponents();
            // Matched by code, since the chosen front may have moved to another position or been
            // renamed.
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].code == front(row).code) picker_->selectRow(static_cast<int>(i), 0);
        }
    }
    // The first load redraws the whole table; without a loaded view, reload does nothing and the
    // rows take their values from form_ when they are built.
    if (!lists_.refreshing() || !isViewLoaded()) {
        reload();
        return;
    }
    // The rows of typed criteria keep their fields (the user may be typing in one); only the choices redraw.
    QList<kit::IndexPath> choices;
    for (int row = CodigoPostal + 1; row < kRows; ++row) choices << kit::IndexPath{0, row};
    tableView()->reloadRowsAtIndexPaths(choices, kit::TableViewRowAnimation::None);
}

void PVFilterContent::dropGoneChoices() {
    for (int row = Frente; row <= FrenteIndirecto; ++row) {
        PVFilterForm::Front& chosen = front(row);
        // A front without a code means that none is chosen, so there is nothing to look up.
        if (!chosen.code) continue;
        const auto& list = frontList(row);
        const auto listed = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.code == chosen.code; });
        if (listed == list.end())
            chosen = {};
        else
            chosen = *listed;  // renamed, it shows its new name
    }
    // No selection at all stays that way. A selection that exists is filtered and remains a
    // selection even when every channel in it has gone, as an empty vector rather than nullopt.
    if (!form_.horecaSelected) return;
    const auto& channels = aHoreca();
    std::vector<PVFilterForm::Channel> kept;
    for (const PVFilterForm::Channel& c : *form_.horecaSelected) {
        const auto listed = std::find_if(channels.begin(), channels.end(),
                                         [&](const auto& listedChannel) { return listedChannel.code == c.code; });
        // The current entry is stored rather than the old one, so a renamed channel shows its new
        // name; the order of the selection is kept.
        if (listed != channels.end()) kept.push_back(*listed);
    }
    form_.horecaSelected = std::move(kept);
}

// For "GA" the wine row gives 450 by 440 and the coffee row 450 by 524; other application types
// get 524 for any row.
QSize PVFilterContent::closedPickerSize(std::string_view appGes, int row) {
    if (appGes == "GA" && (row == Frente || row == FrenteVino)) return QSize(450, 440);
    return QSize(450, 524);
}

void PVFilterContent::viewDidLoad() {
    setPreferredContentSize(QSize(450, 525));
    tableView()->setScrollEnabled(false);
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setSeparatorColor(Qt::transparent);
}

void PVFilterContent::showFilter(const PVFilterValues& values) {
    inForce_ = values;
    // The channels in force are found among the channels once these are read.
    form_ = PVFilterForm::fromValues(values, aHoreca());
    reload();
}

const std::vector<PVFilterForm::Front>& PVFilterContent::frontList(int row) const {
    // The clamp keeps the index between 0 and 3 whatever row is asked for: a row before Frente
    // reads the first list, one after FrenteIndirecto the last.
    return lists_.model()
        .fronts[static_cast<std::size_t>(std::clamp(row, static_cast<int>(Frente), static_cast<int>(FrenteIndirecto)) - Frente)];
}

// Returns a reference into form_, so assigning to the result changes the form. Rows other than the
// three named cases share form_.frente.
PVFilterForm::Front& PVFilterContent::front(int row) {
    switch (row) {
        case FrenteVino:
            return form_.frenteVino;
        case FrenteCafe:
            return form_.frenteCafe;
        case FrenteIndirecto:
            return form_.frenteIndirecto;
        default:
            return form_.frente;
    }
}

int PVFilterContent::numberOfRowsInSection(kit::TableView*, int) { return kRows; }

int PVFilterContent::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 44; }

void PVFilterContent::reload() {
    if (isViewLoaded()) tableView()->reloadData();
}

kit::TableViewCell* PVFilterContent::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const int row = indexPath.row;
    const bool button = row == Buscar || row == Limpiar;
    // The Value1 style supplies the detail label in which the channel row shows its count.
    auto* cell = new kit::TableViewCell(button ? kit::TableViewCellStyle::Default : kit::TableViewCellStyle::Value1,
                                        QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->textLabel()->setText(rowTitles().at(row));
    cell->textLabel()->setFont(kit::Fonts::system(18));
    kit::setTextColor(cell->textLabel(), button ? QColor(Qt::white) : ZColorSelector::colorForText());
    QWidget* content = cell->contentView();
    if (button) {
        // The button rows are drawn in the corporate green with a centred title.
        cell->setBackgroundColor(row == Buscar ? ZColor::greenTervalon() : ZColorSelector::secondaryButtonGrey());
        cell->textLabel()->setAlignment(Qt::AlignCenter);
        return cell;
    }
    cell->setBackgroundView(new CustomCellBackground);
    cell->setSelectedBackgroundView(new CustomCellBackground);
    if (row <= CodigoPostal) {
        auto* field = new kit::TextField(content);
        field->setGeometry(190, 7, 240, 30);
        ColumnRules::criterion(*field);
        field->setFont(kit::Fonts::system(18));
        field->setTextColor(Qt::black);
        field->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Indexed by the row itself, which the test against CodigoPostal keeps within 0 to 3;
        // textFieldDidChange lists the same four members in the same order.
        const QString values[] = {form_.nombre, form_.calle, form_.localidad, form_.cp};
        field->setText(values[row]);
        kit::setTag(field, 100 + row);
        field->addTarget(
            [this, row](kit::Control* sender) { textFieldDidChange(row, static_cast<kit::TextField*>(sender)->text()); },
            kit::ControlEvent::EditingChanged, this);
    } else if (row <= FrenteIndirecto) {
        auto* label = new kit::Label(front(row).description, content);
        label->setGeometry(170, 7, 240, 30);
        label->setFont(kit::Fonts::system(18));
        label->setTextColor(Qt::black);
        label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    } else if (row == Botella) {
        auto* toggle = new DCRoundSwitch(QRect(0, 0, 80, 28));
        toggle->setOnText(QStringLiteral("Si"));
        toggle->setOffText(QStringLiteral("No"));
        toggle->setOnTintColor(ZColorSelector::colorForTitles());
        // The switch has no flag of its own in the form: it is on exactly when the list of bottle
        // developments is not empty.
        toggle->setOn(!form_.botella.isEmpty());
        toggle->addTarget([this](kit::Control* sender) { cambioSeleccionBotella(static_cast<DCRoundSwitch*>(sender)->isOn()); },
                          kit::ControlEvent::ValueChanged, this);
        cell->setAccessoryView(toggle);
    } else if (row == Canal) {
        // Without a count the detail label is left unset.
        if (auto count = form_.canalesSeleccionados()) cell->detailTextLabel()->setText(*count);
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    }
    return cell;
}

void PVFilterContent::textFieldDidChange(int row, const QString& text) {
    QString* fields[] = {&form_.nombre, &form_.calle, &form_.localidad, &form_.cp};
    // Stored without a reload, which would replace the field the user is typing in. The range test
    // guards the array index.
    if (row >= Nombre && row <= CodigoPostal) *fields[row] = text;
}

void PVFilterContent::cambioSeleccionBotella(bool on) {
    // On selects every bottle development there is, off an empty list; single ones cannot be
    // chosen here.
    form_.botella = on ? Utils::paramBotella_obtenerTodosDesarrolloBotella() : QStringList();
}

void PVFilterContent::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const int row = indexPath.row;
    if (row >= Frente && row <= FrenteIndirecto) {
        if (row == FrenteVino) MLOG_CONSOLE("frente VINO");
        if (row == FrenteCafe) MLOG_CONSOLE("frente CAFE");
        // Until the lists are read there is nothing to choose from, nor to say there is none.
        if (!listsRead_) return;
        // The empty-list message appears only while no picker is open, so that a press can still
        // close one that is.
        if (frontList(row).empty() && !opened_) {
            kit::AlertView(kMensaje, kSinDatos, nullptr, ButtonTexts::kAceptar).show();
            return;
        }
        // An open picker is closed by a press on any front row, not just its own. With the picker
        // of Frente open, a first press on the wine row closes it and a second opens the wine
        // picker.
        if (opened_)
            closePicker(row);
        else
            openPickerFor(row);
        reload();
    } else if (row == Canal) {
        if (!listsRead_) return;
        auto* list = new PVHorecaFilter(aHoreca(), form_.horecaSelected);
        list->setDelegate(this);
        list->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
        list->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
        // Remembered so that listsShown can refresh the channel list while it is open.
        horeca_ = list;
        presentViewController(list, true);
        list->setPreferredContentSize(QSize(450, 500));
        if (opened_) closePicker();
    } else if (row == Buscar) {
        buscar();
    } else if (row == Limpiar) {
        limpiar();
    }
}

void PVFilterContent::closePicker(int row) {
    setPreferredContentSize(closedPickerSize(appGes_, row));
    opened_ = false;
    // deleteLater waits for the event loop, so a picker still handling an event is not destroyed
    // under its own call. Clearing picker_ at once keeps listsShown from using it.
    if (picker_) picker_->deleteLater();
    picker_ = nullptr;
}

// Turns the picker's tag back into its row: the tag at index 2 gives Frente + 2, the coffee row.
// An unknown tag falls back to Frente.
int PVFilterContent::frontRowOf(const kit::PickerView* picker) const {
    const int tag = kit::tag(picker);
    for (int i = 0; i < 4; ++i)
        if (kPickerTag[i] == tag) return Frente + i;
    return Frente;
}

// The row's list must not be empty, because an entry is read from it below;
// didSelectRowAtIndexPath checks this before calling.
void PVFilterContent::openPickerFor(int row) {
    setPreferredContentSize(QSize(450, 710));
    auto* picker = new kit::PickerView(view());
    picker->setGeometry(0, 485, 450, 205);
    picker->setShowsSelectionIndicator(true);
    // Set before the data source and the delegate, since their callbacks find the right list
    // through this tag.
    kit::setTag(picker, kPickerTag[row - Frente]);
    picker->setDataSource(this);
    picker->setDelegate(this);
    const auto& list = frontList(row);
    PVFilterForm::Front& value = front(row);
    int selected = 0;
    // The current front is found by its description: with "A", "B" and "C" listed, "B" selects
    // position 1. No front, or one that is not listed, selects position 0.
    if (!value.description.isEmpty()) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].description == value.description) selected = static_cast<int>(i);
    }
    // Opening the picker already makes a choice: the entry it starts on goes into the form even if
    // the user never turns the wheel.
    value = list[static_cast<std::size_t>(selected)];
    picker->reloadAllComponents();
    picker->selectRow(selected, 0);
    picker->show();
    picker_ = picker;
    opened_ = true;
}

int PVFilterContent::numberOfComponents(kit::PickerView*) { return 1; }

int PVFilterContent::numberOfRowsInComponent(kit::PickerView* picker, int) {
    return static_cast<int>(frontList(frontRowOf(picker)).size());
}

QString PVFilterContent::titleForRow(kit::PickerView* picker, int row, int) {
    const auto& list = frontList(frontRowOf(picker));
    // A row outside the list gets an empty title instead of an access past its end.
    return row >= 0 && row < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(row)].description : QString();
}

void PVFilterContent::didSelectRow(kit::PickerView* picker, int row, int) {
    const int frontRow = frontRowOf(picker);
    const auto& list = frontList(frontRow);
    // Guards the index below; a row that is not in the current list leaves the form unchanged.
    if (row < 0 || row >= static_cast<int>(list.size())) return;
    front(frontRow) = list[static_cast<std::size_t>(row)];
    reload();
}

void PVFilterContent::addHoreca(const PVFilterForm::Channel& channel) { form_.addHoreca(channel); }

void PVFilterContent::removeHoreca(const PVFilterForm::Channel& channel) { form_.removeHoreca(channel); }

// addHoreca and removeHoreca change form_ without redrawing; this call brings the count on the
// channel row up to date.
void PVFilterContent::updateSelected() { reload(); }

void PVFilterContent::buscar() {
    MLOG_CONSOLE("BUSCANDO......");
    // The form is not dismissed here, unlike in limpiar; the weakly held delegate gets the
    // criteria and decides what follows.
    if (auto* d = delegate_.get()) d->startSearch(form_.dictionary());
}

void PVFilterContent::limpiar() {
    MLOG_CONSOLE("BORRANDO CRITERIOS");
    // The form is emptied before the reload, so that the redrawn rows show no criteria.
    form_.reset();
    // Also restores the preferred size that openPickerFor had enlarged.
    if (opened_) closePicker();
    if (auto* d = delegate_.get()) d->resetFilters();
    reload();
    dismissViewController(true);
}
