/*
 * Turns the form's dictionary into typed optional values, tells whether they filter anything, and
 * formats them for the log. Every read goes through the two local helpers, so an absent key and a
 * null entry end up the same.
 */
#include "app/pdvfilters/PVFilterValues.h"

namespace {
namespace FILE_LOCAL {

std::optional<QString> text(const QVariantMap& m, const QString& key) {
    auto it = m.find(key);
    if (it == m.end() || it->isNull()) return std::nullopt;
    return it->toString();
}

// Same rule as text(): nothing for a missing or null entry, while an empty list remains a set
// value.
std::optional<QStringList> list(const QVariantMap& m, const QString& key) {
    auto it = m.find(key);
    if (it == m.end() || it->isNull()) return std::nullopt;
    return it->toStringList();
}

QString shown(const std::optional<QString>& v) { return v ? *v : QStringLiteral("(null)"); }

}  // namespace FILE_LOCAL
}  // namespace

// Starts from a new object, so nothing of an earlier search survives. The channel codes are the
// one field that is not optional: an absent key becomes an empty list.
PVFilterValues PVFilterValues::fromDictionary(const QVariantMap& filter) {
    PVFilterValues v;
    v.fNombre = FILE_LOCAL::text(filter, kNombre);
    v.fLocalidad = FILE_LOCAL::text(filter, kLocalidad);
    v.fCP = FILE_LOCAL::text(filter, kCP);
    v.fFrente = FILE_LOCAL::text(filter, kFrente);
    v.fcodFrente = FILE_LOCAL::text(filter, kCodFrente);
    v.fCalle = FILE_LOCAL::text(filter, kCalle);
    v.fFrenteCafe = FILE_LOCAL::text(filter, kFrenteCafe);
    v.fcodFrenteCafe = FILE_LOCAL::text(filter, kCodFrenteCafe);
    v.fFrenteVino = FILE_LOCAL::text(filter, kFrenteVino);
    v.fcodFrenteVino = FILE_LOCAL::text(filter, kCodFrenteVino);
    v.fFrenteIndirecto = FILE_LOCAL::text(filter, kFrenteIndirecto);
    v.fcodFrenteIndirecto = FILE_LOCAL::text(filter, kCodFrenteIndirecto);
    v.fBotella = FILE_LOCAL::list(filter, kBotella);
    v.fNomGC = FILE_LOCAL::text(filter, kNomGC);
    v.fAppGC = FILE_LOCAL::text(filter, kAppGC);
    v.horeca = FILE_LOCAL::list(filter, kHoreca).value_or(QStringList());
    return v;
}

// Texts count only when not empty, but fronts count by their code alone: a dictionary with
// "frente" filled in and no "codFrente" is still empty if nothing else is set.
bool PVFilterValues::isEmpty() const {
    auto blank = [](const std::optional<QString>& s) { return !s || s->isEmpty(); };
    return blank(fNombre) && blank(fLocalidad) && blank(fCP) && !fcodFrente && blank(fCalle) && !fcodFrenteCafe &&
           !fcodFrenteVino && !fcodFrenteIndirecto && (!fBotella || fBotella->isEmpty()) && horeca.isEmpty();
}

QString PVFilterValues::parametersLine() const {
    using FILE_LOCAL::shown;
    // The position tells which value is which, so unset ones print as "(null)". Channels have no
    // such mark: with only the name "Sol" set, the line is "Sol (null) (null) (null)  (null)
    // (null)", the double space being the empty channel list.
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
    using FILE_LOCAL::shown;
    // All six texts go into one arg() call, which replaces the markers in a single pass; with
    // chained calls, a "%2" inside a value would be taken for a marker.
    return QStringLiteral("CAFE:%1->%2  VINO:%3->%4  INDIRECTO:%5->%6")
        .arg(shown(fcodFrenteCafe), shown(fFrenteCafe), shown(fcodFrenteVino), shown(fFrenteVino), shown(fcodFrenteIndirecto),
             shown(fFrenteIndirecto));
}
