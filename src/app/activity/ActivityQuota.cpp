#include "app/activity/ActivityQuota.h"

#include "SUP_CMKTACTION_QUOTA_DATA_LOCAL.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "app/quotas/ZControlCupo.h"
#include "foundation/UserDefaults.h"
#include "mobile/db/Transaction.h"
#include "mobile/log/Logger.h"

#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <map>

namespace activity_quota_detail {

bool counted(const std::string& group) { return group == "ZR400020" || group == "ZR110010"; }

QuotaMovement& movementOf(std::vector<QuotaMovement>& list, const std::string& actionId) {
    for (auto& m : list)
        if (m.actionId == actionId) return m;
    list.push_back({actionId, 0, 0});
    return list.back();
}

const QuotaMovement* findMovement(const std::vector<QuotaMovement>& list, const std::string& actionId) {
    for (const auto& m : list)
        if (m.actionId == actionId) return &m;
    return nullptr;
}

std::int64_t fig(const std::optional<std::int32_t>& v) { return v.value_or(0); }

const CountedQuota* findCounted(const std::vector<CountedQuota>& list, const std::string& actionId) {
    for (const auto& c : list)
        if (c.movement.actionId == actionId) return &c;
    return nullptr;
}

// What an earlier check added to the figures read now: its movements when the record still holds the figures
// that check wrote, nothing when they never reached it (a kill after the mark) or a download replaced them.
QuotaMovement alreadyIn(const CountedQuota* c, const ZCuota& q) {
    if (!c) return {q.ACTION_ID(), 0, 0};
    if (c->written && (c->written->first != fig(q.QUOTA_ASIG()) || c->written->second != fig(q.QUOTA_IMPL())))
        return {q.ACTION_ID(), 0, 0};
    return c->movement;
}

std::function<void()>& betweenWrites() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace activity_quota_detail

bool ActivityQuota::tieneCupoDisponible(const std::optional<QuotaFigures>& q, std::int64_t asignado, std::int64_t implementado) {
    if (!q) return false;
    return q->plan - (q->asig + asignado) - (q->impl + implementado) > 0;
}

QuotaCheck ActivityQuota::contar(const std::vector<QuotaLine>& lines) {
    using namespace activity_quota_detail;
    QuotaCheck check;
    for (const auto& line : lines) {
        if (!counted(line.group)) continue;
        const auto& q = line.quota;
        const QuotaMovement* m = q ? findMovement(check.movements, q->actionId) : nullptr;
        const bool free = tieneCupoDisponible(q, m ? m->asignado : 0, m ? m->implementado : 0);
        const bool planned = line.leadFound && line.leadStatus == "E0002";
        const auto add = [&](std::int64_t asig, std::int64_t impl) {
            if (!q) return;
            auto& mv = movementOf(check.movements, q->actionId);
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
            if (q)
                add(-1, 0);
            else
                check.ok = false;
        } else if (planned && line.code == "0030") {
            if (free) add(-1, 1);
        } else if (!line.leadFound && line.code == "0030") {
            if (free) add(0, 1);
        }
    }
    return check;
}

std::vector<CountedQuota> ActivityQuota::contado(const std::string& actvtId) {
    std::vector<CountedQuota> out;
    const QVariantMap all = foundation::UserDefaults::standard().objectForKey(kCounted).toMap();
    const QVariantMap mine = all.value(QString::fromStdString(actvtId)).toMap();
    for (auto it = mine.begin(); it != mine.end(); ++it) {
        const QVariantList v = it.value().toList();
        if (v.size() != 2 && v.size() != 4) continue;
        CountedQuota c{{it.key().toStdString(), v[0].toLongLong(), v[1].toLongLong()}, std::nullopt};
        // Two numbers: a mark of an older version, written after its figures.
        if (v.size() == 4) c.written = std::make_pair(v[2].toLongLong(), v[3].toLongLong());
        out.push_back(std::move(c));
    }
    return out;
}

void ActivityQuota::setBetweenWrites(std::function<void()> hook) { activity_quota_detail::betweenWrites() = std::move(hook); }

void ActivityQuota::olvidarContado(const std::string& actvtId) {
    foundation::UserDefaults::standard().update(kCounted, [&](const QVariant& current) -> QVariant {
        QVariantMap all = current.toMap();
        all.remove(QString::fromStdString(actvtId));
        return all.isEmpty() ? QVariant() : QVariant(all);
    });
}

bool ActivityQuota::tieneCuota(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity) {
    using namespace activity_quota_detail;
    if (!activity) return false;
    const std::string id = activity->ACTVT_ID();
    // What an earlier passing check of this activity already added comes off the figures it reads.
    const std::vector<CountedQuota> before = contado(id);
    std::map<std::string, ZCuota> records;
    std::map<std::string, QuotaMovement> already;
    std::vector<QuotaLine> lines;
    activity->clearRelationshipObjects();
    for (const auto& r : activity->AACTVTRESULTSs()) {
        if (!r || r->isDeleted()) continue;
        QuotaLine line{r->CODEGRUPPE(), r->RESULT_CODE(), false, std::nullopt, std::nullopt};
        if (counted(line.group)) {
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
                try {
                    ZCuota q = ZControlCupo::obtenerCupoParaAccion(*actionId, std::nullopt);
                    if (q) {
                        const QuotaMovement in =
                            already.try_emplace(q.ACTION_ID(), alreadyIn(findCounted(before, q.ACTION_ID()), q)).first->second;
                        line.quota = QuotaFigures{q.ACTION_ID(), fig(q.QUOTA_PLAN()), fig(q.QUOTA_ASIG()) - in.asignado,
                                                  fig(q.QUOTA_IMPL()) - in.implementado};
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
    if (!check.ok) return false;

    // Saved: each touched action's figures are the uncounted ones plus this check's movements; an action an
    // earlier check touched and this one does not goes back to its uncounted figures.
    std::vector<QuotaMovement> saved = check.movements;
    for (const auto& c : before)
        if (!findMovement(saved, c.movement.actionId) && records.count(c.movement.actionId))
            saved.push_back({c.movement.actionId, 0, 0});
    for (const auto& m : saved) {
        ZCuota& q = records.at(m.actionId);
        const QuotaMovement& in = already.at(m.actionId);
        q.setQUOTA_ASIG(static_cast<std::int32_t>(fig(q.QUOTA_ASIG()) - in.asignado + m.asignado));
        q.setQUOTA_IMPL(static_cast<std::int32_t>(fig(q.QUOTA_IMPL()) - in.implementado + m.implementado));
    }
    // The mark goes first, with the figures it leads to: a retry after a kill at any point then tells whether
    // the figures were written, and counts the results once.
    foundation::UserDefaults::standard().update(kCounted, [&](const QVariant& current) -> QVariant {
        QVariantMap all = current.toMap();
        QVariantMap mine;
        for (const auto& m : check.movements) {
            const ZCuota& q = records.at(m.actionId);
            mine.insert(QString::fromStdString(m.actionId),
                        QVariantList{QVariant::fromValue<qlonglong>(m.asignado), QVariant::fromValue<qlonglong>(m.implementado),
                                     QVariant::fromValue<qlonglong>(fig(q.QUOTA_ASIG())),
                                     QVariant::fromValue<qlonglong>(fig(q.QUOTA_IMPL()))});
        }
        all.insert(QString::fromStdString(id), mine);
        return all;
    });
    if (betweenWrites()) betweenWrites()();
    try {
        // Both rows of every action, or none of them.
        mobile::Transaction transaction(SUP_CMKTCMKTDB::instance());
        for (const auto& m : saved) {
            ZCuota& q = records.at(m.actionId);
            const auto found = SUP_CMKTACTION_QUOTA_DATA_LOCAL::findByACTION_ID(q.ACTION_ID());
            const bool isNew = found.empty() || !found.front();
            auto local = isNew ? SUP_CMKTACTION_QUOTA_DATA_LOCAL::getInstance() : found.front();
            if (!isNew) local->refresh();
            local->setACTION_ID(q.ACTION_ID());
            local->setQUOTA_PLAN(q.QUOTA_PLAN());
            local->setBU_PARTNER(q.BU_PARTNER());
            local->setQUOTA_ASIG(q.QUOTA_ASIG());
            local->setQUOTA_IMPL(q.QUOTA_IMPL());
            try {
                // A device record is the one saved below.
                if (q.servidor()) q.servidor()->updateCore();
            } catch (const std::exception&) {
                MLOG_CONSOLE("Error al salvar cuota CRM");
            }
            try {
                if (isNew)
                    local->create();
                else
                    local->update();
            } catch (const std::exception&) {
                MLOG_CONSOLE("Error al crear cuota");
            }
        }
        transaction.commit();
    } catch (const std::exception&) {
        // Nothing written: the mark's figures differ from the records', so the next check counts afresh.
        MLOG_CONSOLE("Error al salvar cuota CRM");
    }
    return true;
}
