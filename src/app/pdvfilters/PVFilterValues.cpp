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
    using namespace pvfilter_detail;
    PVFilterValues v;
    v.fNombre = text(filter, kNombre);
    v.fLocalidad = text(filter, kLocalidad);
    v.fCP = text(filter, kCP);
    v.fFrente = text(filter, kFrente);
    v.fcodFrente = text(filter, kCodFrente);
    v.fCalle = text(filter, kCalle);
    v.fFrenteCafe = text(filter, kFrenteCafe);
    v.fcodFrenteCafe = text(filter, kCodFrenteCafe);
    v.fFrenteVino = text(filter, kFrenteVino);
    v.fcodFrenteVino = text(filter, kCodFrenteVino);
    v.fFrenteIndirecto = text(filter, kFrenteIndirecto);
    v.fcodFrenteIndirecto = text(filter, kCodFrenteIndirecto);
    v.fBotella = list(filter, kBotella);
    v.fNomGC = text(filter, kNomGC);
    v.fAppGC = text(filter, kAppGC);
    v.horeca = list(filter, kHoreca).value_or(QStringList());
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
