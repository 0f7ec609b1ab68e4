// The pure rules of Utils: front labels and colours, typologies, roles, the distributor key, alerts with an
// expiry, the basic-authentication header and the bottle parameters.
#include "app/AppTestSupport.h"
#include "app/common/RowOrder.h"
#include "app/common/Utils.h"
#include "app/common/ZColorSelector.h"

#include <array>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <QNetworkRequest>

namespace {

// Keeps a missing value apart from an empty one: nullptr becomes nullopt, while "" becomes a
// present, empty QString. The tables below rely on this, since some rules answer differently for
// the two.
std::optional<QString> opt(const char* text) { return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt; }

TEST(FrontLabels, KindLetterAndFrontCode) {
    struct Case {
        const char* code;
        const char* kind;
        const char* label;
    };
    const Case cases[] = {
        {"FA", "V", "VA"}, {"FC", "V", "VC"}, {"RF", "I", "IF"}, {"FC", "C", "CC"},  {"RC", "V", ""}, {"RP", "C", ""},
        {"RA", "I", ""},   {"FF", "V", ""},   {"", "V", ""},     {nullptr, "V", ""}, {"fa", "V", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::obtenerCodigoFrente(opt(c.code), opt(c.kind)), QString::fromUtf8(c.label))
            << (c.code ? c.code : "(null)") << " " << c.kind;
}

TEST(FrontLabels, ColoursByFront) {
    const QColor yellow = ZColorSelector::frontYellow(), darkGreen = ZColorSelector::frontDarkGreen(),
                 orange = ZColorSelector::frontOrange();
    struct Case {
        const char* front;
        QColor colour;
    };
    // The second letter decides between yellow (A) and dark green (F), whatever the first one is.
    // The other values, including an empty or missing front, fall back to orange.
    const Case cases[] = {{"RA", yellow}, {"FA", yellow}, {"RF", darkGreen}, {"FF", darkGreen},
                          {"FC", orange}, {"RC", orange}, {"", orange},      {nullptr, orange}};
    for (const auto& c : cases) {
        const QColor got = Utils::obtenerColorFrente(opt(c.front));
        EXPECT_EQ(got, c.colour) << (c.front ? c.front : "(null)");
        // QColor equality already covers alpha, but this line also pins the shared colours
        // themselves as fully opaque.
        EXPECT_EQ(got.alpha(), 255);
    }
}

TEST(FrontLabels, ColourLinesNameTheFront) {
    // The capture has to exist before the calls, because their colours are discarded and the log
    // lines are the result under test.
    apptest::LogCapture log;
    Utils::obtenerColorFrente(QStringLiteral("FA"));
    Utils::obtenerColorFrente(QStringLiteral("FF"));
    // A missing front still writes a line, with "(null)" in place of the code.
    Utils::obtenerColorFrente(std::nullopt);
    EXPECT_TRUE(log.contains("AMARILLO FRENTE FA"));
    EXPECT_TRUE(log.contains("VERDE OSCURO FRENTE FF"));
    EXPECT_TRUE(log.contains("NARANJA FRENTE (null)"));
}

TEST(FrontKinds, IndexToLetter) {
    EXPECT_EQ(Utils::letraTipoFrente(0), "V");
    EXPECT_EQ(Utils::letraTipoFrente(1), "C");
    EXPECT_EQ(Utils::letraTipoFrente(2), "I");
    // Values outside 0 and 1 are not rejected: 2, 7 and -1 all end in the same fallback letter, I.
    EXPECT_EQ(Utils::letraTipoFrente(7), "I");
    EXPECT_EQ(Utils::letraTipoFrente(-1), "I");
}

TEST(Typology, CodesAndTheirLines) {
    struct Case {
        const char* code;
        int typology;
        // nullptr means that the code must write no typology line at all.
        const char* line;
    };
    // The code is matched as exact text, neither trimmed nor read as a number. So "1" and " 01"
    // miss "01" and land in typology 4, together with empty and missing codes.
    const Case cases[] = {
        {"01", 1, "TIPOLOGIA: CLIENTE_JOQ"},
        {"02", 2, "TIPOLOGIA: CLIENTE_JOQ_NC"},
        {"03", 3, "TIPOLOGIA: CLIENTE_JOQ_INDIRECTO"},
        {"1", 4, nullptr},
        {"04", 4, nullptr},
        {"", 4, nullptr},
        {nullptr, 4, nullptr},
        {" 01", 4, nullptr},
    };
    for (const auto& c : cases) {
        // A new capture for each row keeps the line of an earlier code from satisfying, or
        // spoiling, the check of a later one.
        apptest::LogCapture log;
        EXPECT_EQ(Utils::tipologiaDeCodigo(opt(c.code)), c.typology) << (c.code ? c.code : "(null)");
        if (c.line)
            EXPECT_TRUE(log.contains(c.line));
        else
            EXPECT_FALSE(log.contains("TIPOLOGIA"));
    }
}

TEST(Roles, RelationTypesToRoleNumbers) {
    struct Case {
        const char* reltyp;
        // Role 0 is a real role, so an unknown relation has to be nullopt and must not be folded
        // into 0.
        std::optional<int> role;
    };
    // Matching is exact and case-sensitive: "zpdvje" gets no role although "ZPDVJE" gets 0, and
    // the numbering stops at ZPDVE2.
    const Case cases[] = {
        {"ZPDVJE", 0},      {"ZPDVE1", 1},          {"ZPDVE2", 2}, {"ZPDVE3", std::nullopt}, {"zpdvje", std::nullopt},
        {"", std::nullopt}, {nullptr, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(Utils::rolDeRelacion(opt(c.reltyp)), c.role) << (c.reltyp ? c.reltyp : "(null)");
}

TEST(DistributorKey, ClientCodeReadAsWholeNumber) {
    struct Case {
        const char* distributor;
        const char* code;
        const char* key;
    };
    // The code is read like strtoll: leading blanks and zeros vanish, a sign is kept, and reading
    // stops at the first non-digit, so "12AB" gives 12 and "AB12" gives 0. A number too large for
    // 64 bits is clamped to the largest signed value. An empty code still yields "D01:0", while a
    // missing one yields an empty key without even the distributor.
    const Case cases[] = {
        {"D01", "042", "D01:42"},
        {"D01", "0000000123", "D01:123"},
        {"D01", "  77", "D01:77"},
        {"D01", "-05", "D01:-5"},
        {"D01", "12AB", "D01:12"},
        {"D01", "AB12", "D01:0"},
        {"D01", "", "D01:0"},
        {"D01", nullptr, ""},
        {"D01", "99999999999999999999", "D01:9223372036854775807"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::parserDistribuidorCodigoCliente(QString::fromUtf8(c.distributor), opt(c.code)), QString::fromUtf8(c.key))
            << (c.code ? c.code : "(null)");
}

TEST(Alerts, ExpiryOnlyForZT22WithZ81OrZ82) {
    struct Case {
        const char* type;
        const char* category;
        bool expiry;
    };
    // Both parts must match exactly. ZT22 with Z83 fails on the category, ZT21 with Z81 on the
    // type, and a missing value on either side counts as no match.
    const Case cases[] = {{"ZT22", "Z81", true},    {"ZT22", "Z82", true},  {"ZT22", "Z83", false},  {"ZT22", "", false},
                          {"ZT22", nullptr, false}, {"ZT21", "Z81", false}, {nullptr, "Z82", false}, {"zt22", "Z81", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Utils::esAlertaConVencimiento(opt(c.type), opt(c.category)), c.expiry)
            << (c.type ? c.type : "(null)") << "/" << (c.category ? c.category : "(null)");
}

TEST(BasicAuthentication, HeaderIsBase64OfUtf8Credentials) {
    struct Case {
        const char* user;
        const char* pass;
        const char* header;
    };
    // The encoded text is user, colon, password. Accented letters go in as UTF-8, so the é of José
    // contributes the two bytes C3 A9; a colon inside the password is passed through unescaped,
    // and two empty strings leave ":" alone, which encodes to Og==.
    const Case cases[] = {
        {"user", "pass", "Basic dXNlcjpwYXNz"},
        {"", "", "Basic Og=="},
        {"José", "contraseña", "Basic Sm9zw6k6Y29udHJhc2XDsWE="},
        {"USR1", "p:w", "Basic VVNSMTpwOnc="},
    };
    for (const auto& c : cases) {
        QNetworkRequest request(QUrl(QStringLiteral("https://example.invalid/sso/1/loginredirect")));
        // An older header is planted first, so that the two checks below show it being replaced
        // and not joined by a second one.
        request.setRawHeader("Authorization", "Bearer old");
        Utils::setHTTPBasicAuth(request, QString::fromUtf8(c.user), QString::fromUtf8(c.pass));
        EXPECT_EQ(request.rawHeader("Authorization"), QByteArray(c.header)) << c.user;
        EXPECT_EQ(request.rawHeaderList().count("Authorization"), 1);
    }
}

// Supplies the settings that the one-argument setHTTPBasicAuth reads the user and password from.
class DirectoryCredentials : public apptest::SettingsTest {};

TEST_F(DirectoryCredentials, HeaderTakesTheUpperCasedDirectoryUser) {
    set(QStringLiteral("ldap_user"), QStringLiteral("josé"));
    set(QStringLiteral("ldap_pass"), QStringLiteral("secreto"));
    apptest::LogCapture log;
    QNetworkRequest request;
    Utils::setHTTPBasicAuth(request);
    // Decodes to "JOSÉ:secreto": upper-casing reaches the accented letter (C3 A9 becomes C3 89),
    // and the password keeps its case.
    EXPECT_EQ(request.rawHeader("Authorization"), QByteArray("Basic Sk9Tw4k6c2VjcmV0bw=="));
    // The plain password must not show up in the log while the header is built.
    EXPECT_FALSE(log.contains("secreto"));
}

// Depends on starting without stored credentials, so nothing may carry over from the test above.
// Missing settings act as empty strings and do not suppress the header.
TEST_F(DirectoryCredentials, UnsetCredentialsGiveTheColonAlone) {
    QNetworkRequest request;
    Utils::setHTTPBasicAuth(request);
    EXPECT_EQ(request.rawHeader("Authorization"), QByteArray("Basic Og=="));
}

class StoredBottleParameters : public apptest::SettingsTest {
protected:
    // The typed map parameter is what lets the tests pass plain braced lists.
    void store(const QString& key, const QVariantMap& map) { set(key, map); }
};

TEST_F(StoredBottleParameters, NothingStoredYet) {
    EXPECT_FALSE(Utils::paramBotella_EsDesarrolloBotella(QStringLiteral("B1")));
    EXPECT_FALSE(Utils::paramBotella_EsQuorvento(QStringLiteral("B1")));
    EXPECT_FALSE(Utils::paramBotella_EsFacturadoPorQelt(QStringLiteral("B1")));
    EXPECT_TRUE(Utils::paramBotella_obtenerTodosDesarrolloBotella().isEmpty());
    // In Qt a null and an empty QString compare equal, so this accepts either.
    EXPECT_EQ(Utils::paramBotella_obtenerSingleDesarrolloBotella(), QString());
    EXPECT_EQ(Utils::getParamBotella(QStringLiteral("B1"), true), std::nullopt);
}

TEST_F(StoredBottleParameters, EntriesCompareWholeTextWithCase) {
    // Only the exact text "BO" marks a bottle here; "bo" and "BOX" do not, which leaves B1 and B4.
    store(Utils::kBotellaDesarrollo, {{"B1", "BO"}, {"B2", "bo"}, {"B3", "BOX"}, {"B4", "BO"}});
    store(Utils::kBotellaQuorvento, {{"B1", "QV"}, {"B2", "qv"}});
    store(Utils::kBotellaFacturaQelt, {{"B1", "X"}, {"B2", "x"}});
    store(Utils::kBotellaDescCorta, {{"B1", "Corta"}});
    store(Utils::kBotellaDescLarga, {{"B1", "Descripción larga"}});

    struct Case {
        const char* code;
        bool desarrollo, quorvento, factura;
    };
    // B4 appears in the first map alone, showing that each flag is looked up in its own map. B9 is
    // in none of them, and an empty code is simply not found.
    const Case cases[] = {{"B1", true, true, true},   {"B2", false, false, false}, {"B3", false, false, false},
                          {"B4", true, false, false}, {"B9", false, false, false}, {"", false, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::paramBotella_EsDesarrolloBotella(opt(c.code)), c.desarrollo) << c.code;
        EXPECT_EQ(Utils::paramBotella_EsQuorvento(opt(c.code)), c.quorvento) << c.code;
        EXPECT_EQ(Utils::paramBotella_EsFacturadoPorQelt(opt(c.code)), c.factura) << c.code;
    }
    const QStringList all = Utils::paramBotella_obtenerTodosDesarrolloBotella();
    // Compared as sets because the order of the list is not part of the rule; for the same reason
    // the single lookup may return either code.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()), (QSet<QString>{"B1", "B4"}));
    EXPECT_TRUE(all.contains(Utils::paramBotella_obtenerSingleDesarrolloBotella()));

    EXPECT_EQ(Utils::getParamBotella(QStringLiteral("B1"), false), QStringLiteral("Corta"));
    EXPECT_EQ(Utils::getParamBotella(QStringLiteral("B1"), true), QStringLiteral("Descripción larga"));
    // B4 is a known bottle without a description, which gives nullopt and not an empty text.
    EXPECT_EQ(Utils::getParamBotella(QStringLiteral("B4"), true), std::nullopt);
    EXPECT_EQ(Utils::getParamBotella(QString(), true), std::nullopt);
    EXPECT_EQ(Utils::getParamBotella(std::nullopt, false), std::nullopt);
}

}  // namespace

// Rows by name: the place of a name in its order, and the name at a place, none past either end.
TEST(RowOrder, NamesAndPlacesOfAnOrder) {
    // Absent is left out of the order below, to exercise the lookup of a name that has no row.
    enum class Name { A, B, C, Absent };
    // The order differs from the declaration on purpose of the checks: C has enum value 2 but
    // place 0, so mixing up value and place would show.
    constexpr std::array order{Name::C, Name::A, Name::B};
    // These two fail at compile time, which also requires count and indexOf to stay usable in
    // constant expressions.
    static_assert(rows::count(order) == 3);
    static_assert(rows::indexOf(order, Name::B) == 2);
    const struct {
        int index;
        std::optional<Name> name;
    } cases[] = {{-1, std::nullopt}, {0, Name::C}, {1, Name::A}, {2, Name::B}, {3, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(rows::at(order, c.index), c.name) << c.index;
        // The way back exists only for real places; -1 and 3 have no name to look up.
        if (c.name) {
            EXPECT_EQ(rows::indexOf(order, *c.name), c.index);
        }
    }
    EXPECT_EQ(rows::indexOf(order, Name::Absent), -1);
    // A list read at run time answers alike.
    const std::vector<Name> shown{Name::A};
    EXPECT_EQ(rows::at(shown, 0), Name::A);
    EXPECT_EQ(rows::at(shown, 1), std::nullopt);
}
