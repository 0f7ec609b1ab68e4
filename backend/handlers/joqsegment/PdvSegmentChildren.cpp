/*
 * Applies the changes a device sends for a point of sale's segmentation, volume lines and
 * commercial conditions. The map at the end leads from an entity and operation name to a handler,
 * which checks the child record, writes it through the replay context and logs the result. Volume
 * handlers are made from a table description, so own and competitor lines share their code. Added
 * or changed conditions first pass through a judgement that may alter their status and records the
 * threshold applied.
 */
#include "backend/handlers/joqsegment/PdvSegmentChildren.h"

#include "backend/ReplayRows.h"
#include "backend/handlers/joqsegment/CommercialPolicy.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// A column the child lacks enters the key as "", so the key has its full set of columns whatever
// was sent. A column sent as null stays null.
json keyOf(const json& child, const std::vector<const char*>& columns) {
    json key = json::object();
    for (const char* c : columns) key[c] = child.contains(c) ? child.at(c) : json("");
    return key;
}

// A segmentation value must be one of its attribute's values; an empty value clears the field.
void checkSegmentationValue(ReplayContext& ctx, const std::string& attribute, const std::string& value) {
    if (value.empty()) return;
    if (!ctx.findRow("CRM_SEG_ATTRIB_CUST", {{"SEG_NAME", attribute}, {"SEG_VALUE", value}}))
        throw ReplayFailure(400, "Valor " + value + " no válido para " + attribute + ".");
}

// The seven attributes are checked before the write, so one bad value leaves the whole record
// unchanged.
void updateSegmentation(ReplayContext& ctx, const json& child, const json&) {
    for (const char* attribute :
         {"ZGC_SGNIVELIMG", "ZGC_TIPOESTAB", "ZGC_OPB", "ZGC_ZONA", "ZGC_PUBLICO", "ZGC_SUBCANAL", "ZGC_TIPO_TEMATICO"})
        checkSegmentationValue(ctx, attribute, columnText(child, attribute));
    ctx.upsertRow("SEGMENTATION", child);
    ctx.log("Segmentación del PdV " + columnText(child, "PDV_KEY") + " modificada.");
}

void createOccasion(ReplayContext& ctx, const json& child, const json&) {
    checkSegmentationValue(ctx, columnText(child, "ATTRIB_NAME"), columnText(child, "ATTRIB_VALUE"));
    ctx.upsertRow("SEGMENTATION_MULTILINE", child);
    ctx.log("Valor " + columnText(child, "ATTRIB_VALUE") + " de " + columnText(child, "ATTRIB_NAME") + " añadido.");
}

// Removing a value that is not there counts as done and is logged the same way, so a repeated
// request does not fail.
void deleteOccasion(ReplayContext& ctx, const json& child, const json&) {
    const json key = keyOf(child, {"PDV_KEY", "ATTRIB_NAME", "ATTRIB_VALUE"});
    if (ctx.findRow("SEGMENTATION_MULTILINE", key)) ctx.deleteRow("SEGMENTATION_MULTILINE", key);
    ctx.log("Valor " + columnText(child, "ATTRIB_VALUE") + " de " + columnText(child, "ATTRIB_NAME") + " quitado.");
}

// A volume table and the columns that identify a line in it, which is what the three handler
// factories below need to know.
struct VolumeLines {
    const char* entity;
    std::vector<const char*> key;
};

// These must live as long as the handlers, which hold references to them rather than copies.
const VolumeLines kOwn{"PDV_VOL_POT_OWN", {"PDV_KEY", "TYPE", "CAT_PROP"}};
const VolumeLines kCompetitor{"PDV_VOL_POT_COMP", {"PDV_KEY", "CAT_COMP_FORMAT", "CAT_COMP_MAT"}};

// The lambda keeps a reference to the caller's object, so passing a temporary here would leave the
// handler with a dangling reference.
PdvChildHandler createLine(const VolumeLines& lines) {
    return [&lines](ReplayContext& ctx, const json& child, const json&) {
        if (ctx.findRow(lines.entity, keyOf(child, lines.key))) throw ReplayFailure(409, "La línea ya existe");
        ctx.upsertRow(lines.entity, child);
        ctx.log(std::string("Línea de volumen creada en ") + lines.entity + ".");
    };
}

