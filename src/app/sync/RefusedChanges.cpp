#include "app/sync/RefusedChanges.h"

#include "foundation/Dates.h"
#include "foundation/UserDefaults.h"
#include "mobile/entity/ChangeableEntity.h"
#include "mobile/meta/EntityMetaData.h"
#include "mobile/text/TextLines.h"

#include <algorithm>
#include <array>
#include <utility>

namespace refused_changes_detail {

struct Label {
    const char* name;  // metadata name
    const char* text;
};

// The objects whose changes a user makes, by the names the screens give them.
constexpr std::array<Label, 25> kLabels{{
    {"PDV", "Punto de venta"},
    {"PDV_HEAD", "Frente del punto de venta"},
    {"PDV_HEAD_EXT", "Frente del punto de venta"},
    {"PDV_CONTACT_PERSON", "Persona de contacto"},
    {"PDV_COMMENT", "Comentario del punto de venta"},
    {"OTHER_DATA", "Otros datos"},
    {"SEGMENTATION", "Segmentación"},
    {"SEGMENTATION_MULTILINE", "Segmentación"},
    {"PDV_VOL_POT_OWN", "Volumen potencial"},
    {"PDV_VOL_POT_COMP", "Volumen potencial de la competencia"},
    {"PDV_COMM_COND", "Condición comercial"},
    {"PDV_RESELLER", "Distribuidor del punto de venta"},
    {"RESELLER", "Distribuidor"},
    {"RESELLER_CONTACT_PERSON", "Persona de contacto del distribuidor"},
    {"RESELLER_COMMENTS", "Comentario del distribuidor"},
    {"ACTVT_ACTIVE", "Visita"},
    {"A_ACTVT_COMMENTS", "Comentario de la visita"},
    {"A_ALERT_COMMENTS", "Comentario de la alerta"},
    {"NOTIF_COMMENTS", "Comentario del aviso"},
    {"TASK", "Tarea"},
    {"TASK_COMMENTS", "Comentario de la tarea"},
    {"CLIE_SEGMENTACION", "Segmentación del cliente"},
    {"CLIE_IMAGEN", "Imagen del cliente"},
    {"CLIE_TIPOEST", "Tipo de establecimiento"},
    {"EVAL_HEAD", "Respuestas de la encuesta"},
}};

// A value as long as a line of the message.
constexpr std::size_t kValueLength = 60;

bool isSystem(const mobile::EntityMetaData& m, int index) {
    const auto& s = m.system();
    for (int i : {s.pending, s.pendingChange, s.replayPending, s.replayFailure, s.replayCounter, s.disableSubmit, s.cvpOperation,
                  s.cvpOperationLobs, s.cvpOperationLength, s.cvpOperationLobsLength})
        if (i == index) return true;
    return false;
}

// The values a user typed or chose: texts, numbers and dates, not flags or references.
bool isText(const mobile::AttributeMetaData& a) { return a.dataType().storedAsText(); }

QString shortened(const std::string& text) {
    const auto head = mobile::text::firstLine(text, kValueLength);
    QString out = QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size()));
    if (head.size() < text.size()) out += QStringLiteral("…");
    return out;
}

// "<label> <first value>": the first attribute of a class is the business key the user knows it by.
QString what(mobile::ChangeableEntity& e) {
    const auto& m = e.metaData();
    QString out = RefusedChanges::label(m.className());
    for (int i : m.storedAttributes()) {
        const auto& a = m.attribute(i);
        if (isSystem(m, i) || !isText(a)) continue;
        if (const auto v = e.getAttributeValue(a.name()); !v.isNull()) out += QLatin1Char(' ') + shortened(v.toText());
        break;
    }
    return out;
}

// The attributes the pending change sets: those that differ from the delivered row, every text for a creation.
QStringList values(mobile::ChangeableEntity& e) {
    const auto& m = e.metaData();
    std::shared_ptr<mobile::ChangeableEntity> delivered;
    try {
        delivered = e.downloadState();
    } catch (const std::exception&) {
    }
    QStringList out;
    for (int i : m.updatedAttributes()) {
        const auto& a = m.attribute(i);
        if (isSystem(m, i) || !isText(a)) continue;
        const auto now = e.getAttributeValue(a.name());
        if (delivered ? delivered->getAttributeValue(a.name()) == now : now.isNull()) continue;
        out << QStringLiteral("%1: %2").arg(QString::fromStdString(a.name()), now.isNull() ? QString() : shortened(now.toText()));
    }
    return out;
}

QString oneLine(const QString& what, const QStringList& values) {
    return values.isEmpty() ? what : QStringLiteral("%1 (%2)").arg(what, values.join(QStringLiteral("; ")));
}

}  // namespace refused_changes_detail

