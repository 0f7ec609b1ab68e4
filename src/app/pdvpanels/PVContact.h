#pragma once
// The contact persons of a point of sale (role "ZCRPDV") or of a distributor: "Añadir" and "Eliminar", one row
// per contact opening the contact form. On leaving, pending contact changes are sent in the background. The contacts
// are read off the main thread, and again in place when a synchronization of the main package ends.
#include "app/common/ScreenModel.h"
#include "app/pdvpanels/PVContactDetailProtocol.h"
#include "app/pdvpanels/PVContactPerson.h"
#include "app/shell/ZPDVGeneric.h"
#include "kit/table/KeyedDataSource.h"

#include <vector>

class PVContactDetail;

class PVContact : public ZPDVGeneric, public kit::KeyedDataSource, public PVContactDetailProtocol {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Personas de Contacto");
    static inline const QString kZPDV = QStringLiteral("ZCRPDV");
    static inline const QString kPending = QStringLiteral("El contacto no puede ser eliminado, tiene operaciones pendientes");

    PVContact(kit::TableViewStyle style, const QString& pdvKey, const QString& bpRol, QObject* parent = nullptr);

    bool isPdv() const { return isPdv_; }
    const std::vector<PVContactPerson>& contactos() const { return contactos_.model(); }
    // The contacts have been read once.
    bool loaded() const { return loaded_; }
    bool enableEdit() const { return enableEdit_; }
    bool mayChange() const;

    void loadContactPersons();
    void refreshContacPersons() override;
    void cancelCreation() override;
    PVContactDetail* newContactDetail();
    PVContactDetail* showContactDetail(const PVContactPerson& contact);
    void editing();
    // Deletes the contact of the row, refused while it carries a change of its own; answers whether it went.
    bool deleteRow(int row);
    void sendInBackground();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void commitEditingStyle(kit::TableView* table, kit::TableViewCellEditingStyle style,
                            const kit::IndexPath& indexPath) override;
    bool respondsToCommitEditingStyle() const override { return true; }
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    PVContactDetail* present(PVContactPerson contact);
    void buildButtons(kit::TableViewCell* cell, int width);

    bool isPdv_ = true;
    ScreenModel<std::vector<PVContactPerson>> contactos_{this, "de los contactos", ReadFailure::shown()};
    bool loaded_ = false;
    bool enableEdit_ = false;
};
