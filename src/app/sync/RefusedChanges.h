#pragma once
// The changes of the user's work that the back end refused, kept (written through to the user defaults) until
// the user dismisses them: what was refused, with the values it carried, the back end's reason, and the other
// changes that were taken back with it because the protocol sends them as one operation.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <string>
#include <vector>

namespace mobile {
class ChangeableEntity;
}

struct RefusedChange {
    qint64 number = 0;  // in the order recorded; 0 before recording
    QDateTime when;
    QString what;        // "Persona de contacto 0000000001"
    QString reason;      // the back end's words
    QStringList values;  // "CP_POSITION: Dueña y jefa de sala"
    QStringList undone;  // the other changes taken back with it, each as `what` with its values
    bool shown = false;  // the user has been told of it at the end of a run
    QVariantMap toMap() const;
    static RefusedChange fromMap(const QVariantMap& map);
};

class RefusedChanges {
public:
    static inline const QString kKey = QStringLiteral("kRefusedChanges");
    static inline const QString kTitulo = QStringLiteral("Cambios rechazados");
    static inline const QString kResumen = QStringLiteral("Sincronización terminada con cambios rechazados");
    static inline const QString kCabecera =
        QStringLiteral("El sistema no ha aceptado estos cambios, que se han deshecho en el dispositivo:");
    static inline const QString kMotivo = QStringLiteral("Motivo: %1");
    static inline const QString kValores = QStringLiteral("Valores: %1");
    static inline const QString kDeshechos = QStringLiteral("Deshecho con él: %1");
    static inline const QString kSinMotivo = QStringLiteral("el sistema no ha dado motivo");

    // The refused pending change of `entity` and of the children its operation carries, read before they are
    // taken back.
    static RefusedChange describe(mobile::ChangeableEntity& entity, const std::string& reason);
    // Kept until dismissed; answers the change with its number.
    static RefusedChange record(RefusedChange change);
    static std::vector<RefusedChange> all();
    // Those recorded after `number` (a run notes lastNumber() when it starts).
    static std::vector<RefusedChange> after(qint64 number);
    static qint64 lastNumber();
    static void dismiss(qint64 number);
    // Those the user has not been told of yet, marked told in the same write: whichever road ends the run,
    // each refusal is announced once.
    static std::vector<RefusedChange> takeUnshown();

    // What a user reads: which work was refused and why, each change undone with it named.
    static QString message(const std::vector<RefusedChange>& changes);
    static QString describeOne(const RefusedChange& change);
    // The Spanish name of a class's objects ("Persona de contacto"); "Cambio" when none is declared, never the
    // class's own name.
    static QString label(const std::string& className);
};
