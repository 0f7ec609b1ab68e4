#pragma once
// The form sheet that shows, creates or edits one contact person of a point of sale or a distributor. "Hecho"
// checks the name and the e-mail; the change is recorded on the point of sale's write lane once the sheet has left
// the screen. An existing contact is
// read again off the main thread when the sheet opens and after each synchronization of the main package: the
// fields the user has not touched show what is stored now, and a contact the run removed closes the sheet.
#include "app/common/ScreenModel.h"
#include "app/common/TypedDrafts.h"
#include "app/pdvpanels/PVContactDetailProtocol.h"
#include "app/pdvpanels/PVContactPerson.h"
#include "app/pdvpanels/PVContactRules.h"
#include "app/shell/ZPDVGeneric.h"
#include "kit/controls/TextField.h"

#include <array>
#include <optional>

class PVContactDetail : public ZPDVGeneric, public kit::TextFieldDelegate {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Personas de Contacto");
    static constexpr int kTagBase = 100;
    static constexpr QSize kSheetSize{480, 315};
    static inline const QString kContactoRetirado =
        QStringLiteral("La persona de contacto ya no está en el dispositivo: la sincronización la ha retirado.");

    PVContactDetail(kit::TableViewStyle style, PVContactPerson contact, const QString& pdvKey, bool isPdv,
                    QObject* parent = nullptr);

    PVContactDetailProtocol* delegateContact() const { return delegateContact_.get(); }
    void setDelegateContact(PVContactDetailProtocol* owner) { delegateContact_ = owner; }
    bool isNew() const { return isNew_; }
    // Whether the stored contact has been read since the form was made (a new contact has nothing to read).
    bool loaded() const { return isNew_ || stored_.shown(); }
    using Field = PVContactPerson::Field;
    std::optional<QString> formValue(Field field) const { return values_.at(PVContactPerson::slot(field)); }
    static QString rowTitle(Field field);
    // The permission rule, read now.
    bool mayChange() const;

    void closeModal();      // "Hecho"
    void closeModalOnly();  // "Cancelar"
    static bool validEmail(const QString& text);
    static inline const QString kNoGuardado = QStringLiteral("El contacto no se ha podido guardar.");
    static inline const QString kNoGuardadoConservado = kNoGuardado + TypedDrafts::keptSentence(QStringLiteral("del contacto"));

    // Queues the change on the point of sale's write lane; a refusal is told and what was typed kept for the next
    // leaving: while the sheet is there by the sheet, once it has gone as the contact's draft (a new contact's, the
    // one shown by the next new contact of the same owner).
    void tratarContacto();

    void viewDidLoad() override;
    void loadView() override;
    void viewDidDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    void textFieldDidBeginEditing(kit::TextField* field) override;
    void textFieldDidEndEditing(kit::TextField* field) override;

protected:
    // The fields whose text differs from the contact read.
    QStringList unsentTyped() override;

private:
    void installHeaderBar();
    void showStored(const PVContactPerson& stored);
    void contactGone();
    // The contact's drafts, within its point of sale or distributor; a new contact's in one place of its own there.
    static inline const std::string kDrafts = "contacto";
    QString draftKey() const;
    kit::StoredRow draftRow() const;
    void store(kit::TextField* field);
    QString shownValue(Field field);
    PVContactPerson::Values formValues() const;
    static void warn(const QString& message);
    // Records the form's values on the calling thread (the lane), against the contact as stored now.
    static void write(const std::string& key, bool isPdv, bool isNew, const PVContactPerson& shown,
                      const PVContactPerson::Values& values);

    PVContactPerson contact_;
    bool isNew_ = false;
    bool isPdv_ = true;
    kit::Weak<PVContactDetailProtocol> delegateContact_;
    std::array<std::optional<QString>, PVContactPerson::kFields> values_;
    // The fields the user has entered: what a synchronization brings leaves them as typed.
    std::array<bool, PVContactPerson::kFields> touched_{};
    ScreenModel<PVContactPerson> stored_{this, "del contacto", ReadFailure::shown()};
};
