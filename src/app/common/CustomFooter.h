#pragma once
// A table footer drawn as a paper edge whose bottom is a shallow arc casting a soft shadow.
#include <QRect>
#include <QWidget>

class CustomFooter : public QWidget {
    Q_OBJECT
public:
    explicit CustomFooter(const QRect& frame = QRect(), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
