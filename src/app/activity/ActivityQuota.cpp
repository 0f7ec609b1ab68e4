#include "app/activity/ActivityQuota.h"

#include "SUP_CMKTACTION_QUOTA_DATA_LOCAL.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "app/actions/ZControlCupo.h"
#include "foundation/UserDefaults.h"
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
            if (free) add(1, 0);
            else check.ok = false;
        } else if (planned && line.code == "0040") {
            if (q) add(-1, 0);
            else check.ok = false;
        } else if (planned && line.code == "0030") {
            if (free) add(-1, 1);
        } else if (!line.leadFound && line.code == "0030") {
            if (free) add(0, 1);
        }
    }
    return check;
}

std::vector<QuotaMovement> ActivityQuota::contado(const std::string& actvtId) {
    std::vector<QuotaMovement> out;
    const QVariantMap all = foundation::UserDefaults::standard().objectForKey(kCounted).toMap();
    const QVariantMap mine = all.value(QString::fromStdString(actvtId)).toMap();
    for (auto it = mine.begin(); it != mine.end(); ++it) {
        const QVariantList v = it.value().toList();
        if (v.size() == 2) out.push_back({it.key().toStdString(), v[0].toLongLong(), v[1].toLongLong()});
    }
    return out;
}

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
    const std::vector<QuotaMovement> before = contado(id);
    std::map<std::string, ZCuota> records;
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
                        const QuotaMovement* m = findMovement(before, q.ACTION_ID());
                        line.quota = QuotaFigures{q.ACTION_ID(), fig(q.QUOTA_PLAN()), fig(q.QUOTA_ASIG()) - (m ? m->asignado : 0),
                                                  fig(q.QUOTA_IMPL()) - (m ? m->implementado : 0)};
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
    for (const auto& m : before)
        if (!findMovement(saved, m.actionId) && records.count(m.actionId)) saved.push_back({m.actionId, 0, 0});
    for (const auto& m : saved) {
        auto it = records.find(m.actionId);
        if (it == records.end()) continue;
        ZCuota& q = it->second;
        const QuotaMovement* old = findMovement(before, m.actionId);
        q.setQUOTA_ASIG(static_cast<std::int32_t>(fig(q.QUOTA_ASIG()) - (old ? old->asignado : 0) + m.asignado));
        q.setQUOTA_IMPL(static_cast<std::int32_t>(fig(q.QUOTA_IMPL()) - (old ? old->implementado : 0) + m.implementado));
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
            if (isNew) local->create();
            else local->update();
        } catch (const std::exception&) {
            MLOG_CONSOLE("Error al crear cuota");
        }
    }
    foundation::UserDefaults::standard().update(kCounted, [&](const QVariant& current) -> QVariant {
        QVariantMap all = current.toMap();
        QVariantMap mine;
        for (const auto& m : check.movements)
            mine.insert(QString::fromStdString(m.actionId), QVariantList{QVariant::fromValue<qlonglong>(m.asignado),
                                                                         QVariant::fromValue<qlonglong>(m.implementado)});
        all.insert(QString::fromStdString(id), mine);
        return all;
    });
    return true;
}
