#pragma once
// The screen of one activity in the detail column: its data, objectives, results and next visit as a grouped
// table, the three comments, and in its editable mode the next-visit date and the closing. An open activity
// reads the device's A_ rows, a closed one its C_ rows.
#include "app/activity/ActivityClosing.h"
#include "app/activity/ActivityCommentWriter.h"
#include "app/common/ZPickerViewController.h"
#include "app/shell/ZActivityRef.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableViewController.h"
#include "mobile/values/DateTime.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SUP_MIRVOACTVT_ACTIVE;
class SUP_MIRVOACTVT_CLOSED;
namespace kit {
class PopoverController;
}

class ZActivityDetail : public kit::TableViewController, public ZPickerViewDelegate {
    Q_OBJECT
public:
    struct Row {
        std::string code;
        std::string group;
        std::optional<std::string> objType, objId;
    };

    // `type` 1 asks for the editable mode, granted when the activity may still be changed.
    ZActivityDetail(const ZActivityRef& activity, int type, QObject* parent = nullptr);
    ~ZActivityDetail() override;

    int type() const { return type_; }
    bool tieneActividad() const { return open_ || closed_; }
    const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& actividadAbierta() const { return open_; }
    const std::vector<Row>& objetivos() const { return objetivos_; }
    const std::vector<Row>& resultados() const { return resultados_; }
    const std::optional<mobile::DateTime>& nextVisitDate() const { return nextVisitDate_; }
    kit::TextView* textoComentario(const std::string& tipo) const;
    ActivityCommentWriter* escritor() const { return writer_.get(); }
    void setFromHistory(bool on) { fromHistory_ = on; }

    QString obtenerTituloDetalle() const;
    QStringList crearCamposCabecera();
    QString valorCabecera(int row);
    void crearListaObjetivos();
    void crearListaResultados();
    std::string getCommentForType(const std::string& tipo);
    void chequearComentarios();
    // "Finalizar": the closing test, its alerts, then the closing writes.
    void finalizarDesdeDetalle();
    void changeDate(const QDateTime& date) override;
    void showPopOverForDate();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    bool esVisitaAM() const;
    std::optional<std::string> campo(const char* name) const;
    QString textoCodigo(const Row& row, bool objective) const;
    kit::TextView* crearTexto(const std::string& tipo, const std::string& text);
    void colocarBotones();

    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> open_;
    std::shared_ptr<SUP_MIRVOACTVT_CLOSED> closed_;
    int type_ = 0;
    bool fromHistory_ = false;
    std::vector<Row> objetivos_;
    std::vector<Row> resultados_;
    QStringList camposCabecera_;
    std::string commentObjec_, commentResult_, commentNext_;
    std::optional<mobile::DateTime> nextVisitDate_;
    std::unique_ptr<ActivityCommentWriter> writer_;
    QPointer<kit::TextView> coTextView_, crTextView_, nvTextView_;
    QPointer<kit::PopoverController> popover_;
};
