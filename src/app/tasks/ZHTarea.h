#pragma once
// The task header: a small fixed table with a task's importance, title, dates, main responsible and state,
// under its category. It draws the task in hand until its owner hands it what was read.
#include "SUP_MIRVOTASK.h"
#include "app/tasks/TareaContenido.h"
#include "kit/table/TableViewController.h"

#include <array>
#include <memory>
#include <optional>

class ZHTarea : public kit::TableViewController {
    Q_OBJECT
public:
    ZHTarea(kit::TableViewStyle style, const std::shared_ptr<SUP_MIRVOTASK>& task, QObject* parent = nullptr);
    ~ZHTarea() override;

    const std::shared_ptr<SUP_MIRVOTASK>& tarea() const { return tarea_; }
    // The task as read, with its category and main responsible; a read without a task changes nothing.
    void mostrar(const TareaContenido& contenido);

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;

    enum class Fila { Importancia, Titulo, FechaCreacion, FechaVencimiento, Gestor, Estado };
    static constexpr std::array kFilas{Fila::Importancia,      Fila::Titulo, Fila::FechaCreacion,
                                       Fila::FechaVencimiento, Fila::Gestor, Fila::Estado};
    static std::optional<Fila> filaEn(const kit::IndexPath& indexPath);
    // The row's title and detail.
    static QString tituloFila(Fila fila);
    QString detalleFila(Fila fila) const;

private:
    std::shared_ptr<SUP_MIRVOTASK> tarea_;
    QString categoria_;
    QString gestor_;
};
