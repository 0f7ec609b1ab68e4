/*
 * Serves a replaceable set of rows as OData JSON to requests that carry a live sign-on session.
 * The route set up through attach and install leads to answer, which asks the gateway for the
 * session, then checks the format, then applies a scripted override, and otherwise builds the
 * usual body. Rows, script and request count share one mutex, so they can be changed while
 * requests are served.
 */
#include "backend/odata/BottleParameterService.h"

#include "backend/HttpService.h"
#include "mobile/net/HttpLib.h"

#include <thread>

namespace backend::odata {

BottleParameterService::BottleParameterService(sso::SignOnGateway& gateway) : gateway_(gateway), rows_(demoRows()) {}

void BottleParameterService::attach(HttpService& service) {
    service.addRoutes([this](httplib::Server& server) { install(server); });
}

void BottleParameterService::install(httplib::Server& server) {
    server.Get(kPath, [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
}

void BottleParameterService::setRows(std::vector<nlohmann::json> rows) {
    std::lock_guard lock(mutex_);
    rows_ = std::move(rows);
}

std::vector<nlohmann::json> BottleParameterService::demoRows() {
    auto row = [](const char* code, const char* corta, const char* larga, const char* bot, const char* qv, const char* fact) {
        return nlohmann::json{{"Codigo", code},        {"DescripCorta", corta}, {"DescripLarga", larga},
                              {"DesarrollloBot", bot}, {"Quorvento", qv},       {"FactQelt", fact}};
    };
    return {row("01", "Botellero", "Desarrollo de botellero", "BO", "", "X"),
            row("02", "Quorvento", "Marca Quorvento", "", "QV", "X"), row("03", "Mixto", "Botellero y Quorvento", "BO", "QV", ""),
            row("04", "Sin botella", "Sin desarrollo de botella", "", "", "")};
}

void BottleParameterService::script(const ODataScript& script) {
    std::lock_guard lock(mutex_);
    script_ = script;
}

void BottleParameterService::clearScripts() {
    std::lock_guard lock(mutex_);
    script_.reset();
}

int BottleParameterService::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void BottleParameterService::answer(const httplib::Request& request, httplib::Response& response) {
    std::optional<ODataScript> script;
    std::vector<nlohmann::json> rows;
    {
        // What the request needs is copied under one lock; the delay and the building of the body
        // then run without it, so a slow scripted answer does not hold the mutex against other
        // requests.
        std::lock_guard lock(mutex_);
        ++requests_;
        script = script_;
        // The copy is taken before the countdown: with times 2, two requests get the script and
        // the second removes it. At 0 or -1 it stays until cleared or replaced. A request refused
        // below uses up a turn too.
        if (script_ && script_->times > 0 && --script_->times == 0) script_.reset();
        rows = rows_;
    }
    if (script && script->delay.count() > 0) std::this_thread::sleep_for(script->delay);
    if (!gateway_.sessionUser(request)) {
        response.status = 401;
        response.set_header("WWW-Authenticate", "Basic realm=\"Gateway\"");
        response.set_content("Unauthorized", "text/plain");
        return;
    }
    if (request.get_param_value("$format") != "json") {
        response.status = 415;
        response.set_content("Only $format=json is served", "text/plain");
        return;
    }
    // A body alone goes out with 200; a status alone, say 500, goes out with an empty body. A
    // script with just a delay falls through to the usual rows.
    if (script && (script->status != 0 || script->body)) {
        response.status = script->status != 0 ? script->status : 200;
        response.set_content(script->body.value_or(std::string()), "application/json");
        return;
    }
    nlohmann::json results = nlohmann::json::array();
    for (auto& row : rows) results.push_back(row);
    response.status = 200;
    response.set_content(nlohmann::json{{"d", {{"results", results}}}}.dump(), "application/json");
}

}  // namespace backend::odata
