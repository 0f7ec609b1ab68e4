#include "app/actions/ZContenedorAcciones.h"

#include "app/actions/AccionReglas.h"
#include "app/actions/AccionTextos.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "mobile/log/Logger.h"

#include "SUP_CMKTLEAD_STATUS_CUST.h"

ZContenedorAcciones::ZContenedorAcciones(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {}

void ZContenedorAcciones::viewDidLoad() {
    tableView()->setBackgroundColor(kit::Color::clear());
    tableView()->setSeparatorColor(kit::Color::clear());
}

int ZContenedorAcciones::numberOfRowsInSection(kit::TableView*, int) {
    return listadoAcciones_.empty() ? 1 : static_cast<int>(listadoAcciones_.size());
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
    if (listadoAcciones_.empty()) {
        cell->textLabel()->setText(AccionTextos::kNoExistenAcciones);
        return cell;
    }
    const Elemento& e = listadoAcciones_.at(static_cast<std::size_t>(indexPath.row));
    if (const auto* accion = std::get_if<std::shared_ptr<SUP_CMKTACTION>>(&e)) {
        if (*accion) {
            cell->textLabel()->setText(QString::fromStdString((*accion)->DESCRIPTION().value_or(std::string())));
            kit::setTextColor(cell->textLabel(), Qt::black);
            cell->detailTextLabel()->setText(cadenaParaIntervalo((*accion)->PLANNED_START_DATE(), (*accion)->PLANNED_END_DATE()));
        }
    } else if (const auto& lead = std::get<std::shared_ptr<SUP_CMKTLEAD>>(e)) {
        cell->textLabel()->setText(textOf(lead->LEAD_DESC()));
        cell->detailTextLabel()->setText(cadenaParaEstado(lead->STATUS()).value_or(QString()));
    }
    return cell;
}

void ZContenedorAcciones::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (listadoAcciones_.empty()) {
        table->deselectRowAtIndexPath(indexPath, true);
        return;
    }
    if (auto* d = delegado_.get()) d->accionSeleccionada(indexPath);
}
