#pragma once
// The filter form of the point-of-sale list, shown in a popover from the list's filter button: name, street,
// town and postal code, the beer, wine, coffee and indirect fronts from their value lists, the bottle-development
// switch and the horeca channels. "Buscar" hands the owner the filter dictionary; "Limpiar Filtros" makes it drop
// its filters and closes the form. The form's state and rules are PVFilterForm. The value lists are read off the main
// thread, and again when a synchronization of their packages ends: what the user has chosen stays while its value
// is still listed.
#include "app/common/ScreenModel.h"
#include "app/config/Edition.h"
#include "app/pdvfilters/PVFilterForm.h"
#include "app/pdvfilters/PVFilterValues.h"
#include "app/pdvfilters/PVHorecaFilter.h"
#include "kit/controller/WeakAnchor.h"
#include "kit/controls/PickerView.h"
#include "kit/table/TableViewController.h"

#include <QPointer>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PVFilterContentDelegate : public kit::WeakAnchor {
public:
    virtual void startSearch(const QVariantMap& filter) = 0;
    virtual void resetFilters() = 0;
};

class PVFilterContent : public kit::TableViewController,
                        public PVHorecaFilterDelegate,
                        public kit::PickerViewDataSource,
                        public kit::PickerViewDelegate {
    Q_OBJECT
public:
    enum Row {
        Nombre,
        Calle,
        Localidad,
        CodigoPostal,
        Frente,
        FrenteVino,
        FrenteCafe,
        FrenteIndirecto,
        Botella,
        Canal,
        Buscar,
        Limpiar,
        kRows
    };
    static const QStringList& rowTitles();
    static constexpr int kPickerTag[4] = {908081, 908082, 908083, 908084};
    static inline const QString kMensaje = QStringLiteral("Mensaje");
    static inline const QString kSinDatos = QStringLiteral("No existen datos para Frente");

    // `appGes`: the build's manager type, which sizes the form after a picker closes.
    explicit PVFilterContent(kit::TableViewStyle style = kit::TableViewStyle::Plain, std::string_view appGes = kAppGes);
    // The form's size once a picker closes by a tap on `row`.
    static QSize closedPickerSize(std::string_view appGes, int row);

    void setDelegate(PVFilterContentDelegate* delegate) { delegate_ = delegate; }
    PVFilterForm& form() { return form_; }
    // Opens on the filter in force rather than on an empty form.
    void showFilter(const PVFilterValues& values);
    const std::vector<PVFilterForm::Channel>& aHoreca() const { return lists_.model().channels; }
    // The value lists have been read once.
    bool loaded() const { return listsRead_; }
    // The front values of a front row (Frente .. FrenteIndirecto): description and code.
    const std::vector<PVFilterForm::Front>& frontList(int row) const;
    bool opened() const { return opened_; }
    kit::PickerView* openPicker() const { return picker_; }
    QPointer<PVHorecaFilter> horecaList() const { return horeca_; }

    // Text entry, the switch and the two button rows.
    void textFieldDidChange(int row, const QString& text);
    void cambioSeleccionBotella(bool on);
    void buscar();
    void limpiar();

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    // Channel list.
    void addHoreca(const PVFilterForm::Channel& channel) override;
    void removeHoreca(const PVFilterForm::Channel& channel) override;
    void updateSelected() override;

    // Pickers.
    int numberOfComponents(kit::PickerView* picker) override;
    int numberOfRowsInComponent(kit::PickerView* picker, int component) override;
    QString titleForRow(kit::PickerView* picker, int row, int component) override;
    void didSelectRow(kit::PickerView* picker, int row, int component) override;

private:
    // The form's value lists: the four fronts' (beer, wine, coffee, indirect) and the horeca channels.
    struct ValueLists {
        std::array<std::vector<PVFilterForm::Front>, 4> fronts;
        std::vector<PVFilterForm::Channel> channels;
        bool operator==(const ValueLists&) const = default;
    };
    static ValueLists readLists();
    void listsShown();
    // A choice whose value a synchronization took from its list goes with it.
    void dropGoneChoices();

    PVFilterForm::Front& front(int row);
    int frontRowOf(const kit::PickerView* picker) const;
    void closePicker(int row = -1);
    void openPickerFor(int row);
    void reload();

    PVFilterForm form_;
    std::optional<PVFilterValues> inForce_;  // its channels applied once the channels are read
    ScreenModel<ValueLists> lists_{this, "de las listas del filtro", ReadFailure::shown()};
    bool listsRead_ = false;
    bool opened_ = false;
    std::string appGes_;
    QPointer<kit::PickerView> picker_;
    QPointer<PVHorecaFilter> horeca_;
    kit::Weak<PVFilterContentDelegate> delegate_;
};
