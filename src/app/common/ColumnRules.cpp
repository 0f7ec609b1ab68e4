/*
 * Turns the metadata of a column into a limit for an input field, or into a cut for a composed
 * text. The bind functions set the limit and then connect a notice that tells the user when typed
 * text was cut. The fitted functions work on plain strings and show nothing. A wrong attribute,
 * operation or parameter name ends in std::logic_error.
 */
#include "app/common/ColumnRules.h"

#include "app/common/ButtonTexts.h"
#include "kit/alert/AlertView.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"
#include "mobile/meta/ClassMetaData.h"
#include "mobile/meta/EntityMetaData.h"
#include "mobile/text/TextLines.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace ColumnRules {

namespace {

const mobile::AttributeMetaData& attributeOf(const mobile::ClassMetaData& entity, std::string_view attribute) {
    const auto* a = entity.attribute(attribute);
    if (!a) throw std::logic_error(entity.name() + " has no attribute " + std::string(attribute));
    return *a;
}

// A cut is told once; the field may tell again after its text has room again.
template <class Field>
void tellCuts(Field& field) {
    const int characters = field.textLimit().characters;
    // A negative count means no limit on characters, as for a decimal column, so there is no cut
    // to tell of.
    if (characters < 0) return;
    // Shared by both handlers, which outlive this call: one sets it when it tells, the other
    // clears it.
    auto told = std::make_shared<bool>(false);
    QObject::connect(&field, &Field::textCut, &field, [told, characters] {
        if (std::exchange(*told, true)) return;
        kit::AlertView(kTextoCortadoTitulo, kTextoCortado.arg(characters), nullptr, ButtonTexts::kAceptar).show();
    });
    QObject::connect(&field, &Field::textChanged, &field, [told, characters](const QString& text) {
        // Strictly shorter: a text that just fills the limit keeps the notice silent, so further
        // typing at the end does not raise it again.
        if (kit::TextLimit::characterCount(text) < characters) *told = false;
    });
}

}  // namespace

kit::TextLimit limitOf(const mobile::ClassMetaData& entity, std::string_view attribute) {
    const auto& a = attributeOf(entity, attribute);
    kit::TextLimit limit;
    limit.source = QString::fromStdString(entity.name() + "." + a.name());
    switch (a.dataType().base()) {
        case mobile::TypeBase::String:
        case mobile::TypeBase::BigString:
        case mobile::TypeBase::Char:
            if (a.maxLength() >= 0) limit.characters = a.maxLength();
            break;
        case mobile::TypeBase::Decimal:
            if (a.precision() > 0) {
                // Precision counts all digits, so precision 13 with scale 2 leaves 11 before the
                // decimal point and 2 after it.
                limit.integerDigits = a.precision() - a.scale();
                limit.fractionDigits = a.scale();
            }
            break;
        default:
            break;
    }
    return limit;
}

void bind(kit::TextField& field, const mobile::ClassMetaData& entity, std::string_view attribute) {
    field.setTextLimit(limitOf(entity, attribute));
    // Must follow setTextLimit, because tellCuts reads the field's limit once, when it connects.
    tellCuts(field);
}

void bind(kit::TextView& view, const mobile::ClassMetaData& entity, std::string_view attribute) {
    view.setTextLimit(limitOf(entity, attribute));
    tellCuts(view);
}

void bindParameter(kit::TextView& view, const mobile::ClassMetaData& entity, std::string_view operation,
                   std::string_view parameter) {
    // Only entity metadata carries operations; with any other class the pointer is null and the
    // check below fails like an unknown name.
    const auto* meta = dynamic_cast<const mobile::EntityMetaData*>(&entity);
    const auto* op = meta ? meta->operation(std::string(operation)) : nullptr;
    bool found = false;
    if (op)
        for (const auto& p : op->parameters) found = found || p.name == parameter;
    if (!found)
        throw std::logic_error(entity.name() + " has no operation " + std::string(operation) + "(" + std::string(parameter) +
                               ")");
    kit::TextLimit limit;
    limit.source = QString::fromStdString(entity.name() + "." + std::string(operation) + "(" + std::string(parameter) + ")");
    view.setTextLimit(limit);
}

void criterion(kit::TextField& field) { field.setTextLimit(kit::TextLimit::criterion()); }

std::string fitted(const mobile::ClassMetaData& entity, std::string_view attribute, std::string_view text) {
    const auto& a = attributeOf(entity, attribute);
    if (a.maxLength() < 0) return std::string(text);
    return std::string(mobile::text::firstLine(text, static_cast<std::size_t>(a.maxLength())));
}

std::string fittedAtWord(const mobile::ClassMetaData& entity, std::string_view attribute, std::string_view text) {
    const int length = attributeOf(entity, attribute).maxLength();
    const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (length < 0 || kit::TextLimit::characterCount(whole) <= length) return std::string(text);
    // Below two characters there is no room for a letter and the mark together, so the text is cut
    // without a mark.
    if (length < 2) return fitted(entity, attribute, text);
    static const QString kEllipsis = QStringLiteral("…");
    // Room for the mark; a word ends where a space follows it.
    QString kept = kit::TextLimit::firstCharacters(whole, length - 1);
    // The index is valid because the whole text is longer than the column, so at least one
    // character follows the kept part.
    const QChar after = whole.at(kept.size());
    if (!after.isSpace()) {
        // For a column of 10, "Visita comercial" first keeps "Visita co"; an "m" follows, so it
        // goes back to the space and ends as "Visita…". "Presupuesto" has no space and becomes
        // "Presupues…", exactly 10.
        const qsizetype space = kept.lastIndexOf(QLatin1Char(' '));
        if (space > 0) kept.truncate(space);
    }
    while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
    return (kept + kEllipsis).toStdString();
}

}  // namespace ColumnRules
