// The task screens' rules as tables: cancelling, the activity button, the detail's title and toolbar, the
// header's rows, the list's rows, the survey answers' keys, completeness and back-end form, and the plan of a
// comment rewrite.
#include "SurveyAnswers.h"
#include "app/tasks/ComentarioTarea.h"
#include "app/tasks/EncuestaRespuestas.h"
#include "app/tasks/TareaReglas.h"

#include <QRect>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using Actividad = TareaReglas::Actividad;
using opt = std::optional<std::string>;

TEST(TaskRules, CancelAndActivityByWhatTheStoreHolds) {
    // The four values in a case are the open flag, the open type, the closed flag and the closed
    // type. Cancelling needs an activity of an ordinary type; when both an open and a closed one
    // exist, the open type decides, so {true, "ZP10", true, "ZP60"} allows it.
    struct Case {
        const char* what;
        Actividad actividad;
        bool anular;
    };
    const std::vector<Case> cases = {
        {"no activity", {}, false},
        {"open, ordinary type", {true, "ZP10", false, {}}, true},
        {"open, follow-up", {true, "ZP61", false, {}}, false},
        {"open, follow-up last of the list", {true, "ZS62", false, {}}, false},
        {"open, no type", {true, {}, false, {}}, true},
        {"closed, ordinary", {false, {}, true, "ZA10"}, true},
        {"closed, follow-up", {false, {}, true, "ZA60"}, false},
        {"open decides over closed", {true, "ZP10", true, "ZP60"}, true},
        {"open follow-up over closed ordinary", {true, "ZS60", true, "ZP10"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TareaReglas::sePuedeAnular(c.actividad), c.anular) << c.what;
        const bool exists = c.actividad.abierta || c.actividad.cerrada;
        EXPECT_EQ(TareaReglas::tieneActividad(opt("A1"), c.actividad), exists) << c.what;
        // A task without an activity id, empty or absent, has no activity even where the flags say
        // that one was found.
        EXPECT_FALSE(TareaReglas::tieneActividad(opt(""), c.actividad)) << c.what;
        EXPECT_FALSE(TareaReglas::tieneActividad(std::nullopt, c.actividad)) << c.what;
    }
}

TEST(TaskRules, TitleAndToolbarByRole) {
    struct Case {
        opt rol, nombre, descripcion;
        bool actividad;
        const char* titulo;
        const char* boton;
        int ancho, alto, y;
        bool toolbar;
    };
    // The toolbar is 135 by 45 at y 0 for exactly one button and 200 by 41 at y 3 otherwise. In
    // the last case an empty role gives no partner button but the activity adds one, hence 135;
    // without the activity nothing is left and there is no toolbar. An empty role also takes the
    // title from the description, and "Tarea" stands in when the text needed is missing.
    const std::vector<Case> cases = {
        {"ZCRPDV", "Bar La Plaza", "Revisar grifo", false, "Tarea en Bar La Plaza", "Ver PdV", 135, 45, 0, true},
        {"ZCRPDV", "Bar La Plaza", "Revisar grifo", true, "Tarea en Bar La Plaza", "Ver PdV", 200, 41, 3, true},
        {"ZCRPDV", std::nullopt, "Revisar grifo", false, "Tarea", "Ver PdV", 135, 45, 0, true},
        {"ZCRDIST", "Bebidas del Sur", "x", false, "Tarea en Bebidas del Sur", "Ver Distribuidor", 135, 45, 0, true},
        {std::nullopt, "Bebidas del Sur", "x", true, "Tarea en Bebidas del Sur", "Ver Distribuidor", 200, 41, 3, true},
        {std::nullopt, std::nullopt, "x", false, "Tarea", "Ver Distribuidor", 135, 45, 0, true},
        {"", "Bar", "Revisar grifo", false, "Revisar grifo", "", 200, 41, 3, false},
        {"", std::nullopt, "", false, "Tarea", "", 200, 41, 3, false},
        {"", std::nullopt, std::nullopt, true, "Tarea", "", 135, 45, 0, true},
    };
    for (const auto& c : cases) {
        const auto b = TareaReglas::barra(c.rol, c.nombre, c.descripcion, c.actividad);
        const std::string what = c.rol.value_or("(none)") + " " + c.nombre.value_or("-") + (c.actividad ? " +act" : "");
        EXPECT_EQ(b.titulo, QString::fromUtf8(c.titulo)) << what;
        EXPECT_EQ(b.botonInterlocutor, QString::fromUtf8(c.boton)) << what;
        EXPECT_EQ(b.verActividad, c.actividad) << what;
        // Both rectangles have x 0, so this one comparison covers the offset, width and height.
        EXPECT_EQ(QRect(0, b.yToolbar, b.anchoToolbar, b.altoToolbar), QRect(0, c.y, c.ancho, c.alto)) << what;
        EXPECT_EQ(b.conToolbar, c.toolbar) << what;
    }
}

TEST(TaskRules, HeaderRows) {
    // "2" is a code without a text. Like a missing value, it gives an empty string and not the
    // nearest priority.
    const std::vector<std::pair<opt, const char*>> prioridades = {{"1", "Critica"}, {"3", "Alta"}, {"5", "Media"},
                                                                  {"9", "Baja"},    {"2", ""},     {std::nullopt, ""}};
    for (const auto& [p, texto] : prioridades)
        EXPECT_EQ(TareaReglas::importancia(p), QString::fromUtf8(texto)) << p.value_or("-");
    const std::vector<std::pair<opt, const char*>> estados = {
        {"E0001", "Pendiente"}, {"E0009", "Anulada"}, {"E0003", "Finalizada"}, {"E0010", ""}, {std::nullopt, ""}};
    for (const auto& [s, texto] : estados) EXPECT_EQ(TareaReglas::estado(s), QString::fromUtf8(texto)) << s.value_or("-");

    using R = TareaReglas::Responsable;
    struct Case {
        const char* what;
        std::vector<R> responsables;
        const char* gestor;
    };
    // A responsible is the main mark, the first name and the last name. The search ends at the
    // first "X" even if a name is missing there, so the complete second one in the last case is
    // not used.
    const std::vector<Case> gestores = {
        {"none", {}, ""},
        {"no main", {{"", "Ana", "Ruiz"}}, ""},
        {"the main one", {{"", "Ana", "Ruiz"}, {"X", "Luis", "Gómez"}}, "Luis Gómez"},
        {"first main of two", {{"X", "Luis", "Gómez"}, {"X", "Ana", "Ruiz"}}, "Luis Gómez"},
        {"first main incomplete stops the search", {{"X", "Luis", std::nullopt}, {"X", "Ana", "Ruiz"}}, ""},
    };
    for (const auto& c : gestores) EXPECT_EQ(TareaReglas::gestor(c.responsables), QString::fromUtf8(c.gestor)) << c.what;

    EXPECT_EQ(TareaReglas::categoria(opt("Cuestionario")), QStringLiteral("Cuestionario"));
    EXPECT_EQ(TareaReglas::categoria(std::nullopt), QStringLiteral("Información de la Alerta"));
    EXPECT_EQ(TareaReglas::fecha(mobile::Date(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(TareaReglas::fecha(std::nullopt), QString());
}

TEST(TaskRules, ListRows) {
    // The double space in "bebidas  del sur" must survive, so the name cannot be split into words
    // and joined again with single spaces. The accented case needs letter case rules beyond ASCII.
    const std::vector<std::pair<const char*, const char*>> nombres = {
        {"BAR LA PLAZA", "Bar La Plaza"}, {"bebidas  del sur", "Bebidas  Del Sur"}, {"", ""}, {"ÁGUILA ÑANDÚ", "Águila Ñandú"}};
    for (const auto& [n, c] : nombres) EXPECT_EQ(TareaReglas::capitalizado(QString::fromUtf8(n)), QString::fromUtf8(c)) << n;
    EXPECT_EQ(TareaReglas::vencimiento(mobile::Date(2024, 3, 5)), QStringLiteral("Vencimiento: 05/03/2024"));
    EXPECT_EQ(TareaReglas::vencimiento(std::nullopt), QString());
    EXPECT_EQ(TareaReglas::interlocutor(opt("ZCRPDV")), TareaReglas::Interlocutor::PuntoDeVenta);
    EXPECT_EQ(TareaReglas::interlocutor(opt("ZCRDIST")), TareaReglas::Interlocutor::Distribuidor);
    // An absent role and an empty one differ: the first means a distributor, the second no
    // partner. Folding the optional into an empty string would lose that.
    EXPECT_EQ(TareaReglas::interlocutor(std::nullopt), TareaReglas::Interlocutor::Distribuidor);
    EXPECT_EQ(TareaReglas::interlocutor(opt("")), TareaReglas::Interlocutor::Ninguno);
}

// Makes a question in memory without storing it, since the rules below work on the object alone.
// The survey id is fixed, because the answer keys are built from category and question.
std::shared_ptr<SUP_CMKTEVAL_QU> pregunta(const char* cat, const char* qu, const char* tipo, const char* obligatoria,
                                          const char* noAplica = "") {
    auto q = SUP_CMKTEVAL_QU::getInstance();
    q->setID_SURVEY("S1"), q->setID_CAT(cat), q->setID_QU(qu), q->setTIPO(tipo), q->setOBLIGATORIA(obligatoria);
    q->setNO_APLICA(noAplica);
    return q;
}

TEST(TaskRules, AnswerKeysCompletenessAndBackEndForm) {
    // Category 1 question 23 and category 12 question 3 are two answers.
    EXPECT_NE(EncuestaRespuestas::clave("1", "23"), EncuestaRespuestas::clave("12", "3"));

    const auto siNoObligatoria = pregunta("1", "1", "2", "X");
    // It carries the "X" mark but is of the text type, and esObligatoria asks for both the mark
    // and the yes/no type.
    const auto textoObligatoria = pregunta("1", "2", "1", "X");
    const auto siNoOpcional = pregunta("2", "1", "2", "");
    EXPECT_TRUE(EncuestaRespuestas::esObligatoria(*siNoObligatoria));
    EXPECT_FALSE(EncuestaRespuestas::esObligatoria(*textoObligatoria));
    EXPECT_FALSE(EncuestaRespuestas::esObligatoria(*siNoOpcional));

    // The map fills up step by step, and each check depends on the entries made before it: first
    // empty, then holding an answer to an optional question, then the mandatory one's.
    EncuestaRespuestas::Mapa respuestas;
    EXPECT_TRUE(EncuestaRespuestas::completo({}, respuestas)) << "no mandatory question";
    EXPECT_FALSE(EncuestaRespuestas::completo({siNoObligatoria}, respuestas));
    respuestas[EncuestaRespuestas::clave(*siNoOpcional)] = EncuestaRespuestas::nueva(*siNoOpcional);
    EXPECT_FALSE(EncuestaRespuestas::completo({siNoObligatoria}, respuestas)) << "another question's answer";
    respuestas[EncuestaRespuestas::clave(*siNoObligatoria)] = EncuestaRespuestas::nueva(*siNoObligatoria);
    EXPECT_TRUE(EncuestaRespuestas::completo({siNoObligatoria}, respuestas)) << "an answer \"No\" is an answer";
    // Both entries were made without giving a value, so whichever comes first holds "-", the
    // stored form of "No". Making an answer therefore already answers "No".
    EXPECT_EQ(respuestas.begin()->second->RESP_SINO(), "-");
    const auto otraObligatoria = pregunta("3", "1", "2", "X");
    // The result is the question itself, which lets a caller bring it into view; null means that
    // nothing mandatory is open.
    EXPECT_EQ(EncuestaRespuestas::sinResponder({siNoObligatoria, otraObligatoria}, respuestas), otraObligatoria);
    EXPECT_EQ(EncuestaRespuestas::sinResponder({siNoObligatoria}, respuestas), nullptr);

    EXPECT_EQ(EncuestaRespuestas::opciones(*pregunta("1", "1", "2", "", "X")),
              (QStringList{QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("No Aplica")}));
    EXPECT_EQ(EncuestaRespuestas::opciones(*siNoOpcional).size(), 2);

    struct Case {
        const char* sino;
        const char* flg;
        const char* sentSino;
        const char* sentFlg;
    };
    // Answers come in two forms: the option texts and the marks "X" and "-". Texts are translated,
    // with "No Aplica" moving to the flag and leaving the answer empty, while marks pass unchanged
    // and keep the flag they had, as "Z" shows.
    const std::vector<Case> mapping = {{"Si", "", "X", ""}, {"No", "", "-", ""},  {"No Aplica", "", "", "X"},
                                       {"X", "", "X", ""},  {"-", "Z", "-", "Z"}, {"", "", "", ""}};
    for (const auto& c : mapping) {
        auto line = EncuestaRespuestas::nueva(*siNoObligatoria, c.sino);
        line->setFLG_NOAP(c.flg);
        SurveyAnswers::toBackEndForm(*line);
        EXPECT_EQ(line->RESP_SINO(), c.sentSino) << c.sino;
        EXPECT_EQ(line->FLG_NOAP(), c.sentFlg) << c.sino;
    }
}

TEST(TaskRules, CommentRewritePlan) {
    using L = ComentarioTarea::Linea;
    using P = ComentarioTarea::Plan;
    struct Case {
        const char* what;
        std::vector<L> lineas;
        P plan;
    };
    // A plan holds the index of the line that takes the text, the indexes to delete, whether that
    // line is a creation not yet sent, and whether a new line is needed. Indexes count the whole
    // list, other texts included: with Z001 first, "00" is index 2 and "01" index 1. Without a
    // "00" the lowest IND is taken, so of "03" and "02" index 1 is written and index 0 deleted.
    const std::vector<Case> cases = {
        {"none: a new line", {}, {std::nullopt, {}, false, true}},
        {"only another text", {{"Z001", "00"}}, {std::nullopt, {}, false, true}},
        {"00 then 01", {{"A001", "00"}, {"A001", "01"}}, {0, {1}, false, false}},
        {"01 then 00", {{"A001", "01"}, {"A001", "00"}}, {1, {0}, false, false}},
        {"no 00: the lowest IND", {{"A001", "03"}, {"A001", "02"}}, {1, {0}, false, false}},
        {"another text is left alone", {{"Z001", "00"}, {"A001", "01"}, {"A001", "00"}}, {2, {1}, false, false}},
        {"second edit before submission", {{"A001", "00", true}}, {0, {}, true, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(ComentarioTarea::planificar(c.lineas), c.plan) << c.what;
}

}  // namespace
