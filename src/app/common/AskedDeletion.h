#pragma once
// A deletion of marked rows that the user confirms: it holds the rows asked about by their keys, so that the answer
// acts only on those the table still lists marked, and the user hears how many of the asked had already gone (a
// synchronization may take rows away while the question is open).
#include <QString>
#include <QStringList>

namespace kit {
class TableView;
}

class AskedDeletion {
public:
    // The words for the rows, as the question counts them ("elemento", "elementos").
    AskedDeletion(QString one, QString many) : one_(std::move(one)), many_(std::move(many)) {}

    // Takes the marks the question counts; returns their number.
    qsizetype ask(const kit::TableView& table);
    // The asked rows the table still lists marked, in the order they were marked; forgets the question.
    QStringList answer(const kit::TableView& table);
    // Tells the user, when fewer were deleted than were asked, how many went and that the others had gone already.
    void tellDifference(qsizetype deleted) const;
    // The message for `deleted` of `asked`; empty when none is missing.
    QString difference(qsizetype asked, qsizetype deleted) const;
    qsizetype asked() const { return asked_; }

private:
    QString one_, many_;
    QStringList keys_;
    qsizetype asked_ = 0;
};
