#pragma once
// A multiple-choice list of activity objectives with check marks; each addition and removal goes to the
// delegate.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/TableViewController.h"
#include "mobile/entity/LocalEntity.h"

#include <QString>
#include <QStringList>

#include <functional>

// The report of an addition: the row's text ("desc") and its index path ("index").
struct ZCustoObjDictionary {
    QString desc;
    kit::IndexPath index;
};

class ZCustoObjSelectProtocol : public kit::WeakAnchor {
public:
    virtual void customObjSelectedItem(const ZCustoObjDictionary& item) = 0;
    virtual void removeItemSelectedAtPath(std::int32_t position) = 0;
};

class ZCustoObjSelect : public kit::TableViewController {
    Q_OBJECT
public:
    // Lists that carry only a message ignore every tap.
    static inline const QString kSinTipo = QStringLiteral("Seleccione tipo de actividad");
    static inline const QString kSinObjetivos = QStringLiteral("No existen objetivos");
    using ObjectiveSource = std::function<mobile::EntityList()>;

    explicit ZCustoObjSelect(QStringList items, QObject* parent = nullptr);
    // The chosen objectives (OBJECTIVE_DESC compared with the texts); table background and separators clear.
    ZCustoObjSelect(QStringList items, mobile::EntityList selected, QObject* parent = nullptr);

    const QStringList& custom() const { return custom_; }
    const mobile::EntityList& selected() const { return selected_; }
    void setDelegate(ZCustoObjSelectProtocol* delegate) { delegate_ = delegate; }
    void removeItemSelected(const std::shared_ptr<mobile::LocalEntity>&) {}

    // Every objective of the value list; the package's list by default.
    void setObjectiveSource(ObjectiveSource source) { source_ = std::move(source); }
    static mobile::EntityList allObjectives();

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    void viewDidLoad() override;

private:
    std::optional<QString> descOf(const std::shared_ptr<mobile::LocalEntity>& objective) const;

    QStringList custom_;
    mobile::EntityList selected_;
    bool clearTable_ = false;
    kit::Weak<ZCustoObjSelectProtocol> delegate_;
    ObjectiveSource source_;
};
