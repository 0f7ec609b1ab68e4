#pragma once
// A fresh MIRVO database per test with helpers to deliver activity-type rows as the back end does.
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class ActvtTypeTest : public ::testing::Test {
protected:
    void SetUp() override { open = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path()); }
    void TearDown() override { open.close(); }

    // Delivers the rows in the given order, with consecutive surrogate keys.
    void deliverTypes(const std::vector<std::pair<std::string, std::string>>& rows, std::int64_t firstKey = 500) {
        for (const auto& [code, text] : rows)
            testsupport::deliverRow<SUP_MIRVOACTVT_TYPE_CUST>(open.db, firstKey++, [&](SUP_MIRVOACTVT_TYPE_CUST& t) {
                t.setACTVT_TYPE(code);
                t.setACTVT_TY_DESC(text);
            });
    }

    static std::vector<std::string> codes(const mobile::ObjectList<SUP_MIRVOACTVT_TYPE_CUST>& list) {
        std::vector<std::string> out;
        for (const auto& t : list) out.push_back(t->ACTVT_TYPE());
        return out;
    }

    testsupport::TempDir tmp;
    testsupport::OpenDb open;
};
