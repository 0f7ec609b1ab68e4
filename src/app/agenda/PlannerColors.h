#pragma once
// Block colours by activity type (paler on closed blocks) and the day marks of accompaniment visits.
#include "app/agenda/PlannerActivity.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

struct BlockColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    double alpha = 1;
    bool operator==(const BlockColor&) const = default;
};

class PlannerColors {
public:
    PlannerColors() = delete;

    // kind 0 an open block, anything else a closed one; `frontFA`: the point of sale is on the "FA" front.
    // An unknown type is black at full opacity.
    static BlockColor obtenerColorParaActividad(const std::string& type, int kind, bool frontFA);
    // Whether the activity marks its day: a planned or finished accompaniment.
    static bool necesitaAcompa(const PlannerActivity& a);
    // The Monday-to-Friday slot (0 to 4) the mark goes to; a weekend day or a missing date has none.
    static std::optional<int> acompaSlot(const PlannerActivity& a);
    // The mark's text in an edition and manager type; empty where the edition names no accompaniment.
    static QString acompaText(std::string_view appType, std::string_view appGes);
};
