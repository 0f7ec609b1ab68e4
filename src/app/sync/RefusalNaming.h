#pragma once
// How a refused change is named to the user: the kind of work in Spanish, the object as the user knows it (the
// point of sale's or distributor's name, the visit's day and type), and the values it carried under the field
// names of the screens, never a class or attribute name. Also which refused changes are the user's work: a load
// request, a search or a reset is the failure of the screen that asked for it, not a change to tell.
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace mobile {
class ChangeableEntity;
class EntityMetaData;
}  // namespace mobile

class RefusalNaming {
public:
    // The Spanish name of a class's objects ("Persona de contacto"); empty for a class the table does not know.
    static QString label(std::string_view className);
    // Whether the table names the class (every changeable class of the three packages is in it).
    static bool knows(std::string_view className);
    // Whether the class only carries requests to the back end (load controls and their like).
    static bool isRequestClass(std::string_view className);
    // Whether the named operation asks the back end for data (a load, a search, a reset) rather than changing it.
    static bool isRequestOperation(std::string_view operation);
    // The names the table gives as requests, to be checked against the declared operations.
    static QStringList requestOperations();

    // Whether the pending change of `entity` is the user's work, to be told when refused.
    static bool isUsersWork(mobile::ChangeableEntity& entity);
    // "Visita del 12/01/2027 (Visita comercial) en Bar Manolo", "Otros datos de Bar Manolo".
    static QString what(mobile::ChangeableEntity& entity);
    // What the pending change carries, as the user typed it: "Web: www.bar-ejemplo.es"; a value of a field without
    // a Spanish name is shown alone.
    static QStringList values(mobile::ChangeableEntity& entity);
    // The field's Spanish name; empty when it has none.
    static QString fieldLabel(std::string_view attribute);
};
