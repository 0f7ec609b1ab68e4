/*
 * Answers the device's searches for credit limits and open items by writing rows made for one user
 * and putting them in that user's data. A search reads the customers asked for, drops those the
 * user may not see or whose query is set to be refused, and takes the figures of the rest from
 * financesOf. Searches add to earlier answers; only the plain create of an entity clears them,
 * through dropAnswers. The refusals live in one table shared by the whole process and guarded by
 * its mutex.
 */
#include "backend/handlers/finance/FinanceHandlers.h"

#include "backend/ReplayRows.h"
#include "backend/handlers/finance/FinanceCustomers.h"

#include "CustomerNumber.h"

#include <map>
#include <mutex>
#include <set>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// Messages by customer number. Each access to the map must hold the mutex, since refusals can be
// set or cleared while a search reads them.
struct Refusals {
    std::mutex mutex;
    std::map<std::string, std::string> messages;
};

Refusals& refusals() {
    static Refusals r;
    return r;
}

// Returns a copy of the message, so the caller can use it after the lock is released, even if the
// table is cleared meanwhile.
std::optional<std::string> refusalOf(const std::string& kunnr) {
    auto& r = refusals();
    std::lock_guard lock(r.mutex);
    auto it = r.messages.find(kunnr);
    if (it == r.messages.end()) return std::nullopt;
    return it->second;
}

// A stable key per user and answer, in the back end's own range.
std::int64_t answerKey(const std::string& entity, const std::string& user, const std::string& part) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string* s : {&entity, &user, &part}) {
        for (unsigned char c : *s) h = (h ^ c) * 1099511628211ull;
        // Closes each part with a byte that does not occur in UTF-8 text, so that "AB" with "C"
        // and "A" with "BC" are hashed as different input.
        h = (h ^ 0xff) * 1099511628211ull;
    }
    constexpr std::uint64_t base = std::uint64_t{1} << 60;
    // The result lies from 2^60 up to but not including 2^61, so it is positive as a signed
    // number. The same user and part give the same key, and a repeated search overwrites its row
    // instead of adding one.
    return static_cast<std::int64_t>(base + (h % base));
}

json dateOrNull(const std::string& iso) { return iso.empty() ? json() : json(iso); }

// The user's earlier answers of the entity leave the back end and the user's data.
void dropAnswers(ReplayContext& ctx, const char* entity) {
    for (const auto& row : ctx.rows(entity)) {
        const json key{{"surrogateKey", row.at("surrogateKey")}};
        // Deletes only rows in this user's data. The user is part of answerKey, so other users'
        // answers for the same customer are rows of their own.
        if (ctx.isMember(entity, key)) ctx.deleteRow(entity, key);
    }
}

// Customers named by an in-house origin of a point of sale in the user's data.
std::set<std::string> customersOfUser(ReplayContext& ctx) {
    std::set<std::string> out;
    for (const auto& origin : ctx.rows("ORIGINS")) {
        if (columnText(origin, "CLID") != "ZDOR") continue;
        const json pdv{{"PDV_KEY", columnText(origin, "PDV_KEY")}};
        // Either entity will do as proof that the point of sale is the user's. The set then keeps
        // a customer once, however many points name it.
        if (ctx.isMember("PDV_HEAD", pdv) || ctx.isMember("PDV", pdv))
            out.insert(mirvo::customerNumber(columnText(origin, "BP_ID")));
    }
    return out;
}

std::vector<std::string> requestedCustomers(ReplayContext& ctx) {
    // The search's header carries the list; a search without one is refused.
    const auto params = childOperation(ctx.entity(), ctx.layout().entity.c_str(), nullptr, nullptr, nullptr).second;
    // A missing I_PARTNER, or one that is not an array, gives an empty list, and the search then
    // writes no rows. Repeated customers are kept; they lead to the same keys.
    std::vector<std::string> out;
    if (params.contains("I_PARTNER") && params["I_PARTNER"].is_array())
        for (const auto& p : params["I_PARTNER"]) out.push_back(columnText(p, "KUNNR"));
    return out;
}

