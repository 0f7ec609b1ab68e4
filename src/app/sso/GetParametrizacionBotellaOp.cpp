/*
 * Builds the service address from the configured server name, sends one request and turns the
 * answer into five dictionaries in user defaults. Control runs from start() through main() to
 * onAnswer(), which picks a branch by HTTP status and hands a 200 body to storeAnswer(). Both the
 * early exit in main() and the end of onAnswer() go through finish(), so the finished handler has
 * to be set before start().
 */
#include "app/sso/GetParametrizacionBotellaOp.h"

#include "app/common/Utils.h"
#include "app/settings/ZSettingController.h"
#include "app/sso/SSOTaskHelper.h"
#include "foundation/UserDefaults.h"
#include "mobile/log/Logger.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QVariantMap>

#include <array>

namespace {
namespace FILE_LOCAL {

std::string label() { return GetParametrizacionBotellaOp::kLabel.toStdString(); }

// Pairs a field name of an answer row with the defaults key of its dictionary. The key is held by
// reference, so it must name a string that lives as long as the static list.
struct Member {
    const char* field;
    const QString& key;
};

// In the order the dictionaries are written.
const std::array<Member, 5>& members() {
    // The position links each entry to dictionaries[i] in storeAnswer(), so a new member also
    // means changing the array size of 5 there.
    static const std::array<Member, 5> list{{{"DescripCorta", Utils::kBotellaDescCorta},
                                             {"DescripLarga", Utils::kBotellaDescLarga},
                                             {"DesarrollloBot", Utils::kBotellaDesarrollo},
                                             {"Quorvento", Utils::kBotellaQuorvento},
                                             {"FactQelt", Utils::kBotellaFacturaQelt}}};
    return list;
}

}  // namespace FILE_LOCAL
}  // namespace

// The constructor is private, so instances are owned by a shared_ptr from the start, which
// shared_from_this() in main() requires.
std::shared_ptr<GetParametrizacionBotellaOp> GetParametrizacionBotellaOp::create() {
    return std::shared_ptr<GetParametrizacionBotellaOp>(new GetParametrizacionBotellaOp());
}

void GetParametrizacionBotellaOp::start() { main(); }

QUrl GetParametrizacionBotellaOp::requestUrl() {
    const QString server = ZSettingController::upperCaseServerName();
    if (!ZSettingController::validServerName(server)) return {};
    QUrl url(QStringLiteral("https://%1%2").arg(server.toLower(), kPath), QUrl::TolerantMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https")) return {};
    return url;
}

void GetParametrizacionBotellaOp::main() {
    using FILE_LOCAL::label;
    const QUrl url = requestUrl();
    if (!url.isValid()) {
        MLOG_ERROR("%@: el nombre del servidor no es una dirección válida", label());
        finish();
        return;
    }
    MLOG_DEBUG("%@: %@", label(), url.toString(QUrl::FullyEncoded).toStdString());
    // The session asks for gzip and deflate itself, and decodes what it asked for.
    QNetworkRequest request(url);
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    // The completion holds this pointer, which keeps the operation alive until the answer arrives
    // even if the caller drops its own.
    auto self = shared_from_this();
    auto task = SSOTaskHelper::sharedSession()->dataTaskWithRequest(
        request, [self, timer](const QByteArray& data, const ZURLSession::Response& response, const std::optional<URLError>&) {
            self->onAnswer(data, response.statusCode, static_cast<double>(timer->nsecsElapsed()) / 1e9);
        });
    task->resume();
}

// Only the status decides the outcome; the completion's error argument is ignored.
void GetParametrizacionBotellaOp::onAnswer(const QByteArray& data, int status, double seconds) {
    using FILE_LOCAL::label;
    // The request's details are for debugging only: a normal start prints none of them.
    MLOG_DEBUG("%@: respuesta %ld en %@ s", label(), status, QString::number(seconds, 'f', 6).toStdString());
    if (status == 401 || status == 407) {
        MLOG_WARN("%@: el servidor no ha aceptado las credenciales", label());
        showAlertViewWithTitle(kAlertTitle, kUnauthorizedMessage, this);
    } else if (status == 200) {
        MLOG_DEBUG("%@: %@", label(), QString::fromUtf8(data).toStdString());
        if (!storeAnswer(data)) MLOG_WARN("%@: la respuesta no tiene el formato esperado, no se ha guardado", label());
    } else {
        MLOG_WARN("%@: la petición ha fallado con el código %ld", label(), status);
    }
    finish();
}

bool GetParametrizacionBotellaOp::storeAnswer(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
    const QJsonValue d = document.object().value(QStringLiteral("d"));
    if (!d.isObject()) return false;
    // A missing "results" passes the check and toArray() then yields no rows, so {"d":{}} replaces
    // all five dictionaries with empty ones and returns true.
    const QJsonValue results = d.toObject().value(QStringLiteral("results"));
    if (!results.isUndefined() && !results.isArray()) return false;

    const auto& members = FILE_LOCAL::members();
    std::array<QVariantMap, 5> dictionaries;
    for (const QJsonValue& rowValue : results.toArray()) {
        if (!rowValue.isObject()) continue;
        const QJsonObject row = rowValue.toObject();
        const QJsonValue code = row.value(QStringLiteral("Codigo"));
        if (!code.isString() || code.toString().isEmpty()) continue;
        for (std::size_t i = 0; i < members.size(); ++i) {
            // A row with "Codigo" "A1", "DescripCorta" "x" and a null "Quorvento" adds A1 to
            // dictionaries[0] and nothing to dictionaries[3]. Replacement works per member: a null
            // in a later A1 row keeps the earlier text.
            const QJsonValue value = row.value(QString::fromLatin1(members[i].field));
            // A later row with the same code replaces an earlier one.
            if (value.isString()) dictionaries[i].insert(code.toString(), value.toString());
        }
    }
    // Writing starts only after the whole body has been read, so the early returns above leave the
    // defaults untouched.
    auto& defaults = foundation::UserDefaults::standard();
    for (std::size_t i = 0; i < members.size(); ++i) defaults.setObject(dictionaries[i], members[i].key);
    defaults.synchronize();
    return true;
}

void GetParametrizacionBotellaOp::showAlertViewWithTitle(const QString& title, const QString& message,
                                                         kit::AlertViewDelegate* delegate) {
    kit::AlertView alert(title, message, delegate, kButton);
    alert.show();
}

void GetParametrizacionBotellaOp::finish() {
    // Moving the handler into a local lets it set a new one on this object while it runs. An unset
    // handler is skipped.
    if (auto handler = std::move(finished_)) handler();
}
