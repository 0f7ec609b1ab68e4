// The delegate's texts built from parts: the report of an uncaught error and the message of a refused front
// change.
#include "app/startup/StartupTexts.h"
#include "app/startup/TERVALON_RODEDEAppDelegate.h"
#include "app/sync/CallBackNotifications.h"

#include <gtest/gtest.h>

namespace {

// The report is all or nothing: one full call fixes the exact text, then five calls each leave out
// one part and must give the fixed text kSinTraza, with no half-filled report.
TEST(AppDelegateReport, AllPartsOrNoTrace) {
    const QString full =
        TERVALON_RODEDEAppDelegate::uncaughtErrorReport(QStringLiteral("boom"), QStringLiteral("REP01"), QStringLiteral("12"),
                                                        QStringLiteral("x86_64"), QStringLiteral("5.3"), QStringLiteral("frame"));
    // The separators are part of the expected text. Parts are divided by a space, a line break and
    // a space, and only the version has a space after its colon.
    EXPECT_EQ(full, QStringLiteral("Excepcion: boom \n USER:REP01 \n OS:12 \n HW:x86_64 \n Version SUP: 5.3 \n frame"));
    // Any missing part and the trace cannot be told.
    for (int missing = 0; missing < 5; ++missing) {
        // The list holds five of the six arguments. The version is passed as a constant below, so
        // parts[4] is the trace and an empty version is not among the cases.
        QStringList parts{QStringLiteral("boom"), QStringLiteral("REP01"), QStringLiteral("12"), QStringLiteral("x86_64"),
                          QStringLiteral("frame")};
        parts[missing].clear();
        EXPECT_EQ(TERVALON_RODEDEAppDelegate::uncaughtErrorReport(parts[0], parts[1], parts[2], parts[3], QStringLiteral("5.3"),
                                                                  parts[4]),
                  StartupTexts::kSinTraza)
            << missing;
    }
}

TEST(AppDelegateReport, RefusedFrontChangeMessage) {
    // This lookup knows one point of sale, P1. For any other key it gives nullopt, which is how
    // the P2 case reaches the general text although its error is present.
    const auto names = [](const QString& key) -> std::optional<QString> {
        if (key == QLatin1String("P1")) return QStringLiteral("Bar Uno");
        return std::nullopt;
    };
    struct Case {
        QVariantMap info;
        QString expected;
    };
    const std::vector<Case> cases{
        {{{CallBackNotifications::kMessage, QStringLiteral("texto del servidor")}}, QStringLiteral("texto del servidor")},
        {{{CallBackNotifications::kPdvHead, QStringLiteral("P1")}, {CallBackNotifications::kError, QStringLiteral("bloqueado")}},
         QStringLiteral("Se ha producido un error al realizar el cambio de Frente del PdV 'Bar Uno'. \n Descripción del "
                        "error: 'bloqueado'")},
        {{{CallBackNotifications::kPdvHead, QStringLiteral("P2")}, {CallBackNotifications::kError, QStringLiteral("bloqueado")}},
         StartupTexts::kCambioFrenteError},
        {{}, StartupTexts::kCambioFrenteError},
    };
    for (const Case& c : cases) EXPECT_EQ(TERVALON_RODEDEAppDelegate::cambioFrenteFailureMessage(c.info, names), c.expected);
}

}  // namespace
