#include "backend/web/WebEndpoints.h"

#include "mobile/log/Logger.h"
#include "mobile/net/Endpoint.h"
#include "mobile/net/HttpLib.h"
#include "mobile/sync/wire/StrictJson.h"

#include <sodium.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace backend {

using nlohmann::json;

namespace {
namespace FILE_LOCAL {

const char* const kHtmlType = "text/html; charset=utf-8";
const char* const kJsonType = "application/json";

std::string htmlEscape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// application/x-www-form-urlencoded: "+" is a blank, "%XX" a byte; a broken escape stays as written.
std::string formDecode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Fields of a form body or a query, in order; a repeated name keeps its first value.
std::vector<std::pair<std::string, std::string>> formFields(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t amp = text.find('&', start);
        const std::string part = text.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        if (!part.empty()) {
            const std::size_t eq = part.find('=');
            std::string name = formDecode(part.substr(0, eq));
            std::string value = eq == std::string::npos ? std::string() : formDecode(part.substr(eq + 1));
            const bool seen = std::any_of(out.begin(), out.end(), [&](const auto& f) { return f.first == name; });
            if (!seen) out.emplace_back(std::move(name), std::move(value));
        }
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

std::string queryOf(const httplib::Request& req) {
    const std::size_t q = req.target.find('?');
    return q == std::string::npos ? std::string() : req.target.substr(q + 1);
}

std::optional<std::string> fieldOf(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& name) {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return std::nullopt;
}

bool isPasswordField(const std::string& name) { return name == "password" || name == "pwd"; }

std::string page(const std::string& title, const std::string& user,
                 const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + htmlEscape(title) +
                       "</title></head><body><h1 id=\"titulo\">" + htmlEscape(title) + "</h1><p id=\"usuario\">" +
                       htmlEscape(user) + "</p><table id=\"campos\">";
    for (const auto& [name, value] : fields)
        html +=
            "<tr><th>" + htmlEscape(name) + "</th><td id=\"campo-" + htmlEscape(name) + "\">" + htmlEscape(value) + "</td></tr>";
    return html + "</table></body></html>";
}

void sendPage(httplib::Response& res, int status, const std::string& title, const std::string& user = {},
              const std::vector<std::pair<std::string, std::string>>& fields = {}) {
    res.status = status;
    res.set_content(page(title, user, fields), kHtmlType);
}

std::optional<std::pair<std::string, std::string>> basicCredentials(const httplib::Request& req) {
    const std::string auth = req.get_header_value("Authorization");
    if (auth.rfind("Basic ", 0) != 0) return std::nullopt;
    const std::string in = auth.substr(6);
    std::string decoded(in.size(), '\0');
    std::size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(decoded.data()), decoded.size(), in.data(), in.size(), nullptr, &len,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    decoded.resize(len);
    const std::size_t colon = decoded.find(':');
    if (colon == std::string::npos) return std::nullopt;
    auto pair = std::make_pair(decoded.substr(0, colon), decoded.substr(colon + 1));
    sodium_memzero(decoded.data(), decoded.size());
    return pair;
}

// Why a password went unchecked: locked out (429) or no place free for its hash (503), with the seconds to wait.
struct Unchecked {
    int status = 0;  // 0: it was checked
    int retryAfter = 0;
    const char* text() const {
        return status == 503 ? "Servicio ocupado; inténtelo más tarde" : "Demasiados intentos fallidos; inténtelo más tarde";
    }
};

// The user when the password is theirs. Unchecked (too many failures from the user or the address, or too many
// sign-ins waiting for a hash): nothing, with why in `unchecked`.
std::optional<std::string> checkPassword(Backend& backend, const httplib::Request& req, const std::string& user,
                                         const std::string& password, Unchecked& unchecked) {
    unchecked = {};
    try {
        return backend.checkUserPassword(user, password, req.remote_addr);
    } catch (const ApiError& e) {
        if (e.httpStatus() != 429 && e.httpStatus() != 503) throw;
        unchecked = {e.httpStatus(), std::max(1, e.retryAfter())};
        return std::nullopt;
    }
}

void sendUnchecked(httplib::Response& res, const Unchecked& unchecked) {
    res.set_header("Retry-After", std::to_string(unchecked.retryAfter));
    sendPage(res, unchecked.status, unchecked.text());
}

void challenge(httplib::Response& res) {
    res.set_header("WWW-Authenticate", "Basic realm=\"" + WebEndpoints::kRealm + "\", charset=\"UTF-8\"");
    sendPage(res, 401, "No autorizado");
}

// A body as JSON, or a discarded value when it is not JSON or names a member twice.
json parseBody(const std::string& body) {
    try {
        return mobile::wire::parseStrict(body);
    } catch (const mobile::wire::WireError&) {
        return json(json::value_t::discarded);
    }
}

}  // namespace FILE_LOCAL
}  // namespace

std::optional<WebEndpoints::DedupAnswer> WebEndpoints::answerNamed(const std::string& name) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (n == "merge") return DedupAnswer::Merge;
    if (n == "refuse") return DedupAnswer::Refuse;
    if (n == "error" || n == "servererror") return DedupAnswer::ServerError;
    if (n == "empty") return DedupAnswer::Empty;
    if (n == "notjson") return DedupAnswer::NotJson;
    if (n == "raw") return DedupAnswer::Raw;
    return std::nullopt;
}

