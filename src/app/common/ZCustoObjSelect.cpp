/*
 * Shows objectives as rows with check marks and keeps rows and choices in step with the value
 * list. The constructor fills the rows as bare texts and starts the reading; each result shown
 * runs objetivosLeidos, which ties rows to objectives, renames or drops rows and choices, and
 * reloads the table once the view is loaded. A tap toggles the row's entry in selected_, and a
 * removal is told to the delegate as its position there.
 */
#include "app/common/ZCustoObjSelect.h"

#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "kit/drawing/TextColor.h"

#include <QLabel>

ZCustoObjSelect::ZCustoObjSelect(QStringList items, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent),
      objetivos_(this, "de los objetivos de actividad", ReadFailure::shown()) {
    // Rows start without an objective; until objetivosLeidos ties one to them they can only be
    // compared by text.
    for (QString& texto : items) filas_.push_back({std::move(texto), std::nullopt});
    objetivos_.onShown([this](const ObjetivosActividad&) { objetivosLeidos(); });
    objetivos_.followSynchronizations({"MIRVO"});
    objetivos_.load([] { return ObjetivosActividad::leer(); });
}

ZCustoObjSelect::ZCustoObjSelect(QStringList items, std::vector<ObjetivoActividad> selected, QObject* parent)
    : ZCustoObjSelect(std::move(items), parent) {
    // The delegated constructor has already called load(), so these choices are checked against
    // the stored objectives when a result is shown.
    selected_ = std::move(selected);
    clearTable_ = true;
}

QStringList ZCustoObjSelect::custom() const {
    QStringList out;
    for (const Fila& f : filas_) out << f.texto;
    return out;
}

bool ZCustoObjSelect::soloMensaje() const {
    return !filas_.empty() && (filas_.front().texto == kSinTipo || filas_.front().texto == kSinObjetivos);
}

// A row tied to an objective is matched through mismoQue, so a changed description does not lose
// its check mark; a row still without one falls back on comparing descriptions.
int ZCustoObjSelect::elegida(const Fila& fila) const {
    for (std::size_t i = 0; i < selected_.size(); ++i)
        if (fila.objetivo ? selected_[i].mismoQue(*fila.objetivo) : selected_[i].descripcion == fila.texto)
            return static_cast<int>(i);
    return -1;
}

void ZCustoObjSelect::objetivosLeidos() {
    const ObjetivosActividad& leidos = objetivos_.model();
    // A list holding just a message has no objectives to tie, so its row stays as it is; the
    // choices below are brought up to date all the same.
    if (!soloMensaje()) {
        std::vector<Fila> filas;
        for (Fila& f : filas_) {
            // A text that matches no description keeps its row and is tried again at the next
            // reading.
            if (!f.objetivo) {
                // A text names the first objective of its description; from then on the codes hold the row.
                if (const ObjetivoActividad* o = leidos.conDescripcion(f.texto)) f.objetivo = *o;
                filas.push_back(std::move(f));
            } else if (const ObjetivoActividad* o = leidos.ahora(*f.objetivo)) {
                filas.push_back({o->descripcion, *o});
            }
            // An objective the run removed is offered no more.
        }
        filas_ = std::move(filas);
    }
    // From the last, so that each position told is the one the delegate's list has then.
    for (std::size_t i = selected_.size(); i-- > 0;) {
        // With the choices at 0 and 2 of three gone, the delegate hears 2 and then 0; erasing 2
        // first leaves position 0 valid.
        if (const ObjetivoActividad* o = leidos.ahora(selected_[i])) {
            selected_[i] = *o;
        } else {
            selected_.erase(selected_.begin() + static_cast<std::ptrdiff_t>(i));
            if (auto* d = delegate_.get()) d->removeItemSelectedAtPath(static_cast<std::int32_t>(i));
        }
    }
    leido_ = true;
    if (isViewLoaded()) tableView()->reloadData();
}

void ZCustoObjSelect::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    if (clearTable_) {
        tableView()->setBackgroundColor(Qt::transparent);
        tableView()->setSeparatorColor(Qt::transparent);
    }
}

int ZCustoObjSelect::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(filas_.size()); }

kit::TableViewCell* ZCustoObjSelect::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    QLabel* label = cell->textLabel();
    label->setFont(ZColorSelector::fontForTextWithSize(15));
    kit::setTextColor(label, ZColor::greenTervalon());
    label->setAutoFillBackground(false);
    // A row outside the list gets a styled cell without text or check mark.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(filas_.size())) return cell;
    const Fila& fila = filas_[static_cast<std::size_t>(indexPath.row)];
    label->setText(fila.texto);
    if (elegida(fila) >= 0) cell->setAccessoryType(kit::TableViewCellAccessoryType::Checkmark);
    return cell;
}

void ZCustoObjSelect::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (soloMensaje() || indexPath.row < 0 || indexPath.row >= static_cast<int>(filas_.size())) return;
    const Fila fila = filas_[static_cast<std::size_t>(indexPath.row)];
    kit::TableViewCell* cell = table ? table->cellForRowAtIndexPath(indexPath) : nullptr;

    // The position is taken before the erase, so selected_ and the delegate are both given the
    // index the choice had while it was still there.
    if (const int position = elegida(fila); position >= 0) {
        if (cell) cell->setAccessoryType(kit::TableViewCellAccessoryType::None);
        selected_.erase(selected_.begin() + position);
        if (auto* d = delegate_.get()) d->removeItemSelectedAtPath(position);
        return;
    }
    // Until the value list is read there is no objective to add.
    if (!leido_) return;
    if (cell) cell->setAccessoryType(kit::TableViewCellAccessoryType::Checkmark);
    // A text no objective has is reported, but adds nothing.
    if (fila.objetivo) selected_.push_back(*fila.objetivo);
    if (auto* d = delegate_.get()) d->customObjSelectedItem(ZCustoObjDictionary{fila.texto, indexPath});
}
