/*
 * Tests the results of a visit against the quotas of their actions and stores the figures that
 * follow. comprobar turns the live results into lines carrying their lead and quota, contar walks
 * those lines and gathers movements per action, and comprobar adds the movements to the figures it
 * read. guardar takes that list in a separate call and writes it out; no state is kept here
 * between the two.
 */
#include "app/activity/ActivityQuota.h"

#include "SUP_CMKTACTION_QUOTA_DATA_LOCAL.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "app/quotas/ZControlCupo.h"
#include "mobile/db/Transaction.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <map>

namespace {
namespace FILE_LOCAL {

bool counted(const std::string& group) { return group == "ZR400020" || group == "ZR110010"; }

// The reference points into the vector, so it holds only until the next insertion; contar uses it
// at once and drops it.
QuotaMovement& movementOf(std::vector<QuotaMovement>& list, const std::string& actionId) {
    for (auto& m : list)
        if (m.actionId == actionId) return m;
    list.push_back({actionId, 0, 0});
    return list.back();
}

// Null means that no earlier line touched the action, which contar reads as zero movements.
const QuotaMovement* findMovement(const std::vector<QuotaMovement>& list, const std::string& actionId) {
    for (const auto& m : list)
        if (m.actionId == actionId) return &m;
    return nullptr;
}

// A missing figure counts as zero, and the 64-bit result lets the sums below run without
// overflowing 32 bits.
std::int64_t fig(const std::optional<std::int32_t>& v) { return v.value_or(0); }

}  // namespace FILE_LOCAL
}  // namespace

// With plan 10, asig 6 and impl 3, one unit is left and the answer is true; with asignado 1 on top
// nothing is left and it is false. Without a quota record there is never room.
bool ActivityQuota::tieneCupoDisponible(const std::optional<QuotaFigures>& q, std::int64_t asignado, std::int64_t implementado) {
    if (!q) return false;
    return q->plan - (q->asig + asignado) - (q->impl + implementado) > 0;
}

// Each line is tested with the movements of the lines before it, so order matters. With plan 10,
// asig 8 and impl 0, two "0020" lines pass and a third finds no unit left and sets ok to false.
// The walk goes on after a refusal, but comprobar then discards the movements.
QuotaCheck ActivityQuota::contar(const std::vector<QuotaLine>& lines) {
    QuotaCheck check;
    for (const auto& line : lines) {
        if (!FILE_LOCAL::counted(line.group)) continue;
        const auto& q = line.quota;
        const QuotaMovement* m = q ? FILE_LOCAL::findMovement(check.movements, q->actionId) : nullptr;
        const bool free = tieneCupoDisponible(q, m ? m->asignado : 0, m ? m->implementado : 0);
        const bool planned = line.leadFound && line.leadStatus == "E0002";
        const auto add = [&](std::int64_t asig, std::int64_t impl) {
            if (!q) return;
            auto& mv = FILE_LOCAL::movementOf(check.movements, q->actionId);
            mv.asignado += asig;
            mv.implementado += impl;
        };
        if (line.code == "0020") {
            // An activation assigned takes a unit, whatever its status.
            if (free)
                add(1, 0);
            else
                check.ok = false;
        } else if (planned && line.code == "0040") {
            // Giving a planned unit back needs a quota record but no free unit, so it passes on a
            // full quota too.
            if (q)
                add(-1, 0);
            else
                check.ok = false;
        } else if (planned && line.code == "0030") {
            // The unit moves from assigned to implemented, leaving the total in use unchanged.
            // Without a free unit the line moves nothing and ok stays as it was.
            if (free) add(-1, 1);
        } else if (!line.leadFound && line.code == "0030") {
            // No lead was found, so there is no assigned unit to give back and a new one is taken
            // as implemented.
            if (free) add(0, 1);
        }
    }
    return check;
}

