#pragma once
// A fresh MIRVO database per test and rows of the sales warehouse delivered as the back end sends them.
#include "SUP_MIRVOMIRVODB.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

class SalesTest : public ::testing::Test {
protected:
    void SetUp() override { open = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path()); }
    void TearDown() override { open.close(); }

    // A row with the given texts (by attribute name); the surrogate keys count up in delivery order.
    template <class T>
    std::shared_ptr<T> deliver(const std::map<std::string, std::optional<std::string>>& texts) {
        return testsupport::deliverRow<T>(open.db, nextKey++, [&](T& row) {
            for (const auto& [name, value] : texts) {
                const auto* a = T::metaData().attribute(name);
                ASSERT_NE(a, nullptr) << name;
                row.setAttributeValue(a->id(), value ? mobile::Value(*value) : mobile::Value());
            }
        });
    }

    testsupport::TempDir tmp;
    testsupport::OpenDb open;
    std::int64_t nextKey = 100;
};
