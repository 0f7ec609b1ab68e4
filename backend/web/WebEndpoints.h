#pragma once
// The back end's web front end as the application reaches it: the directory sign-in servlet (actions
// "loginTablet", "loginIDB", "accesoComun"), the sales-report servlet, the workflow and segmentation pages
// (HTTP basic authentication) and the deduplication service of points of sale. Pages answer a plain HTML
// page that lists the fields received (passwords only as checked or not); every request that carries
// credentials is refused unless it came over TLS, and credentials are checked against the back end's users.
// The deduplication answer is scriptable (refusal, server error, empty or malformed answers) for tests,
// in process or through the loopback admin API.
#include "backend/Backend.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace backend {

class WebEndpoints {
public:
    static inline const std::string kLdapServlet = "/rozeduzura/ldap/Ldap_servlet";
    static inline const std::string kReportServlet = "/rozeduzura/joq/ActionServlet";
    static inline const std::string kWorkflowPage = "/sap/bc/ui5_ui5/sap/zgw_movacconl/index.html";
    static inline const std::string kSegmentationPage = "/sap/bc/ui5_ui5/sap/zcrm_segment/index.html";
    static inline const std::string kDeduplication = "/rozeduzura/proxy/ActionServletPdv";
    static inline const std::string kRealm = "rozeduzura";

    // How the deduplication service answers its next requests.
    enum class DedupAnswer {
        Merge,        // 200, "resultCode" "S": the first key is the master, the others are merged into it
        Refuse,       // 200, "resultCode" "E" with the message
        ServerError,  // 500 (with a body that would read as success)
        Empty,        // 200 without a body
        NotJson,      // 200 with an HTML body
        Raw,          // 200 with the given body
    };
    struct DedupScript {
        DedupAnswer answer = DedupAnswer::Merge;
        std::string message;  // "resultMessage"; Merge uses a default when empty
        std::string body;     // Raw only
    };

    // Only the latest requests are kept, each field and body cut short: what a request leaves behind is
    // bounded whatever its size, so a flood of large posts does not grow the server.
    static constexpr std::size_t kKeptRequests = 64;
    static constexpr std::size_t kKeptFields = 32;
    static constexpr std::size_t kKeptFieldBytes = 512;
    static constexpr std::size_t kKeptBodyBytes = 16 * 1024;

    // One request the endpoints handled, as received; password fields are kept only as "ok" or "wrong".
    struct Received {
        std::string method;
        std::string path;
        std::map<std::string, std::string> fields;  // form or query fields
        std::string user;                           // the authenticated user, upper-cased; empty when none
        bool tls = false;
        int status = 0;
    };

    // `adminToken` enables the scripting routes under /v1/admin/web/ for loopback callers that send it.
    explicit WebEndpoints(Backend& backend, std::string adminToken = {});
    WebEndpoints(const WebEndpoints&) = delete;
    WebEndpoints& operator=(const WebEndpoints&) = delete;

    // Adds the routes to a server that has not started yet (HttpService::addRoutes).
    void install(httplib::Server& server);

    void scriptDeduplication(DedupScript script);
    std::vector<Received> received() const;
    void clearReceived();
    // The bodies the deduplication service received, in order (the latest ones, cut short).
    std::vector<std::string> deduplicationBodies() const;

    // Parses "Merge", "Refuse", ... (case-insensitive; also "merge", "refuse", "error", "empty", "notjson", "raw").
    static std::optional<DedupAnswer> answerNamed(const std::string& name);

    struct Routes;

private:
    void record(Received r);

    Backend& backend_;
    std::string adminToken_;
    mutable std::mutex mutex_;
    DedupScript script_;
    std::vector<Received> received_;
    std::vector<std::string> dedupBodies_;
};

}  // namespace backend