WebEndpoints::WebEndpoints(Backend& backend, std::string adminToken) : backend_(backend), adminToken_(std::move(adminToken)) {}

void WebEndpoints::scriptDeduplication(DedupScript script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

std::vector<WebEndpoints::Received> WebEndpoints::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void WebEndpoints::clearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
    dedupBodies_.clear();
}

std::vector<std::string> WebEndpoints::deduplicationBodies() const {
    std::lock_guard lock(mutex_);
    return dedupBodies_;
}

void WebEndpoints::record(Received r) {
    std::map<std::string, std::string> kept;
    for (auto& [name, value] : r.fields) {
        if (kept.size() == kKeptFields) break;
        kept.emplace(name.substr(0, kKeptFieldBytes), value.substr(0, kKeptFieldBytes));
    }
    r.fields = std::move(kept);
    r.path = r.path.substr(0, kKeptFieldBytes);
    std::lock_guard lock(mutex_);
    if (received_.size() == kKeptRequests) received_.erase(received_.begin());
    received_.push_back(std::move(r));
}

struct WebEndpoints::Routes {
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // A form whose user and password fields are checked against the back end's users.
    static void formServlet(WebEndpoints& self, const httplib::Request& req, httplib::Response& res, const std::string& title,
                            const std::vector<std::string>& actions, const char* actionField, const char* userField,
                            const char* passwordField) {
        Received r{req.method, req.path, {}, {}, req.ssl != nullptr, 0};
        Fields fields = FILE_LOCAL::formFields(req.body);
        auto finish = [&](int status, const std::string& heading, const std::string& user, const Fields& shown) {
            FILE_LOCAL::sendPage(res, status, heading, user, shown);
            for (const auto& [n, v] : shown) r.fields[n] = v;
            r.user = user;
            r.status = status;
            self.record(std::move(r));
        };
        if (!r.tls) {
            // Nothing of the form is looked at, nor kept: it should never have been sent in clear.
            finish(403, "Se requiere una conexión segura (HTTPS)", {}, {});
            return;
        }
        const auto action = FILE_LOCAL::fieldOf(fields, actionField);
        if (!actions.empty() && (!action || std::find(actions.begin(), actions.end(), *action) == actions.end())) {
            fields.erase(
                std::remove_if(fields.begin(), fields.end(), [](const auto& f) { return FILE_LOCAL::isPasswordField(f.first); }),
                fields.end());
            finish(400, "Acción desconocida", {}, fields);
            return;
        }
        const auto user = FILE_LOCAL::fieldOf(fields, userField);
        const auto password = FILE_LOCAL::fieldOf(fields, passwordField);
        std::optional<std::string> checked;
        FILE_LOCAL::Unchecked unchecked;
        if (user && password) checked = FILE_LOCAL::checkPassword(self.backend_, req, *user, *password, unchecked);
        for (auto& [name, value] : fields)
            if (FILE_LOCAL::isPasswordField(name)) value = checked ? "ok" : unchecked.status ? "unchecked" : "wrong";
        if (unchecked.status) {
            res.set_header("Retry-After", std::to_string(unchecked.retryAfter));
            finish(unchecked.status, unchecked.text(), {}, fields);
            return;
        }
        if (!checked) {
            finish(401, "Usuario o contraseña incorrectos", {}, fields);
            return;
        }
        // An installed-base order is the team leader's: for a point of sale the back-end client data relates
        // users to, only its leader gets the form.
        if (action && *action == "loginIDB") {
            std::string upper = *checked;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
            const std::string pdv = FILE_LOCAL::fieldOf(fields, "idpdv").value_or(std::string());
            bool served = false;
            if (!pdv.empty())
                for (const auto& row : self.backend_.rows("JOQ00", "PDV_JOQ_REL"))
                    if (row.value("PDV", std::string()) == pdv) {
                        served = true;
                        break;
                    }
            if (served &&
                !self.backend_.findRow("JOQ00", "PDV_JOQ_REL", {{"PDV", pdv}, {"USERID", upper}, {"RELTYP", "ZPDVJE"}})) {
                finish(403, "No es jefe de equipo de este punto de venta", *checked, fields);
                return;
            }
        }
        finish(200, title, *checked, fields);
    }

