#pragma once
// The identity of a distributor at the top of its detail: name, tax number, code, town, type, main address,
// e-mail, telephone, commercial managers and store addresses. Only the e-mail can be changed; a valid, changed
// address is queued as the distributor's e-mail operation when the header disappears, on a thread of its own.
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVORESELLER_MANAGER_DATA.h"
#include "SUP_MIRVORESELLER_STORE_ADDRESS.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/TypedDrafts.h"
#include "app/distributors/DistributorHeaderModel.h"
#include "kit/controls/TextField.h"
#include "kit/table/TableViewController.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DSTRBDHeader : public kit::TableViewController, public kit::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kDSTRBHeaderNumSections = 4;
    static constexpr int kHeaderHeight = 50;
    static inline const QString kAddressStandarAddress = QStringLiteral("X");
    // The section holds the distributor's own data, not a point of sale's.
    static inline const QString kGeneral = QStringLiteral("Información General del Distribuidor");
    static inline const QString kGestores = QStringLiteral("Gestores Comerciales");
    static inline const QString kDirecciones = QStringLiteral("Direcciónes");
    static inline const QString& kError = AlertTitles::kError;
    static inline const QString kEmailInvalido = QStringLiteral("El Email introducido no es válido");
    // The typed address is kept, also once the header has gone: opened again, it shows it and saves it.
    static inline const QString kEmailBloqueado = QStringLiteral("El Email se encuentra bloqueado por otra transacción.") +
                                                  TypedDrafts::keptSentence(QStringLiteral("del distribuidor"));
    static inline const std::string kDrafts = "correo del distribuidor";
    static inline const QString& kAceptar = ButtonTexts::kAceptar;
    enum class Kind { Identity, General, Managers, StoreAddresses };
    // The rows of the two fixed sections; the managers' and the stores' are lists.
    enum class Identity { Cif, Codigo, Localidad, Tipo };
    static constexpr std::array kIdentity{Identity::Cif, Identity::Codigo, Identity::Localidad, Identity::Tipo};
    enum class General { Direccion, Email, Telefono };
    static constexpr std::array kGeneralRows{General::Direccion, General::Email, General::Telefono};
    // Whether a path is the e-mail row, the one the field sits on.
    bool isEmailRow(const kit::IndexPath& indexPath) const;

    // Shows `shown`, as its detail read it.
    DSTRBDHeader(kit::TableViewStyle style, const DistributorHeaderModel& shown, QObject* parent = nullptr);

    const QString& distKey() const { return distKey_; }
    const std::shared_ptr<SUP_MIRVORESELLER>& dist() const { return dist_; }
    bool isModify() const { return isModify_; }
    kit::TextField* resellerMail() const { return resellerMail_; }
    // The sections shown, in order.
    std::vector<Kind> sectionKinds() const;
    // A row's title and value as shown.
    std::pair<QString, QString> rowTexts(const kit::IndexPath& indexPath) const;
    // The address text: street type, a space and street when both are present.
    static QString addressText(const std::optional<std::string>& streetType, const std::optional<std::string>& street);

    // The header's disappearance: a valid address that differs from the one read is saved on the write lane, once
    // while it is on its way. It counts as saved once the save has landed; a refusal is told ("bloqueado") and the
    // typed address stays for the next leaving.
    void saveEmailIfEdited();
    // The user is in the e-mail field: the header is not to be rebuilt under them.
    bool editingEmail() const { return resellerMail_ && resellerMail_->isEditing(); }
    // A newer read's address while the user is in the field: their text stays, and a different address is told.
    void showEmail(const std::optional<QString>& email);
    // Called each time the user leaves the e-mail field.
    void setOnEmailLeft(std::function<void()> left) { onEmailLeft_ = std::move(left); }
    // Told the address once its save has landed.
    void setOnEmailSaved(std::function<void(const QString& email)> saved) { onEmailSaved_ = std::move(saved); }
    // The stored address, or the last one saved.
    const std::optional<QString>& savedEmail() const { return savedEmail_; }
    // The address whose save is on its way, if any.
    const std::optional<QString>& emailBeingSaved() const { return enCamino_; }
    // What the header this one replaces was saving: shown as the user's edit, as a kept draft is, even when the save
    // lands (and takes the draft) before this header reads the drafts.
    void takeEmailBeingSaved(const std::optional<QString>& email) { replacedSave_ = email; }
    // The save itself, on the calling thread; throws when it was refused.
    static void actualizarEmail(const QString& distKey, const QString& email);

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    void textFieldDidBeginEditing(kit::TextField* field) override;
    void textFieldDidEndEditing(kit::TextField* field) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The field's frame follows the header's width: wide in the detail column, narrow in the menu column.
    void placeMailField();

    QString distKey_;
    std::shared_ptr<SUP_MIRVORESELLER> dist_;
    std::vector<std::shared_ptr<SUP_MIRVORESELLER_MANAGER_DATA>> managerList_;
    std::vector<std::shared_ptr<SUP_MIRVORESELLER_STORE_ADDRESS>> stores_;
    QString mainAddress_;
    std::optional<QString> savedEmail_;  // the stored address, or the last one saved
    bool isModify_ = false;
    QPointer<kit::TextField> resellerMail_;
    std::function<void()> onEmailLeft_;
    std::function<void(const QString&)> onEmailSaved_;
    std::optional<QString> enCamino_;      // the address whose save has not landed yet
    std::optional<QString> replacedSave_;  // the save of the header this one replaced, on its way when it was made
};
