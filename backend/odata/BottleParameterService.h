#pragma once
// The back end's bottle-parameter service as an OData entity set: GET
// /sap/opu/odata/SAP/ZCRM_AM_MA_LOAD_CONTROL_SRV/AttributeCusSet?$format=json answers {"d":{"results":[rows]}}
// to a caller signed on through the gateway, and 401 to anyone else. Its answer can be scripted: another
// status, another body (bad JSON), a delay.
#include "backend/sso/SignOnGateway.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace backend::odata {

struct ODataScript {
    int status = 0;                   // 0: the usual answer
    std::optional<std::string> body;  // answered as it is, with the status (200 when none is given)
    std::chrono::milliseconds delay{0};
    int times = -1;  // -1: every request
};

class BottleParameterService {
public:
    static constexpr const char* kPath = "/sap/opu/odata/SAP/ZCRM_AM_MA_LOAD_CONTROL_SRV/AttributeCusSet";

    explicit BottleParameterService(sso::SignOnGateway& gateway);
    BottleParameterService(const BottleParameterService&) = delete;
    BottleParameterService& operator=(const BottleParameterService&) = delete;

    void attach(HttpService& service);
    void install(httplib::Server& server);

    // The rows of the entity set, each an object of texts ("Codigo", "DescripCorta", "DescripLarga",
    // "DesarrollloBot", "Quorvento", "FactQelt"; a member may be missing).
    void setRows(std::vector<nlohmann::json> rows);
    static std::vector<nlohmann::json> demoRows();

    void script(const ODataScript& script);
    void clearScripts();
    int requestCount() const;

private:
    void answer(const httplib::Request& request, httplib::Response& response);

    sso::SignOnGateway& gateway_;
    mutable std::mutex mutex_;
    std::vector<nlohmann::json> rows_;
    std::optional<ODataScript> script_;
    int requests_ = 0;
};

}  // namespace backend::odata