// The customers of the search the user may ask about, with the refused ones reported.
std::vector<std::string> answerableCustomers(ReplayContext& ctx) {
    const auto allowed = customersOfUser(ctx);
    std::vector<std::string> out;
    for (const auto& kunnr : requestedCustomers(ctx)) {
        // KUNNR is compared as it arrives, so it must already have the form that customerNumber
        // gives the BP_ID values. This check comes before the refusal table, so a user sees no
        // refusal message about a customer outside their points of sale.
        if (!allowed.count(kunnr)) {
            // A customer turned away is reported in the log and skipped, and the others in the
            // same search still get their answers.
            ctx.addLogRecord(2, 403, "El cliente " + kunnr + " no pertenece a sus puntos de venta.");
            continue;
        }
        if (auto message = refusalOf(kunnr)) {
            ctx.addLogRecord(3, 500, "Consulta del cliente " + kunnr + " rechazada: " + *message);
            continue;
        }
        out.push_back(kunnr);
    }
    return out;
}

void answerCredit(ReplayContext& ctx) {
    const auto customers = answerableCustomers(ctx);
    for (const auto& kunnr : customers) {
        const auto f = finance::financesOf(kunnr);
        // A customer without credit data still gets a row, with "0" in the figures and an empty
        // currency. The row has no column for the customer, who is present only through the
        // surrogate key.
        json row{{"surrogateKey", answerKey("CREDIT_LIMIT_JOQ", ctx.user(), kunnr)},
                 {"KLIMK", f.currency.empty() ? "0" : f.limit},
                 {"OBLIG", f.currency.empty() ? "0" : f.used},
                 {"DBWAE", f.currency},
                 {"AGOTA", f.currency.empty() ? "0" : f.exhaustion}};
        ctx.upsertRow("CREDIT_LIMIT_JOQ", row);
        ctx.grantMembership("CREDIT_LIMIT_JOQ", {{"surrogateKey", row["surrogateKey"]}}, "search");
    }
    ctx.log("Límite de crédito de " + std::to_string(customers.size()) + " clientes para " + ctx.user() + ".");
}

void answerDebts(ReplayContext& ctx) {
    int count = 0;
    for (const auto& kunnr : answerableCustomers(ctx)) {
        // The loop runs over a member of a temporary, which lives until the loop ends because the
        // range reference binds directly to it. Reaching the items through a function that returns
        // a reference would not keep it alive.
        for (const auto& item : finance::financesOf(kunnr).items) {
            // The document number joins the customer in the key, as one customer can have several
            // items.
            json row{{"surrogateKey", answerKey("DEBT_JOQ", ctx.user(), kunnr + "|" + item.docNo)},
                     {"DOC_NO", item.docNo},
                     {"PSTNG_DATE", dateOrNull(item.postingDate)},
                     {"LOC_CURRCY", item.currency},
                     {"DOC_TYPE", item.docType},
                     {"LC_AMOUNT", item.amount},
                     {"BLINE_DATE", dateOrNull(item.baselineDate)},
                     {"REF_DOC_NO_LONG", item.reference}};
            ctx.upsertRow("DEBT_JOQ", row);
            ctx.grantMembership("DEBT_JOQ", {{"surrogateKey", row["surrogateKey"]}}, "search");
            ++count;
        }
    }
    ctx.log(std::to_string(count) + " partidas abiertas para " + ctx.user() + ".");
}

}  // namespace FILE_LOCAL
}  // namespace

// Applies to the customer for every user and lasts until clearFinancialRefusals; a second call for
// the same customer replaces the message.
void refuseFinancialSearch(const std::string& kunnr, const std::string& message) {
    auto& r = FILE_LOCAL::refusals();
    std::lock_guard lock(r.mutex);
    r.messages[kunnr] = message;
}

void clearFinancialRefusals() {
    auto& r = FILE_LOCAL::refusals();
    std::lock_guard lock(r.mutex);
    r.messages.clear();
}

void registerFinanceHandlers(Backend& backend) {
    const std::string p = "MIRVO";
    // The resets are the entities' plain creates.
    backend.registerOperation(p, "CREDIT_LIMIT_JOQ", "create",
                              [](ReplayContext& ctx) { FILE_LOCAL::dropAnswers(ctx, "CREDIT_LIMIT_JOQ"); });
    backend.registerOperation(p, "DEBT_JOQ", "create", [](ReplayContext& ctx) { FILE_LOCAL::dropAnswers(ctx, "DEBT_JOQ"); });
    // The searches are registered under their own names beside "create", so clearing and searching
    // stay separate operations for each entity.
    backend.registerOperation(p, "CREDIT_LIMIT_JOQ", "CREDIT_LIMIT_JOQ_SEARCH", FILE_LOCAL::answerCredit);
    backend.registerOperation(p, "DEBT_JOQ", "DEBT_JOQ_SEARCH", FILE_LOCAL::answerDebts);
}

}  // namespace backend
