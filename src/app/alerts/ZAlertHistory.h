#pragma once
// The alerts of one business partner grouped by month, a section per month titled with its Spanish name.
// Whoever shows it hands the months and their alerts over first; a row opens the alert detail without the
// way to the partner.
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "kit/table/TableViewController.h"

#include <QDate>
#include <QList>

#include <array>
#include <optional>

class ZAlertHistory : public kit::TableViewController {
    Q_OBJECT
public:
    struct Month {
        int mes = 0;                                                     // 1 to 12
        std::optional<mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>> items;  // the month's alerts
    };

    explicit ZAlertHistory(const QString& bpNumber, QObject* parent = nullptr);

    const QString& bpNumber() const { return bpNumber_; }
    void setMeses(std::optional<QList<Month>> meses);
    // The alerts a tap in section 0 to 3 reads.
    void setMonthAlerts(int section, std::optional<mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>> alerts);
    int year() const { return year_; }

    static std::optional<QString> getMonthString(int month);
    int getDatMonth(const QDate& date);
    void setCellFieldTitle(kit::TableViewCell* cell, const SUP_MIRVOALERT_ACTIVE& alert);

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    QString bpNumber_;
    std::optional<QList<Month>> meses_;
    std::array<std::optional<mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>>, 4> months_;
    int year_ = 0;
};