// Unlike creation, a change needs the line to exist. The key columns identify the line, so a child
// with a different category addresses another line instead of renaming this one.
PdvChildHandler updateLine(const VolumeLines& lines) {
    return [&lines](ReplayContext& ctx, const json& child, const json&) {
        if (!ctx.findRow(lines.entity, keyOf(child, lines.key)))
            throw ReplayFailure(404, "La línea de volumen no existe en el sistema.");
        ctx.upsertRow(lines.entity, child);
        ctx.log(std::string("Línea de volumen modificada en ") + lines.entity + ".");
    };
}

PdvChildHandler deleteLine(const VolumeLines& lines) {
    return [&lines](ReplayContext& ctx, const json& child, const json&) {
        const json key = keyOf(child, lines.key);
        if (ctx.findRow(lines.entity, key)) ctx.deleteRow(lines.entity, key);
        ctx.log(std::string("Línea de volumen borrada en ") + lines.entity + ".");
    };
}

// The start day is part of the key, so one product and discount type may have several conditions
// with different start days.
const std::vector<const char*> kConditionKey{"PDV_KEY", "PRODUCT_ID", "DISCOUNT_TYPE", "DATE_INI"};

// A discount that is no number is refused rather than judged; a negative one is judged by its size, as the
// device's lists judge it.
void checkDiscount(const json& line) {
    // A missing or null discount passes without a check; an empty text does not.
    const json discount = line.value("DISCOUNT", json());
    if (discount.is_null()) return;
    double value = 0;
    bool readable = discount.is_number();
    if (readable) {
        value = discount.get<double>();
    } else if (discount.is_string()) {
        const std::string& text = discount.get_ref<const std::string&>();
        char* end = nullptr;
        value = std::strtod(text.c_str(), &end);
        // strtod stops at the first character it cannot read, so the end pointer must reach the
        // end of the text: "12.5" is read whole, while "12abc" stops after 12 and is refused. An
        // empty text would also satisfy the pointer test, hence the separate condition.
        readable = !text.empty() && end == text.c_str() + text.size();
    }
    // strtod also accepts "inf" and "nan", which only the finite test keeps out.
    if (!readable || !std::isfinite(value))
        throw ReplayFailure(400, "Descuento no válido en la condición del producto " + columnText(line, "PRODUCT_ID") + ": " +
                                     discount.dump() + ".");
}

// The policy is the back end's to judge, on every change of a line: a line beyond the user's threshold waits for
// approval ("F") whatever the device sent.
json judged(ReplayContext& ctx, json line) {
    checkDiscount(line);
    const auto material = ctx.findRow("MATERIAL_CUST", {{"PRODUCT_ID", columnText(line, "PRODUCT_ID")}});
    if (!material) throw ReplayFailure(400, "Producto " + columnText(line, "PRODUCT_ID") + " desconocido.");
    // Thresholds name their manager as the device does, in upper case.
    std::string manager = ctx.user();
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold for non-ASCII letters.
    for (char& c : manager) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The material's category serves as the product's format and leads on to its container and
    // mark. If the category or the point of sale's head is not found, those fields stay empty and
    // the threshold search goes on without them.
    policy::Product product{manager, "", "", columnText(*material, "CATEGORY_ID"), ""};
    if (const auto category = ctx.findRow("CATHIER_OWN_CUST", {{"CATEGORY_ID", product.format}})) {
        product.container = columnText(*category, "CONTAINER_ID");
        product.mark = columnText(*category, "MARK_ID");
    }
    if (const auto head = ctx.findRow("PDV_HEAD", {{"PDV_KEY", columnText(line, "PDV_KEY")}}))
        product.front = columnText(*head, "FRENTE_COD");
    const auto threshold = policy::thresholdFor(ctx.rows("THRSH_COMM_TERMS_CUST"), product);
    // Without a matching threshold the line keeps the status and threshold it came with. With one,
    // a result of false forces "F"; otherwise the status is left alone, so this step never
    // approves a line.
    if (threshold) {
        const json discount = line.value("DISCOUNT", json());
        const std::string text = discount.is_string() ? discount.get<std::string>() : discount.is_number() ? discount.dump() : "";
        if (policy::withinPolicy(*threshold, text, columnText(line, "DISCOUNT_UNIT")) == false) line["STATUS"] = "F";
        // The unit "%" selects the percentage limit and every other unit, even an empty one, the
        // limit per litre. It is recorded for lines within the policy too, and is null if the
        // threshold row lacks that column.
        line["TRESHOLD"] = threshold->value(columnText(line, "DISCOUNT_UNIT") == "%" ? "THRSH_PERCENT" : "THRSH_EURLIT", json());
    }
    return line;
}

