#pragma once
// The filter values of the point-of-sale list, read from the filter form's dictionary. Every search overwrites
// every value with the dictionary's (nothing for an absent key). The channel codes ("horeca") serve one search.
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

struct PVFilterValues {
    // Keys of the filter dictionary.
    static inline const QString kNombre = QStringLiteral("nombre");
    static inline const QString kLocalidad = QStringLiteral("localidad");
    static inline const QString kCP = QStringLiteral("cp");
    static inline const QString kFrente = QStringLiteral("frente");
    static inline const QString kCodFrente = QStringLiteral("codFrente");
    static inline const QString kCalle = QStringLiteral("calle");
    static inline const QString kFrenteCafe = QStringLiteral("frenteCafe");
    static inline const QString kCodFrenteCafe = QStringLiteral("codFrenteCafe");
    static inline const QString kFrenteVino = QStringLiteral("frenteVino");
    static inline const QString kCodFrenteVino = QStringLiteral("codFrenteVino");
    static inline const QString kFrenteIndirecto = QStringLiteral("frenteIndirecto");
    static inline const QString kCodFrenteIndirecto = QStringLiteral("codFrenteIndirecto");
    static inline const QString kBotella = QStringLiteral("botella");
    static inline const QString kNomGC = QStringLiteral("nomGC");
    static inline const QString kAppGC = QStringLiteral("appGC");
    static inline const QString kHoreca = QStringLiteral("horeca");  // the channel codes (HORECA_COD)

    std::optional<QString> fNombre, fLocalidad, fCP, fFrente, fcodFrente, fCalle;
    std::optional<QString> fFrenteCafe, fcodFrenteCafe, fFrenteVino, fcodFrenteVino, fFrenteIndirecto, fcodFrenteIndirecto;
    std::optional<QStringList> fBotella;
    std::optional<QString> fNomGC, fAppGC;
    QStringList horeca;

    static PVFilterValues fromDictionary(const QVariantMap& filter);
    // Whether any value would narrow the list (the filter button and the form's reset read it).
    bool isEmpty() const;
    // The search's log lines.
    QString parametersLine() const;
    QString frontsLine() const;
};
