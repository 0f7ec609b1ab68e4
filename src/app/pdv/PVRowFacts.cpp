/*
 * Answers a whole page of list rows with a few batched queries and joins the results in memory.
 * The distinct point-of-sale keys and front codes of the rows become IN lists; customers come back
 * grouped by point of sale, and their codes in turn select the segmentation rows. Fronts of
 * pending segmentation changes are laid over the customers last. Results are tied back to the rows
 * by key, and each answer is written at its row's own index.
 */
#include "app/pdv/PVRowFacts.h"

#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/common/OptionalText.h"
#include "app/common/Utils.h"

#include <array>
#include <map>
#include <set>
#include <string>

namespace {
namespace FILE_LOCAL {

using Fronts = std::array<std::optional<QString>, 3>;

QString textOf(const mobile::Value& v) { return v.isNull() ? QString() : QString::fromStdString(v.toText()); }

// The set has already removed duplicates, so a key shared by several rows takes one place in the
// IN list.
std::vector<mobile::Value> values(const std::set<std::string>& texts) {
    return std::vector<mobile::Value>(texts.begin(), texts.end());
}

// The point-of-sale keys among `keys` whose root is on the device.
std::set<QString> downloaded(const std::set<std::string>& keys) {
    mobile::Query q;
    q.from("PDV", "x").select("x.PDV_KEY").where(mobile::TestCriteria::in("x.PDV_KEY", values(keys)));
    const auto result = SUP_MIRVOMIRVODB::executeQuery(q);
    if (!result) throw std::runtime_error("the points of sale on the device could not be read");
    std::set<QString> out;
    for (std::size_t i = 0; i < result->size(); ++i) out.insert(textOf(result->value(i, 0)));
    return out;
}

// Each front code's description; the first row of a code, as a look-up by key finds it.
std::map<std::string, QString> frontDescriptions(const std::set<std::string>& codes) {
    mobile::Query q;
    q.where(mobile::TestCriteria::in("FRENTE_COD", values(codes))).keysetPaging();
    std::map<std::string, QString> out;
    for (const auto& front : SUP_MIRVOFRENTE_VENTAS_CUST::findWithQuery(q))
        out.emplace(front->FRENTE_COD(), QString::fromStdString(front->FRENTE_DESC()));
    return out;
}

// The front of the newest pending segmentation change of each client and kind.
std::map<QString, Fronts> pendingFronts() {
    // The queue is read whole, not narrowed to the page's clients; read() picks out the ones it
    // needs by client code. Each client has one slot per kind, indexed as PVRowRules::Kind, and
    // assignment overwrites: a "V" change with front "A" followed by one with front "B" leaves "B"
    // in slot 0.
    std::map<QString, Fronts> out;
    // In queue order, so the newest change of a client and kind is the one kept.
    for (const auto& o : SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects()) {
        std::optional<std::string> client, kind;
        if (o->pendingChange() == u'U') {
            client = o->CLIE_SEGMENTACION_UPDATEIM_CODCLIE();
            kind = o->CLIE_SEGMENTACION_UPDATEIM_TIPO_FRENTE();
        } else if (o->pendingChange() == u'C') {
            client = o->CLIE_SEGMENTACION_CREATEIM_CODCLIE();
            kind = o->CLIE_SEGMENTACION_CREATEIM_TIPO_FRENTE();
        }
        // An object in another pending state, or one without a client or kind, is dropped here.
        // Both values are declared inside the loop, so nothing carries over from the object
        // before.
        if (!client || !kind) continue;
        // A kind that is none of the three codes matches no slot and creates no map entry.
        for (int k = 0; k < 3; ++k)
            if (QString::fromStdString(*kind) == PVRowRules::kindCode(k))
                out[QString::fromStdString(*client)][static_cast<std::size_t>(k)] = Utils::getCodFrente_CliSegmentacion(o.get());
    }
    return out;
}

// Keeps the client code beside the drawing rules' customer, which has none; the code is what joins
// segments and pending fronts to it.
struct Customer {
    QString code;
    PVRowRules::Customer rules;
};

// The active customers of each point of sale with their segmentation, in the order of the look-ups by key.
std::map<QString, std::vector<Customer>> customers(const std::set<std::string>& keys) {
    std::map<QString, std::vector<Customer>> byPdv;
    std::set<std::string> codes;
    mobile::Query active;
    active.orderBy("PDV", mobile::SortOrder::Ascending, mobile::TextRule::Literal)
        .orderBy("CODCLIE", mobile::SortOrder::Ascending, mobile::TextRule::Literal)
        .keysetPaging()
        .where(mobile::TestCriteria::in("PDV", values(keys)));
    for (const auto& c : SUP_JOQ00CLIE_ACTIVOS::findWithQuery(active)) {
        byPdv[QString::fromStdString(c->PDV())].push_back({QString::fromStdString(c->CODCLIE()), {}});
        codes.insert(c->CODCLIE());
    }
    // Without customers there is nothing to segment, and the second query would carry an empty IN
    // list.
    if (codes.empty()) return byPdv;
    std::map<QString, std::vector<PVRowRules::Segment>> segments;
    mobile::Query seg;
    seg.orderBy("CODCLIE", mobile::SortOrder::Ascending, mobile::TextRule::Literal)
        .orderBy("TIPO_FRENTE", mobile::SortOrder::Ascending, mobile::TextRule::Literal)
        .keysetPaging()
        .where(mobile::TestCriteria::in("CODCLIE", values(codes)));
    for (const auto& s : SUP_JOQ00CLIE_SEGMENTACION::findWithQuery(seg))
        segments[QString::fromStdString(s->CODCLIE())].push_back({optionalText(s->TIPO_FRENTE()), optionalText(s->FRENTE())});
    // A client listed under two points of sale gets its own copy of the segments in each. One
    // without segmentation rows keeps an empty list, with hasSegmentList still true, so its
    // pending fronts can still become badges.
    for (auto& [pdv, list] : byPdv)
        for (auto& c : list)
            if (const auto it = segments.find(c.code); it != segments.end()) c.rules.segments = it->second;
    return byPdv;
}

}  // namespace FILE_LOCAL
}  // namespace

