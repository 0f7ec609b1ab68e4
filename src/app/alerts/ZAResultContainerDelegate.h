#pragma once
// What the result picker tells the alert detail: a result was picked or taken back.
#include "SUP_MIRVOALERT_RESULT_CUST.h"
#include "kit/controller/WeakAnchor.h"

#include <memory>
#include <optional>
#include <string>

class ZAResultContainerDelegate : public kit::WeakAnchor {
public:
    virtual void insertResult(const std::shared_ptr<SUP_MIRVOALERT_RESULT_CUST>& row) = 0;
    virtual void deleteResult(const std::shared_ptr<SUP_MIRVOALERT_RESULT_CUST>& row) = 0;
    virtual std::optional<std::string> obtenerTipoAlerta() = 0;
};
