#pragma once
// rep01's main and marketing databases, new in a settings test's folder; let go so that a child process can work
// on the same files (and be killed part-way), then taken up again as the application does when it starts.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/AppTestSupport.h"
#include "foundation/Dispatch.h"
#include "support/PackageDb.h"

#include <gtest/gtest.h>

namespace apptest {

class ReopenedDeviceTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path() / "db");
        cmkt = testsupport::OpenDb::fresh<SUP_CMKTCMKTDB>(dir_.path() / "db");
    }
    void TearDown() override {
        foundation::waitForBackgroundThreads(std::chrono::seconds(5));
        cmkt.close();
        mirvo.close();
        SettingsTest::TearDown();
    }
    void releaseDevice() {
        cmkt.close();
        mirvo.close();
        releaseDefaults();
    }
    void reopenDevice() {
        reopenDefaults();
        mirvo.db = SUP_MIRVOMIRVODB::newInstance(dir_.path() / "db");
        cmkt.db = SUP_CMKTCMKTDB::newInstance(dir_.path() / "db");
        for (testsupport::OpenDb* o : {&mirvo, &cmkt}) {
            o->db->createDatabase();
            o->scope = std::make_unique<mobile::DatabaseScope>(o->db);
        }
    }

    testsupport::OpenDb mirvo, cmkt;
};

}  // namespace apptest
