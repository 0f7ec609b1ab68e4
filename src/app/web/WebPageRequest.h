#pragma once
// The request the web container sends for each application type: sign-in forms posted to the back end's
// servlets, and UI5 pages fetched with their query after HTTP basic authentication. Every form and query
// value is encoded as application/x-www-form-urlencoded; a request that carries the directory credentials
// is built only for an HTTPS address.
#include "kit/web/URLRequest.h"

#include <QString>

#include <cstdint>
#include <optional>

class WebPageRequest {
public:
    // Application types.
    static constexpr std::int64_t kAltaPdv = 0;           // on-line creation of a point of sale
    static constexpr std::int64_t kServlet = 1;           // sales reports (with an action) or installed-base form
    static constexpr std::int64_t kNinguna = 2;           // no request
    static constexpr std::int64_t kVisitas = 3;           // "nui/visitas.html"
    static constexpr std::int64_t kAcciones = 4;          // "nui/accionesProm.html"
    static constexpr std::int64_t kAutoevaluaciones = 5;  // "nui/autoevaluaciones.html"
    static constexpr std::int64_t kUI5 = 6;               // UI5 page without a point of sale
    static constexpr std::int64_t kUI5Pdv = 7;            // UI5 page of one point of sale

    // What the opener gave. An absent value is left out of the optional fields and sent empty elsewhere.
    struct Page {
        std::int64_t tipo = kNinguna;
        QString url;  // the address given at creation, without the query of types 6 and 7
        std::optional<QString> pdv;
        std::optional<QString> motivo;
        std::optional<QString> accion;
        std::optional<QString> codigos;
        std::optional<QString> orgventa;
    };

    // Who signs in, read when the request is built.
    struct Identity {
        QString loginUser;        // upper-cased directory user
        QString password;         // directory password as entered
        QString syncUser;         // upper-cased synchronization user
        QString appType;          // edition
        QString appGes;           // manager type
        bool production = false;  // the configured server is the production one
    };

    enum class Refusal { None, NoPage, NotSecure };

    struct Built {
        kit::URLRequest request;
        // The address loaded: for types 6 and 7 the page address with its query.
        QString url;
        // Types 6 and 7: the page answers with an HTTP basic challenge for the directory credentials.
        bool basicAuthentication = false;
    };

    // The request for the page, or none: type 2 and unknown types have no page; an address that is not
    // HTTPS gets no request, since every page receives the credentials.
    static std::optional<Built> build(const Page& page, const Identity& identity, Refusal* refusal = nullptr);

    // application/x-www-form-urlencoded: letters, digits and "*-._" stay, a blank becomes "+", every other
    // byte of the UTF-8 text becomes %XX.
    static QString formEncode(const QString& value);
};
