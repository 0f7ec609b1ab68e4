// A behaviour only ORDER has: declared by its model, defined here.
#include "SUP_TSTORDER.h"

std::string SUP_TSTORDER::summary() const {
    return ORDER_KEY() + " " + CUSTOMER().value_or("-") + " " + (AMOUNT() ? AMOUNT()->toString() : std::string("-"));
}
