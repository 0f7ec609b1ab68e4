#pragma once
// A multiple-choice list of activity objectives with check marks; each addition and removal goes to the
// delegate. The value list it adds from is read off the main thread, and again when a synchronization of the main
// package ends: each row and each choice is held by its objective's codes, so a renamed objective keeps its row and
// stays chosen under its new name, and a removed one leaves the list and the choices.
#include "app/common/ObjetivosActividad.h"
#include "app/common/ScreenModel.h"
#include "kit/controller/WeakAnchor.h"
#include "kit/table/TableViewController.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The report of an addition: the row's text ("desc") and its index path ("index").
struct ZCustoObjDictionary {
    QString desc;
    kit::IndexPath index;
};

class ZCustoObjSelectProtocol : public kit::WeakAnchor {
public:
    virtual void customObjSelectedItem(const ZCustoObjDictionary& item) = 0;
    virtual void removeItemSelectedAtPath(std::int32_t position) = 0;
};

class ZCustoObjSelect : public kit::TableViewController {
    Q_OBJECT
public:
    // Lists that carry only a message ignore every tap.
    static inline const QString kSinTipo = QStringLiteral("Seleccione tipo de actividad");
    static inline const QString kSinObjetivos = QStringLiteral("No existen objetivos");

    explicit ZCustoObjSelect(QStringList items, QObject* parent = nullptr);
    // The chosen objectives (their descriptions compared with the texts until the value list is read); table
    // background and separators clear.
    ZCustoObjSelect(QStringList items, std::vector<ObjetivoActividad> selected, QObject* parent = nullptr);

    // The rows' texts, each objective's as it is stored now.
    QStringList custom() const;
    const std::vector<ObjetivoActividad>& selected() const { return selected_; }
    void setDelegate(ZCustoObjSelectProtocol* delegate) { delegate_ = delegate; }
    void removeItemSelected(const ObjetivoActividad&) {}
    // The value list has been read: a tap on a row not chosen adds its objective.
    bool loaded() const { return leido_; }
    const ObjetivosActividad& objetivos() const { return objetivos_.model(); }

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    void viewDidLoad() override;

private:
    // A row: its text, and the objective it named when the value list was first read (none for a text no
    // objective has).
    struct Fila {
        QString texto;
        std::optional<ObjetivoActividad> objetivo;
    };
    bool soloMensaje() const;
    // The row's place among the chosen objectives; -1 when it is not chosen.
    int elegida(const Fila& fila) const;
    void objetivosLeidos();

    std::vector<Fila> filas_;
    std::vector<ObjetivoActividad> selected_;
    bool clearTable_ = false;
    kit::Weak<ZCustoObjSelectProtocol> delegate_;
    ScreenModel<ObjetivosActividad> objetivos_;
    bool leido_ = false;
};
