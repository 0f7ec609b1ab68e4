#pragma once
// The financial situation's "Consultar": the customers of the point of sale's in-house origins, the resets of
// the credit and open-item answers, a synchronization, one search of each for all those customers, another
// synchronization with asynchronous replay still off (so the answers are stored when it returns), then the
// answers read. Only rows the back end sent count: the device's own request rows are not answers.
#include "mobile/values/Date.h"
#include "mobile/values/Decimal.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SituacionFinancieraQuery {
public:
    SituacionFinancieraQuery() = delete;

    static inline const std::string kGrupo = "SyncGrpFIStatusJOQ";

    // What the query uses of the connection and the synchronization.
    struct Port {
        std::function<bool()> connected;                             // reachable and connected to the server
        std::function<void(const std::string& groups)> synchronize;  // the main package, waits for the end
        std::function<std::string()> changeGroups;                   // the standard groups with the query's own last
        std::function<void(bool on)> asyncReplay;
    };
    enum class Start { NoOrigins, Offline, Ready };
    // Whether the point of sale has in-house origins to ask about. Any thread with the package databases of that
    // thread.
    static bool hasOrigins(const std::string& pdvKey);
    // Steps before the overlay: origins (as `hasOrigins` found them), then the connection. Main thread.
    static Start check(bool origins, const Port& port);
    // Resets, synchronizations and searches, each failure logged and passed over. Any thread with the package
    // databases of that thread.
    static void perform(const std::string& pdvKey, const Port& port);

    struct Deuda {
        std::string docNo, docType;
        std::optional<mobile::Date> postingDate, baselineDate;
        mobile::Decimal amount;
        std::string currency, reference;
    };
    struct Credito {
        mobile::Decimal klimk, oblig, agota;
        std::string dbwae;
    };
    struct Respuesta {
        std::vector<Deuda> deudas;
        std::optional<Credito> credito;  // the first answer; nothing without one
    };
    static std::vector<Deuda> leerDeudas();
    static std::optional<Credito> leerCredito();
    // Both, the open items first.
    static Respuesta leer();
};
