#include "app/web/WebPageRequest.h"

#include <QUrl>

#include <initializer_list>

namespace {
namespace FILE_LOCAL {

// A field's value, encoded unless it is one of the form's own constants (already safe as written).
struct Field {
    const char* name;
    QString value;
    bool constant = false;
};

Field constant(const char* name, const char* value) { return Field{name, QString::fromLatin1(value), true}; }

QString formBody(std::initializer_list<Field> fields) {
    QString body;
    for (const Field& f : fields) {
        if (!body.isEmpty()) body += u'&';
        body += QLatin1String(f.name) + u'=' + (f.constant ? f.value : WebPageRequest::formEncode(f.value));
    }
    return body;
}

kit::URLRequest post(const QUrl& url, const QString& body, bool withLength) {
    kit::URLRequest request = kit::URLRequest::post(url, body.toUtf8(), "application/x-www-form-urlencoded");
    if (withLength) request.setValue(QByteArray::number(request.body.size()), "Content-Length");
    return request;
}

bool isHttps(const QUrl& url) { return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty(); }

}  // namespace FILE_LOCAL
}  // namespace

QString WebPageRequest::formEncode(const QString& value) {
    static const char* const kHex = "0123456789ABCDEF";
    QString out;
    for (const char ch : value.toUtf8()) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' || c == '.' ||
            c == '_') {
            out += QLatin1Char(static_cast<char>(c));
        } else if (c == ' ') {
            out += u'+';
        } else {
            out += u'%';
            out += QLatin1Char(kHex[c >> 4]);
            out += QLatin1Char(kHex[c & 15]);
        }
    }
    return out;
}

std::optional<WebPageRequest::Built> WebPageRequest::build(const Page& page, const Identity& id, Refusal* refusal) {
    auto refuse = [&](Refusal why) -> std::optional<Built> {
        if (refusal) *refusal = why;
        return std::nullopt;
    };
    if (refusal) *refusal = Refusal::None;
    if (page.tipo < kAltaPdv || page.tipo > kUI5Pdv || page.tipo == kNinguna) return refuse(Refusal::NoPage);
    const QUrl address(page.url, QUrl::StrictMode);
    if (!FILE_LOCAL::isHttps(address)) return refuse(Refusal::NotSecure);

    const QString pdv = page.pdv.value_or(QString());
    const QString motivo = page.motivo.value_or(QString());
    Built built;
    built.url = page.url;
    switch (page.tipo) {
        case kAltaPdv:
            built.request = FILE_LOCAL::post(
                address,
                FILE_LOCAL::formBody(
                    {{"userid", id.loginUser}, {"password", id.password}, FILE_LOCAL::constant("appAction", "loginTablet")}),
                false);
            break;
        case kServlet:
            if (page.accion) {
                built.request = FILE_LOCAL::post(address,
                                                 FILE_LOCAL::formBody({{"accion", *page.accion},
                                                                       {"codigo", page.codigos.value_or(QString())},
                                                                       {"orgventa", page.orgventa.value_or(QString())},
                                                                       {"user", id.loginUser},
                                                                       {"pwd", id.password},
                                                                       {"sincrouser", id.syncUser}}),
                                                 true);
            } else {
                // A customer and sales organisation, when the page has both, follow the login's own fields.
                QString body = FILE_LOCAL::formBody({{"userid", id.loginUser},
                                                     {"password", id.password},
                                                     FILE_LOCAL::constant("appAction", "loginIDB"),
                                                     {"idpdv", pdv},
                                                     {"motivo", motivo},
                                                     {"sincrouser", id.syncUser},
                                                     {"appType", id.appType}});
                if (page.codigos && page.orgventa)
                    body += u'&' + FILE_LOCAL::formBody({{"clienteJOQ", *page.codigos}, {"orgventas", *page.orgventa}});
                built.request = FILE_LOCAL::post(address, body, true);
            }
            break;
        case kVisitas:
            built.request =
                FILE_LOCAL::post(address,
                                 id.production ? FILE_LOCAL::formBody({FILE_LOCAL::constant("appAction", "accesoComun"),
                                                                       FILE_LOCAL::constant("from", "nui/visitas.html"),
                                                                       {"pdv", pdv},
                                                                       {"userid", id.loginUser},
                                                                       {"password", id.password},
                                                                       {"appType", id.appType}})
                                               : FILE_LOCAL::formBody({FILE_LOCAL::constant("appAction", "accesoComun"),
                                                                       FILE_LOCAL::constant("from", "nui/visitas.html"),
                                                                       {"pdv", pdv},
                                                                       {"sincrouser", id.syncUser},
                                                                       {"userid", id.loginUser},
                                                                       {"password", id.password},
                                                                       {"appType", id.appType}}),
                                 false);
            break;
        case kAcciones:
        case kAutoevaluaciones: {
            const char* const from = page.tipo == kAcciones ? "nui/accionesProm.html" : "nui/autoevaluaciones.html";
            built.request =
                FILE_LOCAL::post(address,
                                 id.production ? FILE_LOCAL::formBody({FILE_LOCAL::constant("appAction", "accesoComun"),
                                                                       FILE_LOCAL::constant("from", from),
                                                                       {"userid", id.loginUser},
                                                                       {"password", id.password},
                                                                       {"appType", id.appType},
                                                                       {"pdv", pdv},
                                                                       {"userType", id.appGes}})
                                               : FILE_LOCAL::formBody({FILE_LOCAL::constant("appAction", "accesoComun"),
                                                                       FILE_LOCAL::constant("from", from),
                                                                       {"sincrouser", id.syncUser},
                                                                       {"userid", id.loginUser},
                                                                       {"password", id.password},
                                                                       {"appType", id.appType},
                                                                       {"pdv", pdv},
                                                                       {"userType", id.appGes}}),
                                 false);
            break;
        }
        case kUI5:
        case kUI5Pdv: {
            // The page's own query, if the opener gave one, would be doubled: the address is taken as the page.
            const QString query = page.tipo == kUI5 ? FILE_LOCAL::formBody({FILE_LOCAL::constant("sap-client", "002"),
                                                                            {"appType", id.appType},
                                                                            {"user", id.loginUser},
                                                                            {"sincrouser", id.syncUser}})
                                                    : FILE_LOCAL::formBody({FILE_LOCAL::constant("sap-client", "002"),
                                                                            {"appType", id.appType},
                                                                            {"sincrouser", id.syncUser},
                                                                            {"user", id.loginUser},
                                                                            {"pdv", pdv}});
            built.url = page.url + u'?' + query;
            built.request = kit::URLRequest(QUrl(built.url, QUrl::StrictMode));
            built.basicAuthentication = true;
            break;
        }
        default:
            return refuse(Refusal::NoPage);
    }
    return built;
}