    // A page behind HTTP basic authentication that lists its query.
    static void basicPage(WebEndpoints& self, const httplib::Request& req, httplib::Response& res, const std::string& title) {
        Received r{req.method, req.path, {}, {}, req.ssl != nullptr, 0};
        const Fields fields = FILE_LOCAL::formFields(FILE_LOCAL::queryOf(req));
        for (const auto& [n, v] : fields) r.fields[n] = v;
        const auto credentials = FILE_LOCAL::basicCredentials(req);
        FILE_LOCAL::Unchecked unchecked;
        std::optional<std::string> user;
        if (r.tls && credentials)
            user = FILE_LOCAL::checkPassword(self.backend_, req, credentials->first, credentials->second, unchecked);
        if (!r.tls) {
            FILE_LOCAL::sendPage(res, 403, "Se requiere una conexión segura (HTTPS)");
        } else if (unchecked.status) {
            FILE_LOCAL::sendUnchecked(res, unchecked);
        } else if (!user) {
            FILE_LOCAL::challenge(res);
        } else {
            r.user = *user;
            FILE_LOCAL::sendPage(res, 200, title, *user, fields);
        }
        r.status = res.status;
        self.record(std::move(r));
    }

    static void deduplicate(WebEndpoints& self, const httplib::Request& req, httplib::Response& res) {
        Received r{req.method, req.path, {}, {}, req.ssl != nullptr, 0};
        for (const auto& [n, v] : FILE_LOCAL::formFields(FILE_LOCAL::queryOf(req))) r.fields[n] = v;
        auto done = [&](int status, const std::string& body, const char* type) {
            res.status = status;
            res.set_content(body, type);
            r.status = status;
            self.record(std::move(r));
        };
        auto fail = [&](int status, const std::string& message) {
            done(status, json{{"resultCode", "E"}, {"resultMessage", message}}.dump(), FILE_LOCAL::kJsonType);
        };
        if (!r.tls) return fail(403, "Se requiere una conexión segura (HTTPS)");
        auto credentials = FILE_LOCAL::basicCredentials(req);
        std::optional<std::string> user;
        FILE_LOCAL::Unchecked unchecked;
        if (credentials) user = FILE_LOCAL::checkPassword(self.backend_, req, credentials->first, credentials->second, unchecked);
        if (unchecked.status) {
            res.set_header("Retry-After", std::to_string(unchecked.retryAfter));
            return fail(unchecked.status, unchecked.status == 503 ? "Servicio ocupado" : "Demasiados intentos fallidos");
        }
        if (!user) {
            res.set_header("WWW-Authenticate", "Basic realm=\"" + kRealm + "\", charset=\"UTF-8\"");
            return fail(401, "No autorizado");
        }
        r.user = *user;
        if (r.fields["action"] != "deduplicar") return fail(400, "Acción desconocida");
        const json body = FILE_LOCAL::parseBody(req.body);
        std::vector<std::string> keys;
        bool valid = body.is_object() && body.size() == 1 && body.contains("pdvs") && body["pdvs"].is_array();
        if (valid)
            for (const auto& k : body["pdvs"]) {
                if (!k.is_string())
                    valid = false;
                else
                    keys.push_back(k.get<std::string>());
            }
        if (!valid) return fail(400, "Petición no válida");
        DedupScript script;
        {
            std::lock_guard lock(self.mutex_);
            if (self.dedupBodies_.size() == kKeptRequests) self.dedupBodies_.erase(self.dedupBodies_.begin());
            self.dedupBodies_.push_back(req.body.substr(0, kKeptBodyBytes));
            script = self.script_;
        }
        switch (script.answer) {
            case DedupAnswer::Merge: {
                if (keys.size() < 2) return fail(200, "Se necesitan al menos dos puntos de venta");
                // Only the team leader of every chosen point of sale may merge them.
                std::string upper = *user;
                std::transform(upper.begin(), upper.end(), upper.begin(),
                               [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
                for (const auto& k : keys)
                    if (!self.backend_.findRow("JOQ00", "PDV_JOQ_REL", {{"PDV", k}, {"USERID", upper}, {"RELTYP", "ZPDVJE"}}))
                        return fail(200, "No es jefe de equipo de todos los puntos de venta");
                json merged = json::array();
                for (std::size_t i = 1; i < keys.size(); ++i) merged.push_back(keys[i]);
                const std::string message = script.message.empty() ? "Solicitud registrada." : script.message;
                return done(
                    200,
                    json{{"resultCode", "S"}, {"resultMessage", message}, {"maestro", keys.front()}, {"pdvs", merged}}.dump(),
                    FILE_LOCAL::kJsonType);
            }
            case DedupAnswer::Refuse:
                return fail(200, script.message);
            case DedupAnswer::ServerError:
                return done(500, json{{"resultCode", "S"}, {"maestro", keys.empty() ? "" : keys.front()}}.dump(),
                            FILE_LOCAL::kJsonType);
            case DedupAnswer::Empty:
                return done(200, std::string(), FILE_LOCAL::kJsonType);
            case DedupAnswer::NotJson:
                return done(200, "<html><body>Error interno</body></html>", FILE_LOCAL::kHtmlType);
            case DedupAnswer::Raw:
                return done(200, script.body, FILE_LOCAL::kJsonType);
        }
    }

    static bool adminAllowed(const WebEndpoints& self, const httplib::Request& req) {
        const std::string token = req.get_header_value("X-Admin-Token");
        return !self.adminToken_.empty() && mobile::net::isLoopbackHost(req.remote_addr) &&
               token.size() == self.adminToken_.size() && sodium_memcmp(token.data(), self.adminToken_.data(), token.size()) == 0;
    }
};

void WebEndpoints::install(httplib::Server& s) {
    s.Post(kLdapServlet, [this](const httplib::Request& req, httplib::Response& res) {
        Routes::formServlet(*this, req, res, "Ldap_servlet", {"loginTablet", "loginIDB", "accesoComun"}, "appAction", "userid",
                            "password");
    });
    s.Post(kReportServlet, [this](const httplib::Request& req, httplib::Response& res) {
        Routes::formServlet(*this, req, res, "ActionServlet", {}, "accion", "user", "pwd");
    });
    s.Get(kWorkflowPage,
          [this](const httplib::Request& req, httplib::Response& res) { Routes::basicPage(*this, req, res, "zgw_movacconl"); });
    s.Get(kSegmentationPage,
          [this](const httplib::Request& req, httplib::Response& res) { Routes::basicPage(*this, req, res, "zcrm_segment"); });
    s.Post(kDeduplication, [this](const httplib::Request& req, httplib::Response& res) { Routes::deduplicate(*this, req, res); });
    s.Post("/v1/admin/web/deduplication", [this](const httplib::Request& req, httplib::Response& res) {
        if (!Routes::adminAllowed(*this, req)) {
            res.status = 403;
            res.set_content(json{{"code", 403}, {"message", "admin API refused"}}.dump(), FILE_LOCAL::kJsonType);
            return;
        }
        const json j = FILE_LOCAL::parseBody(req.body);
        std::optional<DedupAnswer> answer;
        if (j.is_object() && j.contains("answer") && j["answer"].is_string())
            answer = answerNamed(j["answer"].get<std::string>());
        if (!answer) {
            res.status = 400;
            res.set_content(json{{"code", 400}, {"message", "unknown answer"}}.dump(), FILE_LOCAL::kJsonType);
            return;
        }
        DedupScript script{*answer, {}, {}};
        if (j.contains("message") && j["message"].is_string()) script.message = j["message"].get<std::string>();
        if (j.contains("body") && j["body"].is_string()) script.body = j["body"].get<std::string>();
        scriptDeduplication(std::move(script));
        res.status = 200;
        res.set_content("{}", FILE_LOCAL::kJsonType);
    });
}

}  // namespace backend
