// The commercial-condition rules as tables: Spanish numbers, the in-policy test in both forms, which list a line
// belongs to, what removing a line does by its type, dates, status and pending state, which threshold applies, what
// the editor's fields accept, and the editions in which the commercial terms exist.
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "app/commterms/CTEdicion.h"
#include "app/commterms/CTListModel.h"
#include "app/commterms/CTLookup.h"
#include "app/commterms/CommTermsRules.h"
#include "app/pdvdetail/PVMenuRules.h"
#include "foundation/Dates.h"
#include "mobile/core/VirtualClock.h"

#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using R = CommTermsRules;
using mobile::Decimal;

std::optional<Decimal> dec(const char* text) {
    if (!text) return std::nullopt;
    return Decimal::fromText(text);
}

TEST(CommTermsRules, SpanishNumbersAreReadExactlyAndMalformedOnesRefused) {
    struct Case {
        const char* text;
        const char* value;  // nullptr: refused
    };
    const Case cases[] = {
        {"1.234,5", "1234.5"}, {"10", "10"},        {"10,01", "10.01"}, {"-5", "-5"}, {"1.000", "1000"}, {"12.5", nullptr},
        {"1,2,3", nullptr},    {"1.23,4", nullptr}, {"12a", nullptr},   {"%", "0"},   {"", "0"},         {"-", "0"},
        {"0,5", "0.5"},
    };
    for (const auto& c : cases) {
        const auto got = R::numero(QString::fromUtf8(c.text));
        if (!c.value) {
            EXPECT_FALSE(got) << c.text;
        } else {
            ASSERT_TRUE(got) << c.text;
            EXPECT_EQ(*got, Decimal::fromText(c.value)) << c.text;
        }
    }
}

