#pragma once
// The back-end client rows a point of sale's badges come from, delivered as a synchronization delivers them.
#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "support/PackageDb.h"

#include <string>

namespace pdvtest {

// A customer `code` of the point of sale `pdv`.
inline void deliverCustomer(const std::shared_ptr<mobile::Database>& db, std::int64_t key, const char* pdv, const char* code) {
    testsupport::deliverRow<SUP_JOQ00CLIE_ACTIVOS>(db, key, [&](SUP_JOQ00CLIE_ACTIVOS& c) {
        c.setPDV(std::string(pdv));
        c.setCODCLIE(std::string(code));
    });
}

// A segment of the customer `code`: its kind of front and the front.
inline void deliverSegment(const std::shared_ptr<mobile::Database>& db, std::int64_t key, const char* code, const char* kind,
                           const char* frente) {
    testsupport::deliverRow<SUP_JOQ00CLIE_SEGMENTACION>(db, key, [&](SUP_JOQ00CLIE_SEGMENTACION& s) {
        s.setCODCLIE(std::string(code));
        s.setTIPO_FRENTE(std::string(kind));
        s.setFRENTE(std::string(frente));
    });
}

}  // namespace pdvtest
