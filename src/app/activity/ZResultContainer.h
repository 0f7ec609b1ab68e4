#pragma once
// The chosen-results table beside the result form: one row per result line of the activity (those it had and
// those added while the form is open), with the action or activation a line of the activation group names.
// In the form's deletion mode it collects the lines marked. The form gives it the table it draws in.
#include "app/activity/ZResultContainerDelegate.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"
#include "mobile/values/Lists.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

class SUP_CMKTACTION;
class SUP_CMKTLEAD;
class SUP_MIRVOACTVT_ACTIVE;
class SUP_MIRVOA_ACTVT_RESULTS;
namespace kit {
class TableView;
}

// What the table shows of its lines, read with them off the main thread.
struct ResultTexts {
    using Code = std::pair<std::string, std::string>;  // result code and code group
    std::map<Code, QString> descriptions;
    std::set<Code> leadRelated;                     // results of the type that name an activation
    std::map<std::string, QString> actions, leads;  // descriptions by key
};

class ZResultContainer : public QObject, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    using Results = mobile::ObjectList<SUP_MIRVOA_ACTVT_RESULTS>;

    static inline const QString kSinResultados = QStringLiteral("Sin resultados");
    static inline const QString kTitulo = QStringLiteral("Resultados seleccionados");

    // The list is shared with the owner: additions and removals are seen by both.
    ZResultContainer(std::shared_ptr<Results> selected, std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> actvt, QObject* parent = nullptr);

    const std::shared_ptr<Results>& selectedResults() const { return selectedResults_; }
    const Results& selectedPath() const { return selectedPath_; }
    void clearSelectedPath() { selectedPath_.clear(); }
    kit::TableView* tableView() const { return table_; }
    void setTableView(kit::TableView* table);
    void setDelegado(ZResultContainerDelegate* d) { delegado_ = d; }
    void setTexts(ResultTexts texts);
    const std::optional<int>& activSelectedPath() const { return activSelectedPath_; }
    void setActivSelectedPath(std::optional<int> row) { activSelectedPath_ = row; }

    void addObject(const std::shared_ptr<SUP_MIRVOA_ACTVT_RESULTS>& line);
    void removeObject(const std::shared_ptr<SUP_MIRVOA_ACTVT_RESULTS>& line);
    void updateSelected(const Results& lines);
    bool comprobarActivaciones(std::int64_t row) const;
    QString tituloDe(int row) const;
    QString detalleDe(int row) const;
    // Links the line of the remembered row.
    void activationSelected(const std::shared_ptr<SUP_CMKTLEAD>& lead) { seleccionActivacion(lead); }
    void seleccionActivacion(const std::shared_ptr<SUP_CMKTLEAD>& lead);
    void seleccionAccion(const std::shared_ptr<SUP_CMKTACTION>& action);
    void deleteActivation() {}

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void link(const std::string& objType, const std::string& objId);
    void reload();

    std::shared_ptr<Results> selectedResults_;
    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> actvt_;
    ResultTexts texts_;
    Results selectedPath_;
    std::optional<int> activSelectedPath_;
    kit::Weak<ZResultContainerDelegate> delegado_;
    QPointer<kit::TableView> table_;
    int filaSeleccionada_ = -1;
};
