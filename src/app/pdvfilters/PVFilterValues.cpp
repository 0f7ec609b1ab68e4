#include "app/pdvfilters/PVFilterValues.h"

namespace pvfilter_detail {

std::optional<QString> text(const QVariantMap& m, const QString& key) {
    auto it = m.find(key);
    if (it == m.end() || it->isNull()) return std::nullopt;
    return it->toString();
}

std::optional<QStringList> list(const QVariantMap& m, const QString& key) {
    auto it = m.find(key);
    if (it == m.end() || it->isNull()) return std::nullopt;
    return it->toStringList();
}

QString shown(const std::optional<QString>& v) { return v ? *v : QStringLiteral("(null)"); }

}  // namespace pvfilter_detail

PVFilterValues PVFilterValues::fromDictionary(const QVariantMap& filter) {
    namespace detail = pvfilter_detail;
    PVFilterValues v;
    v.fNombre = detail::text(filter, kNombre);
    v.fLocalidad = detail::text(filter, kLocalidad);
    v.fCP = detail::text(filter, kCP);
    v.fFrente = detail::text(filter, kFrente);
    v.fcodFrente = detail::text(filter, kCodFrente);
    v.fCalle = detail::text(filter, kCalle);
    v.fFrenteCafe = detail::text(filter, kFrenteCafe);
    v.fcodFrenteCafe = detail::text(filter, kCodFrenteCafe);
    v.fFrenteVino = detail::text(filter, kFrenteVino);
    v.fcodFrenteVino = detail::text(filter, kCodFrenteVino);
    v.fFrenteIndirecto = detail::text(filter, kFrenteIndirecto);
    v.fcodFrenteIndirecto = detail::text(filter, kCodFrenteIndirecto);
    v.fBotella = detail::list(filter, kBotella);
    v.fNomGC = detail::text(filter, kNomGC);
    v.fAppGC = detail::text(filter, kAppGC);
    v.horeca = detail::list(filter, kHoreca).value_or(QStringList());
    return v;
}

bool PVFilterValues::isEmpty() const {
    auto blank = [](const std::optional<QString>& s) { return !s || s->isEmpty(); };
    return blank(fNombre) && blank(fLocalidad) && blank(fCP) && !fcodFrente && blank(fCalle) && !fcodFrenteCafe &&
           !fcodFrenteVino && !fcodFrenteIndirecto && (!fBotella || fBotella->isEmpty()) && horeca.isEmpty();
}

QString PVFilterValues::parametersLine() const {
    using pvfilter_detail::shown;
    return QStringList{shown(fNombre),
                       shown(fLocalidad),
                       shown(fCP),
                       shown(fFrente),
                       horeca.join(QLatin1Char(',')),
                       shown(fCalle),
                       fBotella ? fBotella->join(QLatin1Char(',')) : QStringLiteral("(null)")}
        .join(QLatin1Char(' '));
}

QString PVFilterValues::frontsLine() const {
    using pvfilter_detail::shown;
    return QStringLiteral("CAFE:%1->%2  VINO:%3->%4  INDIRECTO:%5->%6")
        .arg(shown(fcodFrenteCafe), shown(fFrenteCafe), shown(fcodFrenteVino), shown(fFrenteVino), shown(fcodFrenteIndirecto),
             shown(fFrenteIndirecto));
}