void addCondition(ReplayContext& ctx, const json& child, const json&) {
    if (ctx.findRow("PDV_COMM_COND", keyOf(child, kConditionKey)))
        throw ReplayFailure(409, "Ya existe una condición de ese producto y tipo de descuento con esa fecha de inicio.");
    // The judgement runs before the upsert, so an unreadable discount or unknown product stores
    // nothing.
    ctx.upsertRow("PDV_COMM_COND", judged(ctx, child));
    ctx.log("Condición del producto " + columnText(child, "PRODUCT_ID") + " añadida.");
}

void changeCondition(ReplayContext& ctx, const json& child, const json&) {
    auto stored = ctx.findRow("PDV_COMM_COND", keyOf(child, kConditionKey));
    if (!stored) throw ReplayFailure(404, "La condición no existe en el sistema.");
    // The line as it will stand is judged, not only what the device sent of it.
    json line = *stored;
    // Sent values replace stored ones only in columns the stored row already has. If the device
    // sends just a discount of 8 for a line stored with 5 and "%", the judged line has 8 and "%".
    for (const auto& [column, value] : child.items())
        if (stored->contains(column)) line[column] = value;
    ctx.upsertRow("PDV_COMM_COND", judged(ctx, line));
    ctx.log("Condición del producto " + columnText(child, "PRODUCT_ID") + " modificada.");
}

void deleteCondition(ReplayContext& ctx, const json& child, const json&) {
    const json key = keyOf(child, kConditionKey);
    if (ctx.findRow("PDV_COMM_COND", key)) ctx.deleteRow("PDV_COMM_COND", key);
    ctx.log("Condición del producto " + columnText(child, "PRODUCT_ID") + " borrada.");
}

}  // namespace FILE_LOCAL
}  // namespace

// Keys are the entity and the operation name joined by a slash, and must keep the exact spelling
// of the operations. Ending a condition takes the same path as changing it, so it is judged again
// as well.
std::map<std::string, PdvChildHandler> pdvSegmentChildHandlers() {
    return {{"SEGMENTATION/UPDATE_PDV_SEGMENTATION", FILE_LOCAL::updateSegmentation},
            {"SEGMENTATION_MULTILINE/CREATE_PDV_SEGM_MULTILINE", FILE_LOCAL::createOccasion},
            {"SEGMENTATION_MULTILINE/DELETE_PDV_SEGM_MULTILINE", FILE_LOCAL::deleteOccasion},
            {"PDV_VOL_POT_OWN/CREATE_PDV_VOLPOT_OWN", FILE_LOCAL::createLine(FILE_LOCAL::kOwn)},
            {"PDV_VOL_POT_OWN/UPDATE_PDV_VOLPOT_OWN", FILE_LOCAL::updateLine(FILE_LOCAL::kOwn)},
            {"PDV_VOL_POT_OWN/DELETE_PDV_VOLPOT_OWN", FILE_LOCAL::deleteLine(FILE_LOCAL::kOwn)},
            {"PDV_VOL_POT_COMP/CREATE_PDV_VOLPOT_COMP", createLine(FILE_LOCAL::kCompetitor)},
            {"PDV_VOL_POT_COMP/UPDATE_PDV_VOLPOT_COMP", FILE_LOCAL::updateLine(FILE_LOCAL::kCompetitor)},
            {"PDV_VOL_POT_COMP/DELETE_PDV_VOLPOT_COMP", FILE_LOCAL::deleteLine(FILE_LOCAL::kCompetitor)},
            {"PDV_COMM_COND/ADD_PDV_COMM_COND", FILE_LOCAL::addCondition},
            {"PDV_COMM_COND/UPDATE_PDV_COMM_COND", FILE_LOCAL::changeCondition},
            {"PDV_COMM_COND/INVALIDAETE_PDV_COMM_COND", FILE_LOCAL::changeCondition},
            {"PDV_COMM_COND/DELETE_PDV_COMM_COND", FILE_LOCAL::deleteCondition}};
}

}  // namespace backend
