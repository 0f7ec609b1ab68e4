#pragma once
// The objective and result form's rules as pure functions: its categories and sizes, the occurrence counter
// of a new objective or result, and which actions and activations may be offered for a result within their
// quotas, with the quota movement of a choice.
#include "app/activity/ActivityQuota.h"
#include "kit/table/RowKey.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

// A value-list row (objective or result) as the form reads it.
struct FormValueRow {
    std::string type, code, desc, group, groupDesc;
    kit::StoredRow stored;  // the value-list row it was read from
    bool operator==(const FormValueRow&) const = default;
};

struct FormCategory {
    QString title;
    std::vector<std::size_t> elements;  // indices into the value list
};

// A code and code group already on the activity or made while the form is open.
struct FormCode {
    std::string code, group;
    std::string counter;
};

// What the proposal reads of an activation, an action and a result of the device.
struct FormLead {
    std::string leadId, actionId, bp, status;
};
struct FormAction {
    std::string actionId;
    std::optional<QuotaFigures> quota;
    std::vector<FormLead> leads;
};
struct FormLink {
    std::optional<std::string> objType, objId;
    bool deleted = false;
};
struct FormOffer {
    bool lead = false;
    std::string id;  // LEAD_ID or ACTION_ID
    bool operator==(const FormOffer&) const = default;
};

class ActivityFormRules {
public:
    ActivityFormRules() = delete;

    static constexpr int kFirstTag = 8754321;

    // Each group text once, in list order.
    static QStringList createTitles(const std::vector<FormValueRow>& rows);
    // The rows of a group; a row equal in code, text, type and group to one already taken is left out.
    static FormCategory createCompDataForCateg(const QString& title, const std::vector<FormValueRow>& rows);
    static std::vector<FormCategory> categories(const std::vector<FormValueRow>& rows);
    // What the opener gives the sheet, and the category box.
    static QSize preferredSize(bool forObj, std::size_t categories, bool upright = false);
    // Where the results' column (the list beside the categories, with its buttons) moves from its sideways place: held
    // upright it goes under the categories, in a sheet as wide as they are.
    static QPoint resultsShift(bool upright, std::size_t categories);
    static int boxHeight(std::size_t categories);
    // The results' column's height: beside the categories as tall as their box; under them, held upright, what the
    // window leaves below the box, so that the chosen results show as they are chosen.
    static int resultsHeight(bool upright, std::size_t categories);
    // How many of the same code and group the activity has and the form made, moved on past a counter one of
    // them already carries (a line deleted before leaves a gap that the count would fill twice).
    static std::string counter(const std::vector<FormCode>& existing, const std::vector<FormCode>& created, const FormCode& code);
    // The results header shows "Acciones".
    static bool mostrarAcciones(const std::vector<FormCode>& results);

    // --- proposal ---
    static std::int64_t libre(const std::optional<QuotaFigures>& quota, const std::vector<QuotaMovement>& movements);
    static std::vector<FormOffer> obtenerAccionesParaProponer(const std::vector<FormAction>& actions,
                                                              const std::vector<FormLink>& existing,
                                                              const std::vector<QuotaMovement>& movements);
    static bool estaSeleccionado(const FormLead& lead, const std::string& code, const std::vector<FormLink>& existing,
                                 const std::vector<FormLink>& todos);
    static std::vector<FormOffer> obtenerAccionesConCupoParaResultado(
        const std::string& code, const std::vector<FormAction>& actions, const std::string& bp,
        const std::vector<FormLink>& existing, const std::vector<FormLink>& todos, const std::vector<QuotaMovement>& movements);
    static std::vector<FormOffer> obtenerActivacionesConCupoConEstado(const std::string& status,
                                                                      const std::vector<FormAction>& actions,
                                                                      const std::string& bp, const std::vector<FormLink>& todos,
                                                                      const std::vector<QuotaMovement>& movements);
    static std::vector<FormOffer> crearListaAccionesParaResultado(const std::string& code, const std::string& group,
                                                                  const std::vector<FormAction>& actions, const std::string& bp,
                                                                  const std::vector<FormLink>& existing,
                                                                  const std::vector<FormLink>& todos,
                                                                  const std::vector<QuotaMovement>& movements);
    // The movement a choice makes for the result code; nothing without a quota record.
    static void tratarCupos(const FormOffer& choice, const std::vector<FormAction>& actions, const std::string& code,
                            std::vector<QuotaMovement>& movements);
};
