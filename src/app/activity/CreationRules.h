#pragma once
// The activity-creation form's rules as pure functions: which types each edition and partner gets, the
// partner kind and the rows of a type, the checks before writing, the description, the sizes, the partner
// search.
#include "mobile/values/DateTime.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the creation form does with one activity type: the partner it concerns, the rows that follow the
// partner, where the partner candidates come from, whether it is created with no partner, and whether its
// description is the partner's name alone.
struct ActivityTypeRule {
    enum class Fields { None, DateObjectives, DateDescriptionObjectives, DescriptionDate, Establishment };
    // Where the partner candidates come from: the user's beer-front points of sale, the "FA" heads, the potential
    // ones, every head (distributor types), or nowhere.
    enum class Candidates { None, BeerFront, FrontFA, Potential, EveryHead };
    const char* code;
    int kind;  // 0 point of sale, 1 distributor, -1 none
    Fields fields;
    Candidates candidates;
    bool noPartner;
    bool nameOnly;
};

// The value-list family a configuration's types come from: the JOQ edition's "ZS%" types, the QELT edition's
// "ZP%" ones, and the QELT area managers' list ("ZA%" with ZP60, ZP70 and ZP80).
enum class TypeSource { ZS, ZP, GA };

// What the required-fields check reads of the form.
struct CreationFields {
    std::optional<std::string> type;  // the chosen type's code; none with an empty type list
    bool partnerHeld = false;
    std::optional<mobile::DateTime> planned;
    QString address;
    QString postCode;
};

class CreationRules {
public:
    CreationRules() = delete;

    static constexpr int kWidth = 320;
    static constexpr int kChoosingHeight = 650;
    static constexpr int kRowHeight = 40;
    static inline const std::string kPointOfSaleRole = "ZCRPDV";
    static inline const std::string kDistributorRole = "ZMVDIS";
    static inline const std::string kManualCreation = "ZP2";

    // Every type the form knows; a code not in it has no partner, no rows and is never created.
    static std::span<const ActivityTypeRule> typeRules();

    // 0 point of sale, 1 distributor, -1 none.
    static int necesitaInterlocutor(const std::string& code);
    static QString obtenerTipoInterlocutor(const std::string& code);
    static QStringList camposOtrosDatos(const std::string& code);

    // The family a configuration plans from, in the agenda and for a partner alike: every manager type of an
    // edition has a list of its own types, a manager type the edition names no list for the edition's.
    static TypeSource typeSource(std::string_view edition, std::string_view manager);
    // Whether a code is of the family (what the family's finder selects).
    static bool inFamily(TypeSource source, const std::string& code);
    // Agenda mode: whether a code of the family is offered; the "ZG%" types follow.
    static bool offeredInAgenda(TypeSource source, const std::string& code);
    // Partner mode: whether a code of the family fits the partner. The visit a front or an indirect point of sale
    // asks for is the family's own ("ZS10", "ZP10", "ZA10"), never one the configuration's list cannot hold.
    static bool offeredForPartner(TypeSource source, bool indirect, int kind, const std::optional<std::string>& front,
                                  const std::string& code);

    static ActivityTypeRule::Candidates candidateSource(const std::string& code);

    static bool comprobarCampos(const CreationFields& fields);
    static bool comprobarFinSemana(const mobile::DateTime& planned);
    // What an empty partner list says (kind 0 points of sale, 1 distributors): that the user has none for the type,
    // or that none of the user's matches what was typed.
    static QString avisoSinInterlocutores(int kind, bool anyCandidate, const QString& typed);
    // The start a new visit takes until the user picks one: the first step of the picker's five minutes after
    // `now`, so that the visit is not already past when it is made.
    static mobile::DateTime siguienteHueco(const mobile::DateTime& now);
    static bool needsNoPartner(const std::string& code);
    // ACTVT_DESC: the type's text, the name alone for some types, else "<type> en <name>".
    static std::string descripcion(const std::string& code, const std::string& typeText, const std::optional<std::string>& name);
    // 40 per row (type, partner, other data) plus 50.
    static int calcularTamanyoVista(const std::string& code);
    static int alturaTipos(std::size_t types) { return kRowHeight * static_cast<int>(types) + 100; }
    // Digits only; deleting (an empty replacement) is always accepted.
    static bool aceptaCodigoPostal(const QString& replacement);
    // The partner search: a name matches when it contains the text, case and accents ignored, as in the
    // point-of-sale list. The folded form of a name is computed once per candidate.
    static QString folded(const QString& name);
    static bool matches(const QString& foldedName, const QString& foldedText);
};
