#pragma once
// The comment of one discount threshold, in the thresholds screen's popover.
#include "kit/table/TableViewController.h"

#include <QPointer>

#include "kit/controls/TextView.h"

class ZCTUmbralComment : public kit::TableViewController {
    Q_OBJECT
public:
    explicit ZCTUmbralComment(const QString& comment, QObject* parent = nullptr);

    const QString& comment() const { return comment_; }
    // The comment as a new read of its threshold gave it.
    void setComment(const QString& comment);
    kit::TextView* text() const { return text_; }

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    QString comment_;
    QPointer<kit::TextView> text_;
};
