#pragma once
// The back end's rule for a column, taken from the package metadata, for what the user types and what the
// application composes: a text holds at most the column's length in characters (code points), a decimal at
// most its precision and scale. A field names the attribute it writes; a name the metadata lacks is a fault
// raised at once, not a field without a rule.
#include "kit/controls/TextLimit.h"

#include <QString>

#include <string>
#include <string_view>

namespace kit {
class TextField;
class TextView;
}  // namespace kit

namespace mobile {
class ClassMetaData;
}

namespace ColumnRules {

// What a bound field says when the column's length cut what the user typed or pasted (once, until the text is
// shorter than the limit again).
inline const QString kTextoCortadoTitulo = QStringLiteral("Aviso");
inline const QString kTextoCortado =
    QStringLiteral("Este campo admite como máximo %1 caracteres: lo que no cabía no se ha escrito.");

// The rule of `attribute` of `entity`; raises std::logic_error when the entity has no such attribute.
kit::TextLimit limitOf(const mobile::ClassMetaData& entity, std::string_view attribute);
// The field writes `attribute`: it takes the column's rule.
void bind(kit::TextField& field, const mobile::ClassMetaData& entity, std::string_view attribute);
void bind(kit::TextView& view, const mobile::ClassMetaData& entity, std::string_view attribute);
// The field's text goes whole as a parameter of `operation` (a long comment the back end cuts into lines):
// no length, but the operation and parameter must exist.
void bindParameter(kit::TextView& view, const mobile::ClassMetaData& entity, std::string_view operation,
                   std::string_view parameter);
// The field writes no column (a search or filter text): it holds what is typed.
void criterion(kit::TextField& field);

// A text the application composes into `attribute`, cut to its first characters that fit.
std::string fitted(const mobile::ClassMetaData& entity, std::string_view attribute, std::string_view text);
template <class Entity>
std::string fitted(std::string_view attribute, std::string_view text) {
    return fitted(Entity::metaData(), attribute, text);
}
// A text the application composes for the user to read (a visit's description): one too long for the column ends
// at its last whole word that fits, followed by "…", so that no word is left cut; a first word too long for the
// column alone is cut between whole characters, the "…" after it.
std::string fittedAtWord(const mobile::ClassMetaData& entity, std::string_view attribute, std::string_view text);
template <class Entity>
std::string fittedAtWord(std::string_view attribute, std::string_view text) {
    return fittedAtWord(Entity::metaData(), attribute, text);
}

}  // namespace ColumnRules
