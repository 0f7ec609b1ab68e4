#pragma once
// The small popover of a pending activity's point of sale: where the visit would go, with the point of sale's
// name as title and its code, channel, street and number, town and postal code. It only displays.
// Qt before the standard headers of the values: moc cannot read <compare> on its own.
#include <QObject>

#include "app/common/ScreenModel.h"
#include "kit/controller/ViewController.h"
#include "kit/table/IndexPath.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class SUP_MIRVOPDV_ADDRESS;
struct PendingPointOfSale;
namespace kit {
class TableView;
}

class ZPopOverPendientes : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    enum class Campo { CodigoPdV, CanalHoreca, Calle, Municipio, CodigoPostal };
    static constexpr std::array kCampos{Campo::CodigoPdV, Campo::CanalHoreca, Campo::Calle, Campo::Municipio,
                                        Campo::CodigoPostal};
    static constexpr int kRows = static_cast<int>(kCampos.size());
    static std::optional<Campo> campoEn(const kit::IndexPath& indexPath);

    // Shows the head as the pending list read it.
    static ZPopOverPendientes* initConActividad(const PendingPointOfSale& head, QObject* parent = nullptr);

    kit::TableView* contenedor() const { return contenedor_; }
    const QString& mPdvName() const { return mPdvName_; }
    QString textoCampoPara(const kit::IndexPath& indexPath) const;
    QString textoValorPara(const kit::IndexPath& indexPath) const;
    // The street row: its address as read off the main thread once the view loaded, the head's street until then.
    QString getValueForAddress() const;
    bool direccionLeida() const { return address_.shown(); }
    // "STREET_TYPE STREET,Nº NUMBER" of the point of sale's standard address when it has all three, else `street`
    // (the head's); run on the worker.
    static QString addressOf(const std::string& pdvKey, const QString& street);
    // The last address of the point of sale marked as the standard one, or none.
    static std::shared_ptr<SUP_MIRVOPDV_ADDRESS> getStandarAddress(const std::string& pdvKey);

    void loadView() override;
    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    explicit ZPopOverPendientes(QObject* parent);
    kit::TableView* creacionContenedor();
    kit::TableViewCell* creacionCelda(const kit::IndexPath& indexPath);

    kit::TableView* contenedor_ = nullptr;
    QString mPdvKey_;
    QString mCanalHoreca_;
    QString mCity_;
    QString mAddress_;
    QString mCP_;
    QString mPdvName_;
    ScreenModel<QString> address_{this, "de la dirección del PdV", ReadFailure::shown()};
};