std::vector<PVRowFacts> PVRowFacts::read(const std::vector<const PVListRow*>& rows) {
    // Sized up front so that a null row keeps default facts at its index and the later rows stay
    // aligned.
    std::vector<PVRowFacts> out(rows.size());
    std::set<std::string> keys, codes;
    for (const PVListRow* row : rows) {
        if (!row) continue;
        keys.insert(row->PDV_KEY());
        if (const auto code = row->FRENTE_COD()) codes.insert(*code);
    }
    if (keys.empty()) return out;
    std::set<QString> onDevice;
    std::map<std::string, QString> descriptions;
    std::map<QString, std::vector<FILE_LOCAL::Customer>> byPdv;
    std::map<QString, FILE_LOCAL::Fronts> pending;
    onDevice = FILE_LOCAL::downloaded(keys);
    if (!codes.empty()) descriptions = FILE_LOCAL::frontDescriptions(codes);
    byPdv = FILE_LOCAL::customers(keys);
    // Pending fronts are attached to customers, so the queue is not read when the page has none.
    if (!byPdv.empty()) pending = FILE_LOCAL::pendingFronts();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PVListRow* row = rows[i];
        if (!row) continue;
        PVRowFacts& f = out[i];
        const QString key = QString::fromStdString(row->PDV_KEY());
        f.downloaded = onDevice.count(key) > 0;
        // A row without a code, or with a code that has no description row, leaves the field
        // empty; PVRowRules::frontLine turns that into plain "Frente".
        if (const auto code = row->FRENTE_COD())
            if (const auto it = descriptions.find(*code); it != descriptions.end()) f.frontDescription = it->second;
        if (const auto it = byPdv.find(key); it != byPdv.end())
            for (const auto& c : it->second) {
                // Copied, not moved out of the map: two rows with the same key both read this
                // entry.
                PVRowRules::Customer customer = c.rules;
                if (const auto p = pending.find(c.code); p != pending.end()) customer.pendingFront = p->second;
                f.customers.push_back(std::move(customer));
            }
    }
    return out;
}
