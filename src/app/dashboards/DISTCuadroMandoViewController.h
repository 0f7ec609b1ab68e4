#pragma once
// What the two dashboards of a distributor share over the dashboard contract: the tab strip at the foot of the
// screen through which the user leaves for another area or dashboard of the same distributor, and its actions.
#include "app/dashboardbase/CuadroMandoViewController.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <array>

namespace kit {
class Button;
}

class DISTCuadroMandoViewController : public CuadroMandoViewController {
    Q_OBJECT
public:
    enum class Tab { DatosLogis, Activities, CR, IC, Comment };
    struct TabLayout {
        Tab tab;
        int tag;
        QRect frame;
        const char* normalImage;
        const char* highlightedImage;
        bool animated;  // the dismissal before the owner's callback
        bool chain;     // another dashboard follows (the chain flag)
    };
    static const std::array<TabLayout, 5>& tabs();

    explicit DISTCuadroMandoViewController(QObject* parent = nullptr);

    // The distributor the dashboard shows.
    QString distKey() const { return distKey_; }
    void setDistKey(const QString& key) { distKey_ = key; }

    void navigateDatosLogis();
    void navigateActivities();
    void navigateCR();
    void navigateIC();
    void navigateComment();
    void navigate(Tab tab);

    // The strip's button of a tab (tests tap it); null before the view is loaded.
    kit::Button* tabButton(Tab tab);

protected:
    void addChrome() override;
    // The profit-and-loss dashboard keeps a chain flag and notices its owner; the purchases one does neither.
    virtual bool usesChainFlag() const { return true; }

private:
    QString distKey_;
    std::array<QPointer<kit::Button>, 5> buttons_;
};
