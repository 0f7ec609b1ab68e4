// The non-beer fronts as tables: who gets "Modificar" in each section (roles x relations x typology), which
// codes each kind shows (pending change over downloaded rows), when the change screen offers "Confirmar", and
// the beer front change request's transitions, approvals and summary; the simulator's question tree.
#include "app/segmentation/PVQuestionStore.h"
#include "app/segmentation/ZCambioFrenteRules.h"
#include "app/segmentation/ZFrenteSegmentationNCRules.h"

#include <gtest/gtest.h>

namespace {

using NC = ZFrenteSegmentationNCRules;

// Each row runs one call of botonModificar. In the first, section 0 with a team leader who is not
// the coffee specialist, on a point of sale that has one (hayCafe), gives no button. The second
// differs in cafe = true alone and gives it.
TEST(ZFrenteSegmentationNCRules, ModificarByRolesRelationsAndTypology) {
    // tipologia varies along with the roles, but it decides the expected result just in the
    // section 2 rows, where 3 gives the button and 1 refuses it with all else equal.
    struct Case {
        int section;
        bool jefe, cafe, vino;           // the user's roles
        bool hayCafe, hayVino, hayJefe;  // the point of sale's relations
        int tipologia;
        bool boton;
    };
    const Case cases[] = {
        // Coffee: a team leader steps aside where there is a coffee specialist, unless being the specialist too.
        {0, true, false, false, true, false, true, 1, false},
        {0, true, true, false, true, false, true, 1, true},
        {0, true, true, true, true, true, true, 1, true},
        {0, false, true, false, true, false, true, 1, true},
        {0, true, false, false, false, false, true, 1, true},
        {0, false, false, false, false, false, true, 1, false},
        {0, false, false, true, false, true, true, 1, false},
        // Wine: the same with the wine specialist.
        {1, true, false, false, false, true, true, 2, false},
        {1, false, false, true, false, true, true, 2, true},
        {1, true, false, false, false, false, true, 2, true},
        {1, false, true, false, true, false, false, 2, false},
        {1, true, false, true, false, true, true, 2, true},
        {1, true, true, true, true, true, true, 2, true},
        // Indirect: team leader on a point of sale with a team leader, typology 3 only.
        {2, true, false, false, false, false, true, 3, true},
        {2, true, false, false, false, false, true, 1, false},
        {2, true, false, false, false, false, false, 3, false},
        {2, false, true, true, false, false, true, 3, false},
        {3, true, true, true, false, false, true, 3, false},
    };
    for (const Case& c : cases) {
        // Roles is filled by position, so the order here must follow its declaration. Six
        // neighbouring bools would still compile if two were swapped, and the table would then
        // test another combination.
        NC::Roles r{c.jefe, c.cafe, c.vino, c.hayCafe, c.hayVino, c.hayJefe, c.tipologia};
        EXPECT_EQ(NC::botonModificar(c.section, r), c.boton)
            << "section " << c.section << " jefe " << c.jefe << " cafe " << c.cafe << " vino " << c.vino << " hayCafe "
            << c.hayCafe << " hayVino " << c.hayVino << " hayJefe " << c.hayJefe << " tipologia " << c.tipologia;
    }
}

// Ties the three numberings together: section index, kind and letter. The letter is what a
// downloaded row carries in its first column, so a changed letter would leave that kind's rows
// unmatched.
TEST(ZFrenteSegmentationNCRules, SectionsAreCoffeeWineIndirect) {
    EXPECT_EQ(NC::tipoDeSeccion(0), NC::kCafe);
    EXPECT_EQ(NC::tipoDeSeccion(1), NC::kVino);
    EXPECT_EQ(NC::tipoDeSeccion(2), NC::kIndirecto);
    // The change screen is opened by kind and finds its section's codes again.
    for (int s = 0; s < NC::kSecciones; ++s) EXPECT_EQ(NC::seccionDeTipo(NC::tipoDeSeccion(s)), s) << s;
    EXPECT_EQ(NC::letra(NC::kVino), QStringLiteral("V"));
    EXPECT_EQ(NC::letra(NC::kCafe), QStringLiteral("C"));
    EXPECT_EQ(NC::letra(NC::kIndirecto), QStringLiteral("I"));
}

// codigosMostrados gives one pair of codes per section, in the order coffee, wine, indirect,
// whatever the order of the rows. A kind with neither a pending change nor a row gives an empty
// pair.
TEST(ZFrenteSegmentationNCRules, ShownCodesPendingOverDownloaded) {
    using C = NC::Codigos;
    // Wine stands before coffee on purpose of the check: the result has coffee first, so rows must
    // be matched by letter and not by position.
    const std::vector<NC::Fila> filas{
        {QStringLiteral("V"), QStringLiteral("V1"), QStringLiteral("O")},
        {QStringLiteral("C"), QStringLiteral("C1"), QStringLiteral("P")},
        {QStringLiteral("C"), QStringLiteral("C2"), QStringLiteral("B")},  // a second coffee row: the first wins
        {QStringLiteral("X"), QStringLiteral("X1"), QStringLiteral("O")},  // no such kind: skipped
    };
    // The pendientes and shown arrays are both indexed by section. A pendientes entry of nullopt
    // means no pending change for that kind, so its downloaded row shows through.
    struct Case {
        const char* name;
        std::array<std::optional<C>, 3> pendientes;
        std::vector<NC::Fila> filas;
        std::array<C, 3> shown;
    };
    // Neither C9 nor I3 occurs in the downloaded rows, so finding them in the result proves that
    // they came from the pending change.
    const C cafe{QStringLiteral("C9"), QStringLiteral("B")}, indirecto{QStringLiteral("I3"), QStringLiteral("O")};
    const Case cases[] = {
        {"downloaded only", {}, filas, {C{"C1", "P"}, C{"V1", "O"}, C{}}},
        {"pending coffee over its row", {cafe, std::nullopt, std::nullopt}, filas, {cafe, C{"V1", "O"}, C{}}},
        {"every kind pending", {cafe, C{"V7", "P"}, indirecto}, filas, {cafe, C{"V7", "P"}, indirecto}},
        {"nothing at all", {}, {}, {C{}, C{}, C{}}},
    };
    // In the second case coffee turns from C1/P into C9/B as a whole pair, while wine keeps V1/O
    // from its row: a pending change replaces both codes of its own kind and leaves the other
    // kinds alone.
    for (const Case& c : cases) EXPECT_EQ(NC::codigosMostrados(c.pendientes, c.filas), c.shown) << c.name;
}

// The three conditions are joined by "and": a front of two characters, a row for the front, and a
// row for its O/P/B. Each refusal but the last breaks a single one of them.
TEST(ZFrenteSegmentationNCRules, ConfirmarAtOpeningNeedsATwoCharacterFrontAndBothRows) {
    EXPECT_TRUE(NC::confirmarAlAbrir(QStringLiteral("C1"), true, true));
    EXPECT_FALSE(NC::confirmarAlAbrir(QStringLiteral("C"), true, true));    // a one-character code
    EXPECT_FALSE(NC::confirmarAlAbrir(QStringLiteral("C1"), true, false));  // its O/P/B has no row
    EXPECT_FALSE(NC::confirmarAlAbrir(QStringLiteral("C1"), false, true));  // its front has no row
    EXPECT_FALSE(NC::confirmarAlAbrir(QString(), false, false));            // a new front
}

// The targets depend on the current front and on both edition arguments. FA gives RF for JOQ with
// GC, RF and RC for QELT with GA, and nothing for JOQ with GA. An unlisted front, an empty one and
// a missing one all give an empty list.
TEST(ZCambioFrenteRules, TargetsByCurrentFrontAndEdition) {
    struct Case {
        std::optional<QString> actual;
        std::string_view type, ges;
        QStringList destinos;
    };
    // The lists are compared in order as well as content, so {"FA", "RC"} for RF also fixes the
    // sequence in which the targets are returned.
    const Case cases[] = {
        {QStringLiteral("FA"), "JOQ", "GC", {"RF"}},
        {QStringLiteral("FC"), "JOQ", "GC", {"RP"}},
        {QStringLiteral("RF"), "JOQ", "GC", {"FA", "RC"}},
        {QStringLiteral("RC"), "JOQ", "GC", {"FA", "RF", "RP"}},
        {QStringLiteral("RP"), "QELT", "GC", {"FC", "RC"}},
        {QStringLiteral("RA"), "JOQ", "GC", {}},
        {QStringLiteral("FF"), "JOQ", "GC", {}},
        {QStringLiteral(""), "JOQ", "GC", {}},
        {std::nullopt, "JOQ", "GC", {}},
        {QStringLiteral("rc"), "JOQ", "GC", {}},  // codes compare exactly
        {QStringLiteral("FA"), "QELT", "GA", {"RF", "RC"}},
        {QStringLiteral("RC"), "QELT", "GA", {}},
        {QStringLiteral("FA"), "JOQ", "GA", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZCambioFrenteRules::destinos(c.actual, c.type, c.ges), c.destinos)
            << c.actual.value_or(QStringLiteral("<none>")).toStdString() << " " << c.type << " " << c.ges;
}

// FA at either end sets both marks: RC to FA and FA to RF give true for both, while RC to RF gives
// false for both. The two rules are asked separately, so that a change to one shows up on its own.
TEST(ZCambioFrenteRules, WorkflowAndApprovalMarkEveryChangeToOrFromFA) {
    struct Case {
        const char* actual;
        const char* destino;
        bool workflow, aprobacion;
    };
    const Case cases[] = {
        {"RC", "FA", true, true}, {"RC", "RF", false, false}, {"RC", "RP", false, false}, {"FA", "RF", true, true},
        {"RF", "FA", true, true}, {"RF", "RC", false, false}, {"RP", "FC", false, false}, {"FC", "RP", false, false},
    };
    for (const Case& c : cases) {
        const auto actual = std::optional<QString>(QString::fromLatin1(c.actual));
        EXPECT_EQ(ZCambioFrenteRules::necesitaWorkflow(actual, QString::fromLatin1(c.destino)), c.workflow)
            << c.actual << c.destino;
        EXPECT_EQ(ZCambioFrenteRules::requiereAprobacion(actual, QString::fromLatin1(c.destino)), c.aprobacion)
            << c.actual << c.destino;
    }
}

// Code RC puts "Frente" before the current front's description, and the other codes tested leave
// it out. Without a code, or with a missing or empty description, the summary is the target's name
// alone.
TEST(ZCambioFrenteRules, SummaryNamesTheCurrentFrontByItsCode) {
    // The code is taken as a plain C string, so this helper can't pass a missing code; that case
    // calls resumen directly at the end.
    const auto R = [](const char* codigo, std::optional<QString> desc, const char* destino) {
        return ZCambioFrenteRules::resumen(QString::fromLatin1(codigo), desc, QString::fromUtf8(destino));
    };
    EXPECT_EQ(R("RC", QStringLiteral("Reparto Colaborador"), "Franquicia Activa"),
              QStringLiteral("Cambio de Frente Reparto Colaborador a Franquicia Activa"));
    EXPECT_EQ(R("RF", QStringLiteral("Reparto Fijo"), "Reparto Colaborador"),
              QStringLiteral("Cambio de Reparto Fijo a Reparto Colaborador"));
    EXPECT_EQ(R("FA", QStringLiteral("Franquicia"), "Reparto"), QStringLiteral("Cambio de Franquicia a Reparto"));
    EXPECT_EQ(R("FC", QStringLiteral("Franq. C"), "Reparto"), QStringLiteral("Cambio de Franq. C a Reparto"));
    EXPECT_EQ(R("RP", QString(), "Reparto"), QStringLiteral("Reparto"));     // empty description
    EXPECT_EQ(R("RP", std::nullopt, "Reparto"), QStringLiteral("Reparto"));  // no value-list row
    EXPECT_EQ(ZCambioFrenteRules::resumen(std::nullopt, QStringLiteral("x"), QStringLiteral("Reparto")),
              QStringLiteral("Reparto"));
}

// Walks the tree as the screen does: the answers, then the outcome reached (or none).
struct SimulatorOutcome {
    QString texto;
    // A missing value and an empty string are different outcomes here: an empty image clears the
    // level, and nullopt means that the answer brings no image.
    std::optional<QString> tipo, imagen;
    int preguntas = 0;
};

// Starts at question 0 and follows the yes or no branch for each answer until a branch is final,
// then copies that branch's text, type and image. Answers left over after a final branch are
// ignored. If the answers run out first, the marker text is returned with no type or image.
SimulatorOutcome recorrerSimulador(const PVQuestionStore& store, const std::vector<bool>& respuestas) {
    SimulatorOutcome out;
    int index = 0;
    for (bool yes : respuestas) {
        const auto& node = store.questionAtIndex(index);
        // Counted before the final check, so the question that ends the path is included: answers
        // no, yes give 2.
        ++out.preguntas;
        if (yes ? node.finalYes() : node.finalNo()) {
            // A final branch without a text gives an empty string, which stays distinct from the
            // "<sin resultado>" marker of an unfinished path.
            out.texto = (yes ? node.segmentationYes() : node.segmentationNo()).value_or(QString());
            out.tipo = yes ? node.typeYes() : node.typeNo();
            out.imagen = yes ? node.imageYes() : node.imageNo();
            return out;
        }
        // The next question is an index into the store. The path test first checks that each
        // question's number equals its index, so both readings agree.
        index = yes ? node.nextQuestionYes() : node.nextQuestionNo();
    }
    out.texto = QStringLiteral("<sin resultado>");
    return out;
}

// Checks the shape of the store first and then walks it. Each path is compared on four points,
// text, type, image and number of questions, so a branch that reaches the right text by a longer
// way still fails.
TEST(PVQuestionStore, PathsEndInTheirTypeAndImage) {
    const PVQuestionStore store;
    // ASSERT stops the test here when the size differs, because the loop below reads indexes 0 to
    // 11.
    ASSERT_EQ(store.allQuestions().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(store.questionAtIndex(i).number(), i);
        EXPECT_TRUE(store.questionAtIndex(i).optionsYesNo());
    }
    const bool S = true, N = false;
    struct Case {
        std::vector<bool> respuestas;
        const char* texto;
        std::optional<QString> tipo, imagen;
        int preguntas;
    };
    // Paths share their beginnings: {S, S, S} ends at the third question with image "2", while {S,
    // S, N} goes on to a fourth, where yes gives "4" and no gives "3". A changed link near the
    // root therefore breaks several rows at once.
    const Case cases[] = {
        {{N, N, N, S, N, N, N}, "Cervecería Convencional", QStringLiteral("04"), QStringLiteral("3"), 7},
        {{N, S}, "Noche", QStringLiteral("40"), QString(), 2},  // an empty image: the level is cleared
        {{N, N, N, S, S}, "Cervecería Internacional ", QStringLiteral("11"), std::nullopt, 5},  // no image at all
        {{S, S, S}, "Restaurante Rich", QStringLiteral("62"), QStringLiteral("2"), 3},
        {{S, S, N, S}, "Restaurante Popular", QStringLiteral("62"), QStringLiteral("4"), 4},
        {{S, S, N, N}, "Restaurante Convencional", QStringLiteral("62"), QStringLiteral("3"), 4},
        {{S, N, S}, "Cafetería", QStringLiteral("37"), QString(), 3},
        {{N, N, N, N, S}, "Bar Rich", QStringLiteral("42"), QStringLiteral("2"), 5},
        {{N, N, N, N, N, S}, "Bar Popular", QStringLiteral("42"), QStringLiteral("4"), 6},
        {{N, N, N, N, N, N}, "Bar Convencional", QStringLiteral("42"), QStringLiteral("3"), 6},
        {{N, N, N, S, N, S}, "Cervecería Rich ", QStringLiteral("04"), QStringLiteral("2"), 6},
        {{N, N, N, S, N, N, S}, "Cervecería Popular", QStringLiteral("04"), QStringLiteral("4"), 7},
    };
    for (const Case& c : cases) {
        const auto out = recorrerSimulador(store, c.respuestas);
        // The texts are compared exactly, including the trailing space that some of them have, as
        // in "Cervecería Rich ".
        EXPECT_EQ(out.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(out.tipo, c.tipo) << c.texto;
        // Comparing optionals keeps nullopt apart from an empty QString, so "Noche" must yield an
        // empty image and "Cervecería Internacional " none.
        EXPECT_EQ(out.imagen, c.imagen) << c.texto;
        EXPECT_EQ(out.preguntas, c.preguntas) << c.texto;
    }
    // These checks pin the question wording to the character, with its double space and its
    // leading space, and the one question text that stands at two indexes. Tidying the strings
    // would fail here.
    EXPECT_TRUE(store.questionAtIndex(5).question().contains(QStringLiteral("estrella  al")));
    EXPECT_TRUE(store.questionAtIndex(7).question().startsWith(QLatin1Char(' ')));
    EXPECT_EQ(store.questionAtIndex(6).question(), store.questionAtIndex(9).question());
    EXPECT_FLOAT_EQ(store.questionAtIndex(2).progress(), 0.3f);
}

}  // namespace
