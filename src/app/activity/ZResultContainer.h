#pragma once
// The chosen-results table beside the result form: one row per result line of the activity (those it had and
// those added while the form is open), with the action or activation a line of the activation group names.
// In the form's deletion mode the table holds the lines marked, by the lines' keys. The form gives it the table it
// draws in.
#include "app/activity/ZResultContainerDelegate.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"
#include "mobile/values/Lists.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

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

class ZResultContainer : public QObject,
                         public kit::TableViewDataSource,
                         public kit::TableViewDelegate,
                         public kit::KeyedDataSource {
    Q_OBJECT
public:
    using Results = mobile::ObjectList<SUP_MIRVOA_ACTVT_RESULTS>;

    static inline const QString kSinResultados = QStringLiteral("Sin resultados");
    static inline const QString kTitulo = QStringLiteral("Resultados seleccionados");

    // The list is shared with the owner: additions and removals are seen by both.
    ZResultContainer(std::shared_ptr<Results> selected, std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> actvt, QObject* parent = nullptr);

    const std::shared_ptr<Results>& selectedResults() const { return selectedResults_; }
    // The lines marked in deletion mode that are listed now, in the order marked.
    Results selectedPath() const;
    // The listed lines of these row keys (as the table names them), in that order.
    Results linesOf(const QStringList& keys) const;
    kit::TableView* tableView() const { return table_; }
    void setTableView(kit::TableView* table);
    void setDelegado(ZResultContainerDelegate* d) { delegado_ = d; }
    void setTexts(ResultTexts texts);

    void addObject(const std::shared_ptr<SUP_MIRVOA_ACTVT_RESULTS>& line);
    void removeObject(const std::shared_ptr<SUP_MIRVOA_ACTVT_RESULTS>& line);
    void updateSelected(const Results& lines);
    // The activity's stored lines as last read, with the lines made in the form after them: the marks and the place
    // stay on their lines by key, and a line that went takes its mark with it.
    void followStored(const Results& stored);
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
    // A line by what it records (group, result, counter): a line made in the form has no stored key yet.
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void link(const std::string& objType, const std::string& objId);
    void reload();

    std::shared_ptr<Results> selectedResults_;
    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> actvt_;
    ResultTexts texts_;
    // The line an action or activation is being chosen for: the line itself, so a row that moves meanwhile keeps it.
    std::shared_ptr<SUP_MIRVOA_ACTVT_RESULTS> activSelected_;
    kit::Weak<ZResultContainerDelegate> delegado_;
    QPointer<kit::TableView> table_;
    int filaSeleccionada_ = -1;
};
