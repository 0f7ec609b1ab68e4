#pragma once
// Fetches the bottle parameters once per start, in the background, through the web single sign-on: for each
// classification code of a point of sale a short and a long description and three flags, kept in user
// defaults as five dictionaries keyed by code (Utils reads them). start() only sends the request; a failed
// or malformed answer leaves the stored dictionaries as they were.
#include "app/common/ButtonTexts.h"
#include "kit/alert/AlertView.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class GetParametrizacionBotellaOp : public kit::AlertViewDelegate,
                                    public std::enable_shared_from_this<GetParametrizacionBotellaOp> {
public:
    static inline const QString kLabel = QStringLiteral("GET PARAMETRIZACIÓN BOTELLA");
    static inline const QString kPath =
        QStringLiteral("/sap/opu/odata/SAP/ZCRM_AM_MA_LOAD_CONTROL_SRV/AttributeCusSet?$format=json");
    static inline const QString kAlertTitle = QStringLiteral("Atención");
    static inline const QString kUnauthorizedMessage = QStringLiteral(
        "Su usuario no está configurado correctamente en Gateway, para mas información contacte con su "
        "administrador.");
    static inline const QString& kButton = ButtonTexts::kAceptar;

    static std::shared_ptr<GetParametrizacionBotellaOp> create();

    // Runs main(): sends the request and returns at once.
    void start();
    void main();
    // Called once the answer has been handled (or when no request could be sent), on the web session's thread.
    void setFinishedHandler(std::function<void()> handler) { finished_ = std::move(handler); }

    void showAlertViewWithTitle(const QString& title, const QString& message, kit::AlertViewDelegate* delegate);
    // The alert only informs.
    void clickedButtonAtIndex(kit::AlertView&, int) override {}

    // "https://" + the server name in lower case + the service path, escaped; invalid when the server name is
    // not a host[:port].
    static QUrl requestUrl();
    // Stores the five dictionaries of an OData answer; false, storing nothing, when the body is not JSON, its
    // top level or "d" is not an object, or "results" is there but is not an array. Rows that are not objects
    // or have no text "Codigo" are skipped; a member that is not text leaves its code out of that dictionary.
    static bool storeAnswer(const QByteArray& body);

private:
    GetParametrizacionBotellaOp() = default;
    void onAnswer(const QByteArray& data, int status, double seconds);
    void finish();

    std::function<void()> finished_;
};
