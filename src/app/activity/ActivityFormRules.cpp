/*
 * Works out what the objective and result form shows and offers, from the lists handed in and
 * without reading storage. One part groups the value rows into categories and sizes the form for
 * them; another gives a new line its counter; the rest decides which actions and activations a
 * result code may be answered with. Quota ties the last part together: libre adds the movements of
 * the current edit to the stored figures, the offers are filtered by it, and tratarCupos records a
 * choice as a movement, so the next list of offers already reflects it.
 */
#include "app/activity/ActivityFormRules.h"

#include <algorithm>

namespace {
namespace FILE_LOCAL {

// The pointer leads into the caller's vector and holds until that vector changes; an unknown id
// gives null. The two lookups below follow the same rule.
const FormAction* actionOf(const std::vector<FormAction>& actions, const std::string& id) {
    for (const auto& a : actions)
        if (a.actionId == id) return &a;
    return nullptr;
}

const FormLead* leadOf(const std::vector<FormAction>& actions, const std::string& id) {
    for (const auto& a : actions)
        for (const auto& l : a.leads)
            if (l.leadId == id) return &l;
    return nullptr;
}

// Checks objType as well as the id, so a link to an action (type 1) that happens to have the same
// id does not count.
bool linkedLead(const std::vector<FormLink>& links, const std::string& leadId) {
    return std::any_of(links.begin(), links.end(), [&](const FormLink& l) { return l.objType == "2" && l.objId == leadId; });
}

// The leads of an action at the point of sale in a status, offered unless already chosen; then the action
// itself unless the last lead examined was offered.
void offerLeadsThenAction(const FormAction& action, const std::string& status, const std::string& code, const std::string& bp,
                          const std::vector<FormLink>& existing, const std::vector<FormLink>& todos,
                          std::vector<FormOffer>& out) {
    // Holds the outcome of the last matching lead, not of the whole list. If L1 is offered and L2
    // is already chosen, the result is L1 and the action; if L1 is chosen and L2 offered, it is L2
    // alone. With no matching lead the action is offered by itself.
    bool mark = false;
    for (const auto& lead : action.leads) {
        // Leads of another point of sale or status are passed over without touching the mark.
        if (lead.bp != bp || lead.status != status) continue;
        if (!ActivityFormRules::estaSeleccionado(lead, code, existing, todos)) {
            out.push_back({true, lead.leadId});
            mark = true;
        } else {
            mark = false;
        }
    }
    if (!mark) out.push_back({false, action.actionId});
}

const QuotaMovement* movementOf(const std::vector<QuotaMovement>& list, const std::string& id) {
    for (const auto& m : list)
        if (m.actionId == id) return &m;
    return nullptr;
}

// Stored assignments plus those of the current edit: 4 stored and a movement of -1 give 3. Missing
// figures give 0.
std::int64_t assigned(const std::optional<QuotaFigures>& q, const std::vector<QuotaMovement>& movements) {
    const QuotaMovement* m = q ? movementOf(movements, q->actionId) : nullptr;
    return (m ? m->asignado : 0) + (q ? q->asig : 0);
}

}  // namespace FILE_LOCAL
}  // namespace

QStringList ActivityFormRules::createTitles(const std::vector<FormValueRow>& rows) {
    QStringList titles;
    for (const auto& r : rows) {
        const QString t = QString::fromStdString(r.groupDesc);
        // Keeps each title at its first appearance, which fixes the order of the categories.
        // Groups with the same description share one title.
        if (!titles.contains(t)) titles << t;
    }
    return titles;
}

FormCategory ActivityFormRules::createCompDataForCateg(const QString& title, const std::vector<FormValueRow>& rows) {
    FormCategory c{title, {}};
    // The elements are positions in `rows`, not copies, so a category can be read only against the
    // same, unchanged list.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        if (QString::fromStdString(r.groupDesc) != title) continue;
        // Rows that agree in code, description, type and group are shown once, under the position
        // of the first.
        const bool twin = std::any_of(c.elements.begin(), c.elements.end(), [&](std::size_t j) {
            const auto& o = rows[j];
            return o.code == r.code && o.desc == r.desc && o.type == r.type && o.group == r.group;
        });
        if (!twin) c.elements.push_back(i);
    }
    return c;
}