// No value means refused (or no activity); an empty list means passed with nothing to save.
// Callers must keep the two apart.
std::optional<std::vector<QuotaSave>> ActivityQuota::comprobar(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity) {
    if (!activity) return std::nullopt;
    std::map<std::string, ZCuota> records;
    std::vector<QuotaLine> lines;
    activity->clearRelationshipObjects();
    for (const auto& r : activity->AACTVTRESULTSs()) {
        if (!r || r->isDeleted()) continue;
        QuotaLine line{r->CODEGRUPPE(), r->RESULT_CODE(), false, std::nullopt, std::nullopt};
        if (FILE_LOCAL::counted(line.group)) {
            std::optional<std::string> actionId;
            if (r->OBJ_TYPE() == "1") {
                actionId = r->OBJ_ID();
            } else if (r->OBJ_TYPE() == "2" && r->OBJ_ID()) {
                if (auto lead = SUP_CMKTLEAD::findByPrimaryKey(*r->OBJ_ID())) {
                    line.leadFound = true;
                    line.leadStatus = lead->STATUS();
                    actionId = lead->OBJ_REF();
                }
            }
            // A result of another kind names no action: it is tested against no quota.
            if (actionId) {
                // A failed lookup is logged and leaves the line without a quota: contar then
                // refuses a "0020" or a planned "0040" and moves nothing for a "0030".
                try {
                    ZCuota q = ZControlCupo::obtenerCupoParaAccion(*actionId, std::nullopt);
                    if (q) {
                        line.quota = QuotaFigures{q.ACTION_ID(), FILE_LOCAL::fig(q.QUOTA_PLAN()), FILE_LOCAL::fig(q.QUOTA_ASIG()),
                                                  FILE_LOCAL::fig(q.QUOTA_IMPL())};
                        // Keyed by the same id as the line's quota. Further results of the same
                        // action keep the first record.
                        records.emplace(q.ACTION_ID(), q);
                    }
                } catch (const std::exception&) {
                    MLOG_ERROR("ERROR: Problema al obtener cupos");
                }
            }
        }
        lines.push_back(std::move(line));
    }
    const QuotaCheck check = contar(lines);
    if (!check.ok) return std::nullopt;
    std::vector<QuotaSave> out;
    for (const auto& m : check.movements) {
        // The lookup cannot miss: contar makes movements only for lines with a quota, and each of
        // those was recorded above.
        const ZCuota& q = records.at(m.actionId);
        out.push_back({q.ACTION_ID(), q.BU_PARTNER(), q.QUOTA_PLAN(),
                       static_cast<std::int32_t>(FILE_LOCAL::fig(q.QUOTA_ASIG()) + m.asignado),
                       static_cast<std::int32_t>(FILE_LOCAL::fig(q.QUOTA_IMPL()) + m.implementado)});
    }
    return out;
}

void ActivityQuota::guardar(const std::vector<QuotaSave>& figures) {
    if (figures.empty()) return;
    // Both rows of every action, or none of them.
    mobile::Transaction transaction(SUP_CMKTCMKTDB::instance());
    for (const auto& f : figures) {
        ZCuota q = ZControlCupo::obtenerCupoParaAccion(f.actionId, std::nullopt);
        q.setQUOTA_ASIG(f.asig);
        q.setQUOTA_IMPL(f.impl);
        // A device record is the one saved below.
        if (q.servidor()) q.servidor()->updateCore();
        const auto found = SUP_CMKTACTION_QUOTA_DATA_LOCAL::findByACTION_ID(f.actionId);
        const bool isNew = found.empty() || !found.front();
        auto local = isNew ? SUP_CMKTACTION_QUOTA_DATA_LOCAL::getInstance() : found.front();
        // Refreshed before the setters, so that reloading the row cannot overwrite the new
        // figures.
        if (!isNew) local->refresh();
        local->setACTION_ID(f.actionId);
        local->setQUOTA_PLAN(f.plan);
        local->setBU_PARTNER(f.partner);
        local->setQUOTA_ASIG(f.asig);
        local->setQUOTA_IMPL(f.impl);
        if (isNew)
            local->create();
        else
            local->update();
    }
    transaction.commit();
}