TEST(CommTermsRules, PolicyTestComparesTheSizeOfTheDiscountWithTheThreshold) {
    struct Case {
        const char* discount;
        const char* threshold;
        bool out;
    };
    const Case cases[] = {
        {"10", "10", false},    {"10.01", "10", true}, {"-5", "2", true},     {"3", nullptr, true}, {nullptr, nullptr, false},
        {"0.5", nullptr, true}, {"-12.5", "10", true}, {nullptr, "0", false}, {"-3", "3", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::fueraDePolitica(dec(c.discount), dec(c.threshold)), c.out)
            << (c.discount ? c.discount : "-") << " / " << (c.threshold ? c.threshold : "-");
        EXPECT_EQ(R::estado(dec(c.discount), dec(c.threshold)), c.out ? R::kFuera : R::kDentro);
    }
    // The entry form reads the field as typed: a pasted −5 against 2 is out, as it will be once stored.
    struct Entry {
        const char* text;
        const char* threshold;
        std::optional<QString> state;
    };
    const Entry entries[] = {
        {"10", "10", R::kDentro}, {"10,01", "10", R::kFuera},   {"-5", "2", R::kFuera}, {"1.000", "999", R::kFuera},
        {"", "10", std::nullopt}, {"12.5", "20", std::nullopt}, {"%", "0", R::kDentro}, {"1", nullptr, R::kFuera},
    };
    for (const auto& e : entries) EXPECT_EQ(R::estadoEntrada(QString::fromUtf8(e.text), dec(e.threshold)), e.state) << e.text;
    // A stored −3 shows its size.
    EXPECT_EQ(R::formato(Decimal::fromText("3"), 2), QStringLiteral("3,00"));
    EXPECT_EQ(R::formato(Decimal::fromText("1234.5"), 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(R::descuentoPorDefecto(Decimal::fromText("12.4")), QStringLiteral("12,4"));
    EXPECT_EQ(R::descuentoPorDefecto(Decimal::fromText("1500")), QStringLiteral("1.500"));
}

// A condition out of policy says what it is judged against: the threshold it exceeds, or that none applies; a stored
// line's threshold carries its unit, and a line without one reads "No definido".
TEST(CommTermsRules, TheStateNamesTheThresholdAnOutOfPolicyLineExceeds) {
    const struct {
        QString estado;
        std::optional<QString> umbral;
        QString shown;
    } states[] = {
        {R::kFuera, QStringLiteral("10,00 %"), QStringLiteral("Fuera de política (supera 10,00 %)")},
        {R::kFuera, std::nullopt, QStringLiteral("Fuera de política (sin umbral definido)")},
        {R::kDentro, QStringLiteral("10,00 %"), QStringLiteral("Dentro de política")},
        {R::kDentro, std::nullopt, QStringLiteral("Dentro de política")},
        {QString(), std::nullopt, QString()},
    };
    for (const auto& c : states) EXPECT_EQ(R::estadoConMotivo(c.estado, c.umbral), c.shown) << c.shown.toStdString();
    const struct {
        const char* umbral;
        std::optional<std::string> unidad;
        QString shown;
    } lines[] = {
        {"10", std::string("%"), QStringLiteral("10,00 %")},
        {"0.25", std::string("L"), QStringLiteral("0,25 €/L")},
        {"1234.5", std::nullopt, QStringLiteral("1.234,50 %")},
        {nullptr, std::string("%"), QStringLiteral("No definido")},
    };
    for (const auto& c : lines) EXPECT_EQ(R::umbralDeLinea(dec(c.umbral), c.unidad), c.shown) << c.shown.toStdString();
}

TEST(CommTermsRules, ALineIsActiveUntilItsEndAndWhileItWaitsForApproval) {
    const QDate hoy(2026, 12, 17);
    struct Case {
        std::optional<QDate> fin;
        std::optional<std::string> status;
        R::Lista lista;
    };
    const Case cases[] = {
        {hoy.addDays(-1), std::string("A"), R::Lista::Historicas},
        {hoy.addDays(1), std::string("A"), R::Lista::Activas},
        {hoy, std::string(""), R::Lista::Activas},
        {hoy.addDays(-30), std::string("F"), R::Lista::Activas},
        {std::nullopt, std::string("F"), R::Lista::Activas},
        {std::nullopt, std::nullopt, R::Lista::Activas},
        {std::nullopt, std::string(""), R::Lista::Activas},
        {hoy.addDays(-1), std::nullopt, R::Lista::Historicas},
        {hoy, std::nullopt, R::Lista::Activas},
    };
    for (const auto& c : cases) EXPECT_EQ(R::lista(c.fin, c.status, hoy), c.lista);
    EXPECT_EQ(R::estadoLinea(std::string("F")), R::kPdteAprobacion);
    EXPECT_EQ(R::estadoLinea(std::string("")), R::kActivo);
    EXPECT_EQ(R::estadoResumen(std::string("F")), R::kPendienteAprobacion);
    EXPECT_EQ(R::estadoResumen(std::nullopt), R::kActivo);
}

// "Today" is the representative's local day at both edges of it, in winter and in summer time: a line that ended
// yesterday leaves the active list at local midnight, and a line that starts today is deleted, not ended.
TEST(CommTermsRules, TodayIsTheLocalDay) {
    struct Edge {
        const char* name;
        QDateTime now;  // UTC
        QDate hoy;      // local
    };
    const auto utc = [](int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(2026, mo, d), QTime(h, mi, s), QTimeZone::utc());
    };
    const Edge edges[] = {
        {"winter 23:59:59", utc(1, 15, 22, 59, 59), QDate(2026, 1, 15)},
        {"winter 00:00", utc(1, 15, 23, 0, 0), QDate(2026, 1, 16)},
        {"winter 00:59", utc(1, 15, 23, 59, 0), QDate(2026, 1, 16)},
        {"summer 23:59:59", utc(7, 15, 21, 59, 59), QDate(2026, 7, 15)},
        {"summer 00:00", utc(7, 15, 22, 0, 0), QDate(2026, 7, 16)},
        {"summer 01:59", utc(7, 15, 23, 59, 0), QDate(2026, 7, 16)},
    };
    const auto previous = mobile::Clock::currentShared();
    for (const auto& e : edges) {
        SCOPED_TRACE(e.name);
        mobile::Clock::setCurrent(std::make_shared<mobile::VirtualClock>(foundation::toSystemTime(e.now)));
        const QDate hoy = CTLookup::hoy();
        EXPECT_EQ(hoy, e.hoy);
        EXPECT_EQ(R::lista(e.hoy.addDays(-1), std::string("A"), hoy), R::Lista::Historicas);
        EXPECT_EQ(R::lista(e.hoy, std::string("A"), hoy), R::Lista::Activas);
        EXPECT_EQ(R::baja(QStringLiteral("01"), e.hoy, std::string("A"), hoy), R::Baja::Borrar);
        EXPECT_EQ(R::baja(QStringLiteral("01"), e.hoy.addDays(-1), std::string("A"), hoy), R::Baja::Finalizar);
    }
    mobile::Clock::setCurrent(previous);
}

// The screens' two lists over stored conditions: an open-ended condition is active, one without status follows its
// dates, one awaiting approval stays active.
TEST(CommTermsRules, TheListsTakeEveryStoredConditionOfThePointOfSale) {
    testsupport::TempDir tmp;
    auto mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path());
    const QDate hoy(2026, 12, 17);
    const auto cond = [&](std::int64_t k, const char* pdv, std::optional<QDate> fin, std::optional<std::string> status) {
        testsupport::deliverRow<SUP_MIRVOPDV_COMM_COND>(mirvo.db, k, [&](SUP_MIRVOPDV_COMM_COND& c) {
            c.setPDV_KEY(pdv);
            c.setPRODUCT_ID(std::to_string(k));
            c.setDISCOUNT_TYPE("01");
            c.setDATE_INI(CTLookup::mdate(hoy.addDays(-60)));
            if (fin) c.setDATE_FIN(CTLookup::mdate(*fin));
            c.setSTATUS(status);
        });
    };
    cond(1, "P1", std::nullopt, std::string(""));      // open-ended
    cond(2, "P1", hoy.addDays(-3), std::nullopt);      // ended, no status
    cond(3, "P1", hoy.addDays(3), std::nullopt);       // running, no status
    cond(4, "P1", hoy.addDays(-3), std::string("F"));  // awaiting approval
    cond(5, "P1", hoy.addDays(-1), std::string(""));   // ended
    cond(6, "P2", std::nullopt, std::nullopt);         // another point of sale
    const auto products = [&](R::Lista lista) {
        std::vector<std::string> out;
        for (const CTFila& c : CTListModel::leer(QStringLiteral("P1"), lista, hoy).lineas) {
            out.push_back(c.linea.productId);
            // The row finds its stored line again: ending or deleting it goes by that key.
            const auto stored = SUP_MIRVOPDV_COMM_COND::find(c.clave);
            EXPECT_TRUE(stored && stored->PRODUCT_ID() == c.linea.productId) << c.linea.productId;
        }
        return out;
    };
    EXPECT_EQ(products(R::Lista::Activas), (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_EQ(products(R::Lista::Historicas), (std::vector<std::string>{"2", "5"}));
    mirvo.close();
}

TEST(CommTermsRules, RemovingALineDeletesOrEndsIt) {
    const QDate hoy(2026, 12, 17);
    using B = R::Baja;
    struct Case {
        const char* tipo;
        QDate inicio;
        const char* status;
        B baja;
    };
    const Case cases[] = {
        {"07", hoy.addMonths(-1), "A", B::Borrar},
        {"08", hoy.addDays(-3), "", B::Borrar},
        {"01", hoy, "A", B::Borrar},
        {"01", hoy.addDays(-1), "A", B::Finalizar},
        {"01", hoy.addMonths(1), "A", B::Borrar},  // not started yet: its end would
                                                   // fall before its start
        {"02", hoy.addYears(-1), "F", B::Borrar},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::baja(QString::fromLatin1(c.tipo), c.inicio, std::string(c.status), hoy), c.baja) << c.tipo;

    using T = R::Tratamiento;
    EXPECT_EQ(R::tratamiento(true, u'C'), T::Cancelar);  // created and not sent: only discarded
    EXPECT_EQ(R::tratamiento(true, u'U'), T::Regla);
    EXPECT_EQ(R::tratamiento(false, u'N'), T::Regla);
    EXPECT_EQ(R::tratamiento(true, u'D'), T::Nada);
}

TEST(CommTermsRules, TheMostSpecificThresholdAppliesAnExactFormatWeighingMost) {
    const R::Claves producto{"REP01", "E1", "M01", "C11", "FA"};
    using C = R::Claves;
    struct Case {
        std::vector<C> filas;
        int elegida;
    };
    const Case cases[] = {
        {{{"REP01", "*", "*", "*", "*"}, {"*", "*", "*", "C11", "*"}}, 1},  // exact format beats exact manager
        {{{"*", "*", "*", "*", "*"}, {"*", "E1", "*", "*", "*"}}, 1},
        {{{"*", "*", "M01", "*", "*"}, {"*", "E1", "*", "*", "FA"}}, 0},  // brand outweighs container and front
        {{{"*", "*", "*", "*", "RF"}, {"OTRO", "*", "*", "*", "*"}}, -1},
        {{{"*", "*", "*", "*", "*"}, {"*", "*", "*", "*", "*"}}, 0},
        {{}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(R::umbralAplicable(c.filas, producto), c.elegida);
}

TEST(CommTermsRules, FieldsTakeOnlyNumbersAndTheCommentStopsAtTheColumnLength) {
    struct Case {
        const char* actual;
        int desde, largo;
        const char* insertado;
        bool acepta;
    };
    const Case cases[] = {
        {"12", 2, 0, "5", true},  {"12", 2, 0, ",", true},     {"12", 2, 0, ".", false},    {"12", 2, 0, "a", false},
        {"12", 1, 1, "", true},   {"", 0, 0, "12.5", false},   {"", 0, 0, "1.234,5", true}, {"%", 0, 1, "-5", true},
        {"", 0, 0, "12a", false}, {"10", 0, 2, "10,01", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::aceptaNumero(QString::fromUtf8(c.actual), c.desde, c.largo, QString::fromUtf8(c.insertado)), c.acepta)
            << c.actual << " + " << c.insertado;
    const QString c250(250, u'a'), c255(255, u'a');
    EXPECT_TRUE(R::aceptaComentario(c250, 250, 0, QString(5, u'b')));
    EXPECT_FALSE(R::aceptaComentario(c250, 250, 0, QString(6, u'b')));  // a paste no longer goes beyond
    EXPECT_FALSE(R::aceptaComentario(c255, 255, 0, QStringLiteral("x")));
    EXPECT_TRUE(R::aceptaComentario(c255, 254, 1, QStringLiteral("x")));
    EXPECT_TRUE(R::aceptaComentario(c255, 0, 3, QString()));
}

TEST(CommTermsRules, TheTermsExistInTheQeltEditionOutsideProductionOnly) {
    struct Case {
        const char *type, *ges, *sync;
        bool terms, gc, readOnly;
    };
    const Case cases[] = {
        {"QELT", "GC", "DEV", true, true, false},   {"QELT", "GA", "QA", true, false, true},
        {"QELT", "GC", "PROD", false, true, false}, {"JOQ", "GC", "DEV", false, true, false},
        {"JOQ", "FA", "PROD", false, false, false},
    };
    for (const auto& c : cases) {
        const CTEdicion e{QString::fromLatin1(c.type), QString::fromLatin1(c.ges), QString::fromLatin1(c.sync)};
        EXPECT_EQ(e.conCondiciones(), c.terms) << c.type << c.sync;
        EXPECT_EQ(e.gestorComercial(), c.gc);
        EXPECT_EQ(e.soloLectura(), c.readOnly);
    }
    // The menu's section 2 of the QELT edition opens them outside production only; the JOQ edition never does.
    EXPECT_EQ(PVMenuRules::handlerForQELT(2, false), PVMenuRules::Handler::CommTerms);
    EXPECT_EQ(PVMenuRules::handlerForQELT(2, true), PVMenuRules::Handler::AAEE);
    for (int section = 0; section < 10; ++section)
        for (int row = 0; row < 12; ++row) EXPECT_NE(PVMenuRules::handlerForJOQ(section, row), PVMenuRules::Handler::CommTerms);
}

}  // namespace FILE_LOCAL
}  // namespace