std::vector<FormCategory> ActivityFormRules::categories(const std::vector<FormValueRow>& rows) {
    std::vector<FormCategory> out;
    for (const auto& title : createTitles(rows)) out.push_back(createCompDataForCateg(title, rows));
    return out;
}

QSize ActivityFormRules::preferredSize(bool forObj, std::size_t categories, bool upright) {
    const QSize sideways(forObj ? 660 : 1000, categories <= 2 ? 400 : 720);
    if (!upright || forObj) return sideways;
    // The upright form of results puts the results under the categories, so their height and a gap
    // of 10 are added. Two categories give 400 + 330 + 10 = 740; three give 720 + 234 + 10 = 964,
    // exactly the height resultsHeight allows for the sheet.
    return {660, sideways.height() + resultsHeight(true, categories) + 10};
}

QPoint ActivityFormRules::resultsShift(bool upright, std::size_t categories) {
    // Upright, the results move left and below the categories' box: by 340 down for two
    // categories, by 660 for three.
    return upright ? QPoint(-650, boxHeight(categories) + 10) : QPoint();
}

// The step between two and three categories must stay the same as in preferredSize, or box and
// window no longer fit each other.
int ActivityFormRules::boxHeight(std::size_t categories) { return categories < 3 ? 330 : 650; }

int ActivityFormRules::resultsHeight(bool upright, std::size_t categories) {
    const int box = boxHeight(categories);
    if (!upright) return box;
    // The upright window's 1024 points less the status strip and the sheet's margins; above the results the title
    // band (60) and the categories' box with its gap, below them a margin of 10.
    constexpr int kUprightSheet = 964;
    // Two categories leave 964 - 60 - 330 - 20 = 554, so the box keeps its 330. Three leave 964 -
    // 60 - 650 - 20 = 234, and the results shrink to that.
    return std::min(box, kUprightSheet - 60 - box - 10 - 10);
}

std::string ActivityFormRules::counter(const std::vector<FormCode>& existing, const std::vector<FormCode>& created,
                                       const FormCode& code) {
    const auto same = [&](const FormCode& c) { return c.code == code.code && c.group == code.group; };
    // The count of lines with this code and group is just the first guess, as a removed line
    // leaves a gap. With counters 0 and 2 left, the count is 2, which is taken, so the result is
    // 3. Counters are compared as text, and gaps are not filled.
    auto n = std::count_if(existing.begin(), existing.end(), same) + std::count_if(created.begin(), created.end(), same);
    const auto taken = [&](const std::string& c) {
        const auto carries = [&](const FormCode& o) { return same(o) && o.counter == c; };
        return std::any_of(existing.begin(), existing.end(), carries) || std::any_of(created.begin(), created.end(), carries);
    };
    while (taken(std::to_string(n))) ++n;
    return std::to_string(n);
}

bool ActivityFormRules::mostrarAcciones(const std::vector<FormCode>& results) {
    return std::any_of(results.begin(), results.end(), [](const FormCode& r) {
        return r.group == "ZR400020" && (r.code == "0070" || r.code == "0080" || r.code == "0090");
    });
}

// The plan less what is assigned and what is implemented, each with its movement added. A plan of
// 10 with 3 assigned, 2 implemented and a movement of 1 and 1 leaves 10 - 4 - 3 = 3. Without
// figures the result is 0, so such an action counts as having no quota; the result can also be
// negative, which is why callers test for more than 0.
std::int64_t ActivityFormRules::libre(const std::optional<QuotaFigures>& q, const std::vector<QuotaMovement>& movements) {
    if (!q) return 0;
    const QuotaMovement* m = FILE_LOCAL::movementOf(movements, q->actionId);
    return q->plan - ((m ? m->asignado : 0) + q->asig) - ((m ? m->implementado : 0) + q->impl);
}

