#pragma once
// The older popover of a planned open activity: its type and partner number on top and, as table rows, the
// partner's detail, the activity's detail, un-planning or deleting it and a change of its duration. Every
// action goes to its delegate (the agenda), which writes and navigates as for the block popover.
// Qt before the standard headers of the values: moc cannot read <compare> on its own.
#include <QObject>

#include "app/agenda/ZAccionesActividad.h"
#include "app/common/ScreenModel.h"
#include "kit/table/TableViewController.h"

#include <QDateTime>

#include <array>
#include <optional>
#include <vector>

namespace kit {
class DatePicker;
}

// The same operations as the block popover's delegate.
using ZContentPopOverControllerDelegate = ZAccionesActividadDelegado;

class ZContentPopOverController : public kit::TableViewController {
    Q_OBJECT
public:
    static constexpr int kPickerTag = 460000;
    static inline const QString kFinalizada = QStringLiteral("La actividad está finalizada");

    // `tagView` is not used.
    ZContentPopOverController(kit::TableViewStyle style, WeekEntry item, int tagView, QObject* parent = nullptr);

    void setDelegate(ZContentPopOverControllerDelegate* delegate) { delegate_ = delegate; }
    const WeekEntry& item() const { return item_; }
    bool open() const { return open_; }
    kit::DatePicker* picker() const { return picker_; }
    // Type text and partner number of the first section, once read.
    QString typeText() const { return heading_.model().typeText; }
    QString partnerNumber() const { return heading_.model().partnerNumber; }
    bool headingRead() const { return heading_.held(); }
    enum class Section { Partner, Actions };
    static constexpr std::array kSections{Section::Partner, Section::Actions};
    static std::optional<Section> sectionAt(int section);
    // What an action row does.
    enum class Accion { Navegar, VerActividad, Planificacion, Duracion };
    struct Entry {
        Accion accion;
        QString title;
    };
    // The action rows the activity allows, in their order.
    std::vector<Entry> entries() const;
    void perform(Accion accion);
    // The rows' titles of the action section.
    QStringList rowTitles() const;
    // The picker's bounds: 20 minutes after the start, and 23:55 of the end's day.
    QDateTime minimumEnd() const;
    QDateTime maximumEnd() const;
    // The block's height in planner points for the activity's duration.
    double durationInterval() const;

    void actionNavigate();
    void actionActivity();
    void actionCDPlan();
    void actionUpdateEndDate();
    void dateChange(const QDateTime& end);

    void viewDidLoad() override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    int heightForFooterInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    bool puedeModificar() const;
    void configureCell(kit::TableViewCell* cell, const kit::IndexPath& indexPath);

    struct Heading {
        QString typeText;
        QString partnerNumber;
        bool operator==(const Heading&) const = default;
    };
    static Heading readHeading(const std::string& type, const std::string& role, const std::string& partner);

    WeekEntry item_;
    kit::Weak<ZContentPopOverControllerDelegate> delegate_;
    ScreenModel<Heading> heading_{this, "de la actividad", ReadFailure::shown()};
    bool open_ = false;
    kit::DatePicker* picker_ = nullptr;
};
