#pragma once
// The header card of the earlier agreements screen: the point of sale's code, town, distributor, channel and
// front, and a menu of five areas whose "Acuerdos Especiales" row carries the summary light.
#include "app/agreements/PDVAAEEHeaderDelegate.h"
#include "kit/controller/ViewController.h"
#include "kit/controls/ImageView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>

#include <array>
#include <optional>

namespace kit {
class Label;
class TableView;
}  // namespace kit

class PDVAAEEHeaderView : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSemaforoTag = 50;

    // A row of the menu: its caption, the delegate's jump, and whether the summary light sits on it.
    struct MenuEntry {
        const QString& title;
        void (PDVAAEEHeaderDelegate::*open)();
        bool light = false;
    };
    // The menu in its order; the data source, the dispatch and the walk read it.
    static const std::array<MenuEntry, 5>& menuEntries();

    explicit PDVAAEEHeaderView(const QString& pdvKey, QObject* parent = nullptr);

    PDVAAEEHeaderDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(PDVAAEEHeaderDelegate* d) { delegate_ = d; }
    kit::TableView* tableOne() const { return tableOne_; }
    kit::TableView* tableTwo() const { return tableTwo_; }
    kit::Label* titulo() const { return titulo_; }
    // The summary light's image view on the menu row (none before the row is shown), and the light it shows.
    kit::ImageView* semaforo() const { return semaforo_; }
    void setSemaforo(int level);
    int semaforoLevel() const { return level_; }
    // The values of the data table, once read.
    QStringList values() const { return values_; }
    bool loaded() const { return loaded_; }

    void getHeaderData();

    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QString pdvKey_;
    kit::Weak<PDVAAEEHeaderDelegate> delegate_;
    kit::TableView* tableOne_ = nullptr;
    kit::TableView* tableTwo_ = nullptr;
    kit::Label* titulo_ = nullptr;
    QPointer<kit::ImageView> semaforo_;
    int level_ = 0;
    QStringList values_{QString(), QString(), QString(), QString(), QString()};
    bool loaded_ = false;
};