std::vector<FormOffer> ActivityFormRules::obtenerAccionesParaProponer(const std::vector<FormAction>& actions,
                                                                      const std::vector<FormLink>& existing,
                                                                      const std::vector<QuotaMovement>& movements) {
    std::vector<FormOffer> out;
    for (const auto& a : actions) {
        // Each existing link to the action uses up one free place: with 2 free and two links the
        // action is no longer proposed.
        const auto taken = std::count_if(existing.begin(), existing.end(),
                                         [&](const FormLink& l) { return l.objType == "1" && l.objId == a.actionId; });
        if (libre(a.quota, movements) - taken > 0) out.push_back({false, a.actionId});
    }
    return out;
}

bool ActivityFormRules::estaSeleccionado(const FormLead& lead, const std::string& code, const std::vector<FormLink>& existing,
                                         const std::vector<FormLink>& todos) {
    // A lead linked in the existing lines is taken whatever the code. The choices of the current
    // edit count just for leads outside status E0002 and for codes other than 0030, and there a
    // choice marked deleted frees its lead again.
    if (FILE_LOCAL::linkedLead(existing, lead.leadId)) return true;
    if (lead.status == "E0002" || code == "0030") return false;
    return std::any_of(todos.begin(), todos.end(), [&](const FormLink& l) { return !l.deleted && l.objId == lead.leadId; });
}

std::vector<FormOffer> ActivityFormRules::obtenerAccionesConCupoParaResultado(
    const std::string& code, const std::vector<FormAction>& actions, const std::string& bp, const std::vector<FormLink>& existing,
    const std::vector<FormLink>& todos, const std::vector<QuotaMovement>& movements) {
    std::vector<FormOffer> out;
    for (const auto& a : actions) {
        // Code 0020 needs free quota. Code 0030 can also do without: with a plan of 5 and 5
        // assigned nothing is free, but an assigned place can still be implemented, so the leads
        // in E0002 are offered instead of those in E0001. Other codes get an empty list.
        const bool quota = libre(a.quota, movements) > 0;
        if (code == "0020") {
            if (quota) FILE_LOCAL::offerLeadsThenAction(a, "E0001", code, bp, existing, todos, out);
        } else if (code == "0030") {
            if (quota)
                FILE_LOCAL::offerLeadsThenAction(a, "E0001", code, bp, existing, todos, out);
            else if (FILE_LOCAL::assigned(a.quota, movements) > 0)
                FILE_LOCAL::offerLeadsThenAction(a, "E0002", code, bp, existing, todos, out);
        }
    }
    return out;
}

std::vector<FormOffer> ActivityFormRules::obtenerActivacionesConCupoConEstado(const std::string& status,
                                                                              const std::vector<FormAction>& actions,
                                                                              const std::string& bp,
                                                                              const std::vector<FormLink>& todos,
                                                                              const std::vector<QuotaMovement>& movements) {
    std::vector<FormOffer> out;
    for (const auto& a : actions)
        for (const auto& lead : a.leads) {
            if (lead.bp != bp || lead.status != status) continue;
            if (std::any_of(todos.begin(), todos.end(), [&](const FormLink& l) { return l.objId == lead.leadId; })) continue;
            // The quota tested is that of the action the lead names, found again in the list; a
            // lead whose action is not there is not offered.
            const FormAction* action = FILE_LOCAL::actionOf(actions, lead.actionId);
            if (action && libre(action->quota, movements) > 0) out.push_back({true, lead.leadId});
        }
    return out;
}

