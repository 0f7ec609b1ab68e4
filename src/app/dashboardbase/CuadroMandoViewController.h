#pragma once
// A dashboard: a full-screen modal screen that a detail screen (its owner) opens for the business partner it
// shows. It carries its own bar ("Atrás" and a title label), tells its owner when it leaves, drops the history
// entry its owner recorded for it and sets the navigation status back to "nomando". Each opening makes a new
// dashboard; once it begins to leave it is never shown again, so every later close request does nothing.
#include "app/common/ScreenModel.h"
#include "app/web/CuadroDeMandoDelegate.h"

#include "foundation/OwnerGuard.h"
#include "kit/controller/ViewController.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <set>

namespace kit {
class Label;
class NavigationBar;
}  // namespace kit

class CuadroMandoViewController : public kit::ViewController {
    Q_OBJECT
public:
    static inline const QString kAtras = QStringLiteral("Atrás");
    static constexpr int kLoadingTag = 3401;

    explicit CuadroMandoViewController(QObject* parent = nullptr);
    ~CuadroMandoViewController() override;

    // The owner, as the protocol of the dashboards of a point of sale or a distributor; an empty one receives nothing.
    CuadroDeMandoDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(CuadroDeMandoDelegate* delegate) { delegate_ = delegate; }
    CuadroDeMandoDISTDelegate* delegateDist() const { return delegateDist_.get(); }
    void setDelegateDist(CuadroDeMandoDISTDelegate* delegate) { delegateDist_ = delegate; }

    // Chain flag: another dashboard of the same owner follows this one. Goes from NO to YES at most once.
    bool aCM() const { return aCM_; }
    void setACM(bool on) { aCM_ = aCM_ || on; }

    // The dashboard's own bar (loaded with the view).
    kit::NavigationBar* navBar();
    // The text of the title label; empty before the first title.
    QString navigationBarTitle() const;
    // Puts a new title label into the bar. Main thread.
    void setNavigationBarTitle(const QString& text);

    // Closes the dashboard ("Atrás", a pinch on a table), animated unless the dashboard says otherwise.
    void closeModal();
    // Closes it without animation (a history jump).
    void closeModal(bool animated);
    // Leaves for another area of the owner: sets the chain flag when asked, dismisses the dashboard (its leaving
    // steps run at once) and then runs `next`, the owner's callback. Nothing at all once it is leaving.
    void leaveFor(bool animated, bool chain, const std::function<void()>& next);
    // The dismissal has begun (or the leaving steps have run).
    bool leaving() const { return leaving_; }

    // Reads `model` behind the loading overlay: the overlay is up from the asking (unless `withOverlay` is false)
    // until no read of a model tied to this dashboard runs; a failed read is told. Only the latest read asked of
    // a model is shown, so a quick change of tab, year or month shows what was chosen last. The model must live
    // as long as this dashboard, or be untied when it goes first.
    template <class M>
    void loadBehindOverlay(ScreenModel<M>& model, typename ScreenModel<M>::Read read, bool withOverlay = true) {
        tieToOverlay(model);
        if (withOverlay) putOverlayUp();
        model.load(std::move(read));
    }
    // Ties `model` to the overlay: its reads count as this dashboard's loads (a synchronization's reload included,
    // without putting the overlay up) and its failures are told.
    template <class M>
    void tieToOverlay(ScreenModel<M>& model) {
        const void* source = &model;
        if (!tied_.insert(source).second) return;
        model.onLoading(foundation::guard(this, [this, source](bool loading) { loadChanged(source, loading); }));
        model.onFailed(foundation::guard(this, [this] { tellReadFailed(); }));
    }
    // A tied model that goes before the dashboard (a page's own) is no longer waited for.
    void untie(const void* model);
    bool loadingShown() const;
    // A read of a tied model has not ended yet.
    bool loadRunning() const { return !loading_.empty(); }

    void viewDidLoad() override;
    // The leaving steps: the owner notice, the base handling, the history entry dropped, "nomando". Once.
    void viewWillDisappear(bool animated) override;

protected:
    // Whether "Atrás" and a pinch close the dashboard with animation.
    virtual bool closesAnimated() const { return true; }
    void loadView() override;
    // Whether leaving tells the owner "activarCuadroMando" (chain flag) or "cancelarCuadroMando".
    virtual bool sendsOwnerNotice() const { return true; }
    // Adds what a kind of dashboard shows over the chrome (the distributor tab strip); runs last in viewDidLoad.
    virtual void addChrome() {}

private:
    kit::Weak<CuadroDeMandoDelegate> delegate_;
    kit::Weak<CuadroDeMandoDISTDelegate> delegateDist_;
    bool aCM_ = false;
    bool leaving_ = false;
    bool leavingStepsDone_ = false;
    QPointer<kit::NavigationBar> navBar_;
    QPointer<kit::Label> titleLabel_;
    void putOverlayUp();
    void loadChanged(const void* source, bool loading);
    void tellReadFailed();

    QPointer<kit::ViewController> overlay_;
    std::set<const void*> tied_;
    std::set<const void*> loading_;  // tied models reading now; the overlay goes with the last
};
