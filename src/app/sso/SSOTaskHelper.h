#pragma once
// Makes a request behind the web single sign-on as if the sign-on did not exist: when the answer asks for
// authentication (HTTP 401 or 407, or the error "user authentication required") it signs on and sends the
// same request again, handing that second answer to the caller; any other answer goes to the caller as it
// came. The caller's completion is called exactly once on every outcome: when the sign-on itself fails, after
// its alert and notification, with no HTTP status and an error of the sign-on domain (-19001 refused,
// -19002 servers failing). A refused sign-on ends the application when its alert is dismissed.
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/sso/SSOSession.h"
#include "app/sso/URLError.h"
#include "kit/alert/AlertView.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class SSOTaskHelper;

// A request prepared by SSOTaskHelper; nothing is sent until resume().
class SSOTask {
public:
    void resume();

private:
    friend class SSOTaskHelper;
    explicit SSOTask(std::shared_ptr<SSOTaskHelper> helper) : helper_(std::move(helper)) {}
    std::shared_ptr<SSOTaskHelper> helper_;
    std::atomic<bool> started_{false};
};

class SSOTaskHelper : public kit::AlertViewDelegate, public std::enable_shared_from_this<SSOTaskHelper> {
public:
    using DataCompletion =
        std::function<void(const QByteArray& data, const ZURLSession::Response& response, const std::optional<URLError>& error)>;
    // location: a file with the body, removed when the completion returns; empty when there is no body.
    using DownloadCompletion =
        std::function<void(const QString& location, const ZURLSession::Response& response, const std::optional<URLError>& error)>;

    static inline const QString& kAlertTitle = AlertTitles::kError;
    static inline const QString kServerErrorMessage = QStringLiteral(
        "No es posible acceder a los servidores de SSO. Por favor, compruebe su conexión. Puede que los datos no "
        "estén disponibles y/o actualizados");
    static inline const QString kUnauthorizedMessage = QStringLiteral(
        "El Usuario/Contraseña son incorrectos. Recuerde que si ha modificado la contraseña en otro sistema, debe de "
        "modificarla en Ajustes > MirvodaJOQ");
    static inline const QString& kButton = ButtonTexts::kAceptar;
    static constexpr int kTagUnauthorized = 1;
    static constexpr int kTagServerError = 2;

    // A new wrapper whose first request goes through the shared web session.
    static std::shared_ptr<SSOTaskHelper> sharedSession();

    SSOSession::Send session() const;
    void setSession(SSOSession::Send session);

    std::shared_ptr<SSOTask> dataTaskWithRequest(const QNetworkRequest& request, DataCompletion completion,
                                                 const QByteArray& verb = "GET", const QByteArray& body = {});
    std::shared_ptr<SSOTask> downloadTaskWithRequest(const QNetworkRequest& request, DownloadCompletion completion);
    bool isDataTask() const;
    bool isDownloadTask() const;

    void doSSOLogin();
    void onSSOSuccess();
    void onSSOUnauthorized(const std::optional<URLError>& error);
    void onSSOError(const std::optional<URLError>& error);

    // An alert with the one button "Aceptar", shown on the main thread (queued from other threads).
    void showAlertViewWithTitle(const QString& title, const QString& message, kit::AlertViewDelegate* delegate, int tag);
    // Dismissing the refused-user alert (tag 1) ends the application; other tags do nothing.
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;
    void didDismissWithButtonIndex(kit::AlertView& alert, int index) override;

    // What ending the application does (tests install their own); empty restores the default, which leaves
    // the event loop with a failure status.
    static void setTerminateHandler(std::function<void()> handler);

private:
    friend class SSOTask;
    SSOTaskHelper() = default;
    void start();
    void onFirstAnswer(const ZURLSession::Response& response);
    void complete(const ZURLSession::Response& response, const std::optional<URLError>& error);
    void failCaller(int code, const QString& description);

    mutable std::mutex mutex_;
    SSOSession::Send session_;
    DataCompletion originalDataCompletionHandler_;
    DownloadCompletion originalDownloadCompletionHandler_;
    std::optional<QNetworkRequest> originalRequest_;
    QByteArray verb_ = "GET";
    QByteArray body_;
    // Kept while an alert of ours is on screen, so that its answer still finds us.
    std::shared_ptr<SSOTaskHelper> alertHold_;
};