std::vector<FormOffer> ActivityFormRules::crearListaAccionesParaResultado(
    const std::string& code, const std::string& group, const std::vector<FormAction>& actions, const std::string& bp,
    const std::vector<FormLink>& existing, const std::vector<FormLink>& todos, const std::vector<QuotaMovement>& movements) {
    std::vector<FormOffer> out;
    // For the codes that act on a lead already under way: quota is not asked, and a lead drops out
    // when an existing line links it.
    const auto leadsOfBp = [&](const std::string& status) {
        std::vector<FormOffer> leads;
        for (const auto& a : actions)
            for (const auto& l : a.leads)
                if (l.bp == bp && l.status == status && !FILE_LOCAL::linkedLead(existing, l.leadId))
                    leads.push_back({true, l.leadId});
        return leads;
    };
    if (code == "0010") {
        out = obtenerAccionesParaProponer(actions, existing, movements);
    } else if (code == "0020") {
        out = obtenerAccionesConCupoParaResultado(code, actions, bp, existing, todos, movements);
    } else if (code == "0030" && (group == "ZR400020" || group == "ZR110010")) {
        // Two sources make up the list for 0030. Where a lead names the action it is listed under,
        // they do not overlap: with free quota this one gives the E0002 leads and the next the
        // E0001 leads, and without it this one gives none and the next may give the E0002 leads.
        for (const auto& o : obtenerActivacionesConCupoConEstado("E0002", actions, bp, todos, movements)) {
            const FormLead* lead = FILE_LOCAL::leadOf(actions, o.id);
            if (lead && !estaSeleccionado(*lead, code, existing, todos)) out.push_back(o);
        }
        for (const auto& o : obtenerAccionesConCupoParaResultado(code, actions, bp, existing, todos, movements)) out.push_back(o);
    } else if (code == "0040") {
        out = leadsOfBp("E0002");
    } else if (code == "0050") {
        // Leads in E0003 go before those in E0002, and the stable partition below keeps that
        // order.
        out = leadsOfBp("E0003");
        for (const auto& o : leadsOfBp("E0002")) out.push_back(o);
    }
    // Activations before actions.
    std::stable_partition(out.begin(), out.end(), [](const FormOffer& o) { return o.lead; });
    return out;
}

void ActivityFormRules::tratarCupos(const FormOffer& choice, const std::vector<FormAction>& actions, const std::string& code,
                                    std::vector<QuotaMovement>& movements) {
    // A chosen lead is charged to the quota of its action. When no action or no quota figures are
    // found, the movements stay as they are.
    const FormLead* lead = choice.lead ? FILE_LOCAL::leadOf(actions, choice.id) : nullptr;
    const FormAction* action = FILE_LOCAL::actionOf(actions, choice.lead ? (lead ? lead->actionId : std::string()) : choice.id);
    if (!action || !action->quota) return;
    // The key is the one in the quota figures, the same that libre and assigned search by; a
    // movement filed under another id would not be counted.
    const std::string id = action->quota->actionId;
    const auto add = [&](std::int64_t asig, std::int64_t impl) {
        auto it = std::find_if(movements.begin(), movements.end(), [&](const QuotaMovement& m) { return m.actionId == id; });
        if (it == movements.end()) {
            movements.push_back({id, 0, 0});
            // push_back may move the vector's storage, so the iterator is taken anew before it is
            // used.
            it = movements.end() - 1;
        }
        it->asignado += asig;
        it->implementado += impl;
    };
    // Gives one assignment back, which raises the free quota by 1.
    if (code == "0040") {
        add(-1, 0);
    } else if (code == "0030") {
        // A lead in E0002 already holds an assigned place, which turns into an implemented one: 4
        // assigned and 2 implemented become 3 and 3, and the free quota stays the same. Another
        // lead, or the action itself, takes a free place, so the free quota falls by 1.
        add(lead && lead->status == "E0002" ? -1 : 0, 1);
    } else if (code == "0020") {
        // Assigns one more place, which lowers the free quota by 1. Codes other than these three
        // book nothing.
        add(1, 0);
    }
}
