/*
 * Shows actions and activations mixed in one table, with their texts read ahead rather than while
 * drawing. setListadoAcciones hands a list to leido_, leer looks up each entry again by its key
 * and builds finished rows, and mostrarLeido stores them in filas_, from which cells, row keys and
 * taps are answered. The last tapped entry is kept in elegido_, so that a later reading without it
 * can be announced to the user.
 */
#include "app/actions/ZContenedorAcciones.h"

#include "app/actions/AccionReglas.h"
#include "app/actions/AccionTextos.h"
#include "app/common/GoneNotice.h"
#include "app/common/OptionalText.h"
#include "app/common/StoredRowKey.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "mobile/log/Logger.h"

#include "SUP_CMKTLEAD_STATUS_CUST.h"

ZContenedorAcciones::ZContenedorAcciones(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {
    // The handler is set before setListadoAcciones can start a reading, so no result arrives
    // without one.
    leido_.onShown([this](const Leido& leido) { mostrarLeido(leido); });
    leido_.followSynchronizations({"CMKT"});
}

void ZContenedorAcciones::setListadoAcciones(const std::vector<Elemento>& lista) {
    listadoAcciones_ = lista;
    filas_.clear();
    // The choice belongs to the former list. Left in place, it would be reported as gone when the
    // new list doesn't contain it.
    elegido_.reset();
    if (isViewLoaded()) tableView()->reloadData();
    // The task works on its own copy of the list, and leer uses no member of the controller, so a
    // later call that replaces listadoAcciones_ doesn't disturb it.
    leido_.load([lista] { return leer(lista); });
}

ZContenedorAcciones::Leido ZContenedorAcciones::leer(const std::vector<Elemento>& lista) {
    Leido leido;
    for (const Elemento& e : lista) {
        if (const auto* accion = std::get_if<std::shared_ptr<SUP_CMKTACTION>>(&e)) {
            // A null entry, or an action no longer stored, is left out of the rows.
            const auto a = *accion ? SUP_CMKTACTION::findByPrimaryKey((*accion)->ACTION_ID()) : nullptr;
            if (a)
                leido.filas.push_back({a, QString::fromStdString(a->DESCRIPTION().value_or(std::string())),
                                       cadenaParaIntervalo(a->PLANNED_START_DATE(), a->PLANNED_END_DATE())});
        } else if (const auto& lead = std::get<std::shared_ptr<SUP_CMKTLEAD>>(e)) {
            // The entity is read afresh by id, so the row shows stored values and not those of the
            // object passed in. A status code without a text leaves the second line empty.
            if (const auto l = SUP_CMKTLEAD::findByPrimaryKey(lead->LEAD_ID()))
                leido.filas.push_back({l, textOf(l->LEAD_DESC()), cadenaParaEstado(l->STATUS()).value_or(QString())});
        }
    }
    return leido;
}

void ZContenedorAcciones::mostrarLeido(const Leido& leido) {
    filas_ = leido.filas;
    listadoAcciones_.clear();
    // Rebuilt from the rows, so the list holds just the entries that were found, index for index
    // with filas_.
    for (const Fila& f : filas_) listadoAcciones_.push_back(f.elemento);
    // A refresh keeps the place in the table; a new list is loaded from scratch.
    if (leido_.refreshing())
        tableView()->reloadDataInPlace();
    else
        tableView()->reloadData();
    if (!elegido_) return;
    // Entries are compared by the text of their key, not by pointer, because each reading fetches
    // its entities anew.
    const QString elegido = claveDe(*elegido_).text;
    const bool sigue = std::any_of(listadoAcciones_.begin(), listadoAcciones_.end(),
                                   [&](const Elemento& e) { return claveDe(e).text == elegido; });
    if (sigue) return;
    // The kind has to be read before the reset below, which empties elegido_. The reset in turn
    // keeps the next reading from announcing the same loss again.
    const bool accion = std::holds_alternative<std::shared_ptr<SUP_CMKTACTION>>(*elegido_);
    elegido_.reset();
    GoneNotice::show(QString(), accion ? kAccionRetirada : kActivacionRetirada, {});
}

kit::RowKey ZContenedorAcciones::claveDe(const Elemento& e) {
    // Actions and activations are told apart as the activity's results name them: 1 an action, 2 an activation.
    if (const auto* accion = std::get_if<std::shared_ptr<SUP_CMKTACTION>>(&e))
        return *accion ? storedRowKey(QStringLiteral("1/") + QString::fromStdString((*accion)->ACTION_ID()), **accion)
                       : kit::RowKey();
    const auto& lead = std::get<std::shared_ptr<SUP_CMKTLEAD>>(e);
    // An action and an activation that share the id 100 pass the texts "1/100" and "2/100", so
    // their rows don't collide. A null entry gets an empty key.
    return lead ? storedRowKey(QStringLiteral("2/") + QString::fromStdString(lead->LEAD_ID()), *lead) : kit::RowKey();
}

kit::RowKey ZContenedorAcciones::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // With no rows the table still shows one line with a notice, which has index 0 but no entry
    // behind it; it gets an empty key.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(filas_.size())) return {};
    return claveDe(filas_[static_cast<std::size_t>(indexPath.row)].elemento);
}

