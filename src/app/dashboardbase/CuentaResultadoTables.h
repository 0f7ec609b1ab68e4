#pragma once
// The month and year-to-date tables of the profit-and-loss dashboards (a distributor's and a point of sale's):
// both stand in one placeholder, a "Mes" / "Año" segmented control chooses one, and only the chosen one shows.
// The dashboard owns the widgets; this holds the pair and switches it.
#include "kit/controller/ViewController.h"
#include "kit/controls/SegmentedControl.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class QObject;
class QWidget;

class CuentaResultadoTables {
public:
    // The placeholder and the segmented control, children of `view`; the control switches the tables.
    void install(QWidget* view, const QRect& placeHolder, const QRect& segments, QObject* context);
    // Replaces the pair by `month` and `year` (the old tables are deleted), children of `dashboard`, and shows
    // the month, or the kind of table shown before when `keepShown` says so.
    void replace(kit::ViewController* dashboard, kit::ViewController* month, kit::ViewController* year, bool keepShown = false);
    // The control's segments, in order: the month, then the year to date.
    enum class Segment { Mes, Anio };
    static constexpr std::array kSegments{Segment::Mes, Segment::Anio};
    // The segment already shown starts nothing.
    void change(int segment);

    kit::ViewController* month() const { return month_; }
    kit::ViewController* year() const { return year_; }
    // The table shown now, none before the first replace.
    kit::ViewController* shown() const;
    kit::SegmentedControl* segments() const { return segments_; }

    // The month a table shows: the latest stored, else the one it had, else the device's current one.
    static QString monthToShow(const std::optional<std::string>& latest, const QString& had);
    // The latest month stored for each table, read together off the main thread.
    struct LatestMonths {
        std::optional<std::string> month;
        std::optional<std::string> yearToDate;
    };
    // The dashboard appears: the next months read make new tables whatever they are.
    void appearing() { appearing_ = true; }
    // Takes the months read into `month` and `year` (the latest stored, else the one each had) and, as the dashboard
    // appears or when a month changed, replaces the tables by the pair `make` gives for them (the kind shown after a
    // synchronization staying shown). Otherwise the tables stay: they read their own lines again.
    void takeMonths(kit::ViewController* dashboard, const LatestMonths& read, QString& month, QString& year,
                    const std::function<std::pair<kit::ViewController*, kit::ViewController*>()>& make);

private:
    static void hide(kit::ViewController* table);
    static void show(kit::ViewController* table);

    QPointer<QWidget> placeHolder_;
    QPointer<kit::SegmentedControl> segments_;
    QPointer<kit::ViewController> month_;
    QPointer<kit::ViewController> year_;
    bool appearing_ = false;
};
