#pragma once
// The other data of one point of sale: a read-only form (seasonality, closing dates, phones, e-mail) or an
// editable one (phones, e-mail, web, rest day, opening hours) by typology and role. What is typed is recorded
// when the panel leaves, and the point of sale is sent in the background when online. The record is read off the
// main thread, and again when a synchronization of the main package ends: fields the user has not changed show
// what it brought, changed ones keep what was typed (and a value changed meanwhile is told). A field counts as
// changed only when its text differs from what was read; only a changed panel saves.
#include "app/common/PointOfSaleWrites.h"
#include "app/common/ScreenModel.h"
#include "app/common/TypedDrafts.h"
#include "app/pdvpanels/PVOtherForm.h"
#include "app/shell/ZPDVGeneric.h"
#include "kit/controls/TextField.h"

#include "SUP_MIRVOOTHER_DATA.h"

#include <array>
#include <optional>
#include <string>

// What the form writes to the other-data record.
struct OtherDataWrite {
    std::optional<std::string> phones, email, web, openingHours, restDay;
};

// The point of sale's other-data record as the form shows it.
struct PVOtherData {
    bool hasRecord = false;
    std::array<QString, PVOtherForm::kFields> values;

    static PVOtherData read(const std::string& pdvKey);
};

class PVOther : public ZPDVGeneric, public kit::TextFieldDelegate {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Otros datos");
    // A save the runtime refused, told as the comment panel tells its own; what was typed stays for the next try.
    static inline const QString& kBlocked = PointOfSaleWrites::kOtherDataBlocked;
    // Refused after the panel had gone, what was typed is kept: opened again, the panel shows it and saves it.
    static inline const QString kBlockedKept = kBlocked + TypedDrafts::keptSentence(QStringLiteral("de los otros datos"));
    static inline const std::string kDrafts = "otros datos";

    PVOther(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);

    // Read-only also when the point of sale has no other-data record: typed text would go nowhere.
    PVOtherForm::Kind formKind() const;
    // What the form holds for a field: what was typed or shown, else the record's value.
    std::optional<QString> formValue(PVOtherForm::Field field) const;
    static bool validEmail(const QString& text) { return PVOtherForm::validEmail(text); }
    // The save of what was typed, queued on the point of sale's write lane; a refusal is told and what was typed
    // stays for the next try.
    void tratarOtrosDatos();
    // The record has been read once.
    bool loaded() const { return loaded_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    void textFieldDidBeginEditing(kit::TextField* field) override;
    void textFieldDidEndEditing(kit::TextField* field) override;

private:
    // Writes the record and then sends the point of sale (when online), on the calling thread.
    static void write(const QString& pdvKey, const OtherDataWrite& values);
    QString seeded(PVOtherForm::Field field) const;
    // What the user typed in `field`, kept only while it differs from what the field stands for.
    void store(kit::TextField* field);
    // The field has been left: it stands for what its helper last took.
    void left(kit::TextField* field);
    bool anyChanged() const;
    void show(const PVOtherData& data);
    void setCellFieldTitleDeshabilitado(kit::TableViewCell* cell, int row);
    void setCellFieldTitle(kit::TableViewCell* cell, int row);

    ScreenModel<PVOtherData> record_{this, "de los otros datos", ReadFailure::shown()};
    bool loaded_ = false;
    std::array<QString, PVOtherForm::kFields> read_;                   // what each field stands for
    std::array<std::optional<QString>, PVOtherForm::kFields> values_;  // what was typed, where it differs
    bool fromDraft_ = false;  // values_ came from a refused save, not from a read the user saw
};