void ZContenedorAcciones::viewDidLoad() {
    tableView()->setBackgroundColor(kit::Color::clear());
    tableView()->setSeparatorColor(kit::Color::clear());
}

int ZContenedorAcciones::numberOfRowsInSection(kit::TableView*, int) {
    // An empty list counts as one row, the one that carries the notice.
    return filas_.empty() ? 1 : static_cast<int>(filas_.size());
}

int ZContenedorAcciones::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kAlturaFila; }

kit::TableViewCell* ZContenedorAcciones::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    return celdaParaAcciones(indexPath);
}

std::optional<QString> ZContenedorAcciones::cadenaParaEstado(const std::optional<std::string>& codigo) {
    if (!codigo) return std::nullopt;
    try {
        const auto estado = SUP_CMKTLEAD_STATUS_CUST::findByPrimaryKey(*codigo);
        if (estado) return QString::fromStdString(estado->LEAD_STS_DESC());
    } catch (const std::exception& e) {
        // A failed lookup is logged and treated like an unknown code, so one unreadable status
        // doesn't end the reading of the whole list.
        MLOG_ERROR("No se pudo leer el estado %@: %@", *codigo, e.what());
    }
    return std::nullopt;
}

QString ZContenedorAcciones::cadenaParaIntervalo(const std::optional<mobile::Date>& inicio,
                                                 const std::optional<mobile::Date>& fin) {
    return AccionReglas::textoValidez(inicio, fin);
}

kit::TableViewCell* ZContenedorAcciones::celdaParaAcciones(const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("CeldaActivaciones"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(13));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForTitles());
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(19));
    kit::LayerStyle::of(cell)->setBorder(1, ZColor::lightGray());
    kit::LayerStyle::of(cell)->setCornerRadius(1);
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(filas_.size())) {
        cell->textLabel()->setText(AccionTextos::kNoExistenAcciones);
        return cell;
    }
    const Fila& fila = filas_[static_cast<std::size_t>(indexPath.row)];
    cell->textLabel()->setText(fila.titulo);
    // Has to follow the title colour set above, which it replaces for actions; activations keep
    // that colour.
    if (std::holds_alternative<std::shared_ptr<SUP_CMKTACTION>>(fila.elemento)) kit::setTextColor(cell->textLabel(), Qt::black);
    cell->detailTextLabel()->setText(fila.detalle);
    return cell;
}

void ZContenedorAcciones::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(filas_.size())) {
        // The notice row is no entry, so a tap on it only removes the highlight.
        table->deselectRowAtIndexPath(indexPath, true);
        return;
    }
    // Remembered before the delegate is told, and also when there is none, so mostrarLeido can
    // check it after the next reading.
    elegido_ = filas_[static_cast<std::size_t>(indexPath.row)].elemento;
    if (auto* d = delegado_.get()) d->accionSeleccionada(indexPath, *elegido_);
}
