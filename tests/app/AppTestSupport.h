#pragma once
// Helpers shared by the application tests: a private data folder and user defaults per test, a bundle of
// known specifiers, and a capture of log lines.
#include "app/settings/ZSettingController.h"
#include "foundation/UserDefaults.h"
#include "mobile/core/Paths.h"
#include "mobile/log/Logger.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <mutex>
#include <ostream>
#include <string>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace apptest {

inline QVariantMap specifier(const QString& key, const QVariant& fallback = {}) {
    QVariantMap map{{QStringLiteral("Type"), QStringLiteral("TextField")}, {QStringLiteral("Key"), key}};
    if (fallback.isValid()) map.insert(QStringLiteral("DefaultValue"), fallback);
    return map;
}

// The shape of the bundled list, with a default on a personal key too: it must never be taken.
inline QVariantList testSpecifiers() {
    return {QVariantMap{{QStringLiteral("Type"), QStringLiteral("Group")}},
            specifier(QStringLiteral("supservername"), QStringLiteral("default.example.net")),
            specifier(QStringLiteral("supserverport"), QStringLiteral("2480")),
            specifier(QStringLiteral("supfarmid"), QStringLiteral("MBFARM")),
            specifier(QStringLiteral("urlprefix"), QStringLiteral("/relay")),
            specifier(QStringLiteral("supusername"), QStringLiteral("bundle-user")),
            specifier(QStringLiteral("activationcode")),
            specifier(QStringLiteral("ldap_user")),
            specifier(QStringLiteral("ldap_pass")),
            specifier(QStringLiteral("syncTemp_user"))};
}

using testsupport::LogCapture;

// A fresh data folder, standard user defaults in it, and the test specifiers; all undone afterwards.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mobile::Paths::setDataFolder(dir_.path());
        defaults_ = foundation::UserDefaults::inFolder(folder());
        foundation::UserDefaults::setStandard(defaults_);
        ZSettingController::setSpecifierSource([this] { return specifiers_; });
    }
    void TearDown() override {
        ZSettingController::setSpecifierSource(nullptr);
        ZSettingController::setSyncProfileAccess(nullptr);
        ZSettingController::setPendingClosingReset(nullptr);
        foundation::UserDefaults::setStandard(nullptr);
        defaults_.reset();
    }

    QString folder() const { return QString::fromStdString(dir_.path().string()); }
    foundation::UserDefaults& defaults() { return *defaults_; }
    // Let go of the defaults so that a child process works on the same file, then read them again as a start does.
    void releaseDefaults() {
        ASSERT_TRUE(defaults_->synchronize());
        foundation::UserDefaults::setStandard(nullptr);
        defaults_.reset();
    }
    void reopenDefaults() {
        defaults_ = foundation::UserDefaults::inFolder(folder());
        foundation::UserDefaults::setStandard(defaults_);
    }
    void set(const QString& key, const QVariant& value) { ASSERT_TRUE(defaults_->setObject(value, key)); }
    QVariant stored(const QString& key) { return defaults_->storedObjectForKey(key); }

    testsupport::TempDir dir_;
    std::shared_ptr<foundation::UserDefaults> defaults_;
    QVariantList specifiers_ = testSpecifiers();
};

inline void drainEvents() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace apptest