QVariantMap RefusedChange::toMap() const {
    return {{QStringLiteral("number"), number},
            {QStringLiteral("when"), when.toUTC().toString(Qt::ISODate)},
            {QStringLiteral("what"), what},
            {QStringLiteral("reason"), reason},
            {QStringLiteral("values"), values.join('\n')},
            {QStringLiteral("undone"), undone.join('\n')},
            {QStringLiteral("shown"), shown}};
}

RefusedChange RefusedChange::fromMap(const QVariantMap& map) {
    const auto lines = [](const QVariant& v) {
        const QString text = v.toString();
        return text.isEmpty() ? QStringList() : text.split('\n');
    };
    RefusedChange c;
    c.number = map.value(QStringLiteral("number")).toLongLong();
    c.when = QDateTime::fromString(map.value(QStringLiteral("when")).toString(), Qt::ISODate);
    c.what = map.value(QStringLiteral("what")).toString();
    c.reason = map.value(QStringLiteral("reason")).toString();
    c.values = lines(map.value(QStringLiteral("values")));
    c.undone = lines(map.value(QStringLiteral("undone")));
    c.shown = map.value(QStringLiteral("shown")).toBool();
    return c;
}

RefusedChange RefusedChanges::describe(mobile::ChangeableEntity& entity, const std::string& reason) {
    namespace detail = refused_changes_detail;
    RefusedChange c;
    c.what = detail::what(entity);
    c.reason = QString::fromStdString(reason);
    c.values = detail::values(entity);
    entity.clearRelationshipObjects();
    for (const auto& child : entity.pendingCascadedChildren())
        if (auto changed = std::dynamic_pointer_cast<mobile::ChangeableEntity>(child))
            c.undone << detail::oneLine(detail::what(*changed), detail::values(*changed));
    return c;
}

RefusedChange RefusedChanges::record(RefusedChange change) {
    change.when = foundation::currentDate().toUTC();
    foundation::UserDefaults::standard().update(kKey, [&](const QVariant& current) {
        QVariantList list = current.toList();
        qint64 last = 0;
        for (const QVariant& v : list) last = std::max(last, v.toMap().value(QStringLiteral("number")).toLongLong());
        change.number = last + 1;
        list.append(change.toMap());
        return QVariant(list);
    });
    return change;
}

std::vector<RefusedChange> RefusedChanges::all() {
    std::vector<RefusedChange> out;
    for (const QVariant& v : foundation::UserDefaults::standard().arrayForKey(kKey))
        out.push_back(RefusedChange::fromMap(v.toMap()));
    return out;
}

std::vector<RefusedChange> RefusedChanges::after(qint64 number) {
    auto out = all();
    std::erase_if(out, [&](const RefusedChange& c) { return c.number <= number; });
    return out;
}

qint64 RefusedChanges::lastNumber() {
    qint64 last = 0;
    for (const auto& c : all()) last = std::max(last, c.number);
    return last;
}

void RefusedChanges::dismiss(qint64 number) {
    foundation::UserDefaults::standard().update(kKey, [&](const QVariant& current) {
        QVariantList list = current.toList();
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [&](const QVariant& v) { return v.toMap().value(QStringLiteral("number")).toLongLong() == number; }),
            list.end());
        return list.isEmpty() ? QVariant() : QVariant(list);
    });
}

std::vector<RefusedChange> RefusedChanges::takeUnshown() {
    std::vector<RefusedChange> out;
    foundation::UserDefaults::standard().update(kKey, [&](const QVariant& current) {
        out.clear();
        QVariantList list = current.toList();
        for (QVariant& v : list) {
            RefusedChange c = RefusedChange::fromMap(v.toMap());
            if (c.shown) continue;
            out.push_back(c);
            c.shown = true;
            v = c.toMap();
        }
        return list.isEmpty() ? QVariant() : QVariant(list);
    });
    return out;
}

QString RefusedChanges::describeOne(const RefusedChange& c) {
    QStringList lines{c.what, kMotivo.arg(c.reason.isEmpty() ? kSinMotivo : c.reason)};
    if (!c.values.isEmpty()) lines << kValores.arg(c.values.join(QStringLiteral("; ")));
    for (const QString& u : c.undone) lines << kDeshechos.arg(u);
    return lines.join('\n');
}

QString RefusedChanges::message(const std::vector<RefusedChange>& changes) {
    QStringList parts{kCabecera};
    for (const auto& c : changes) parts << describeOne(c);
    return parts.join(QStringLiteral("\n\n"));
}

QString RefusedChanges::label(const std::string& className) {
    namespace detail = refused_changes_detail;
    for (const detail::Label& l : detail::kLabels)
        for (const char* package : {"SUP_MIRVO", "SUP_CMKT", "SUP_JOQ00"})
            if (className == std::string(package) + l.name) return QString::fromUtf8(l.text);
    return QString::fromStdString(className);
}
