/*
 * Builds the rows that the task tests start from and puts them in the two databases inherited from
 * the home page's test data. Each helper delivers a row under a key chosen by the test, so the row
 * arrives as server data with no pending change. Tasks, comment lines and responsibles are tied
 * together twice, by the task's text id and by its numeric key, and the caller must pass a
 * matching pair. Delivering again under a key already used stands for a later synchronization that
 * changes the row. Screens read when they open or when a synchronization is announced, so rows go
 * in before that moment.
 */
#pragma once
// Fresh MIRVO and CMKT databases for the task screens, with tasks, their lines and responsibles, activities,
// partners, categories and a survey put on them as a synchronization delivers them.
#include "app/shell/HomeDataSupport.h"

#include "SUP_CMKTEVAL_CAT.h"
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_QU.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVOTASK_CAT_CUST.h"
#include "SUP_MIRVOTASK_COMMENTS.h"
#include "SUP_MIRVOTASK_RESPONSIBLE.h"
#include "mobile/values/DateTime.h"

namespace tasktest {

// The defaults make an ordinary pending task for point of sale "P1" without an activity, so a test
// names just what differs. Designated initializers must follow the order of declaration, as in
// {.id = "T2", .rol = ..., .bp = ..., .desc = ...}; moving a field breaks such callers.
struct Tarea {
    std::string id;
    std::string tipo = "ZT01";
    std::optional<std::string> rol = std::string("ZCRPDV");
    std::optional<std::string> bp = std::string("P1");
    std::optional<std::string> actividad;
    std::string desc = "Revisar grifo";
    std::string prioridad = "3";
};

class TaskData : public shelltest::HomeData {
public:
    explicit TaskData(const std::filesystem::path& folder) : shelltest::HomeData(folder) {
        // So that the device can create comment lines and answer operations.
        testsupport::giveServerIds(*mirvo);
        testsupport::giveServerIds(*cmkt);
    }

    // The status and both dates are the same for every task made here. The expiry date of 5 March
    // 2027 is the one the list test expects as "Vencimiento: 05/03/2027". The returned object is
    // looked up after the delivery, so it holds the row as stored.
    std::shared_ptr<SUP_MIRVOTASK> tarea(std::int64_t key, const Tarea& t) {
        deliver<SUP_MIRVOTASK>(mirvo, key, [&](SUP_MIRVOTASK& x) {
            x.setTASK_ID(t.id);
            x.setTASK_TYPE(t.tipo);
            x.setTASK_DESC(t.desc);
            x.setPRIORITY(t.prioridad);
            x.setSTATUS(std::string("E0001"));
            x.setACTVT_ID(t.actividad);
            x.setBP_NUMBER(t.bp);
            x.setBP_ROL(t.rol);
            x.setINIT_DATE(mobile::Date(2026, 11, 2));
            x.setEXPIRY_DATE(mobile::Date(2027, 3, 5));
        });
        return SUP_MIRVOTASK::find(key);
    }
    // The task is given twice: `task` is the key of its row and `taskId` its text id. "A001" is
    // the TEXTID that a comment rewrite works on, so a line with another one, such as "Z001",
    // stays as it is.
    std::shared_ptr<SUP_MIRVOTASK_COMMENTS> linea(std::int64_t key, std::int64_t task, const std::string& taskId,
                                                  const std::string& ind, const std::string& text,
                                                  const std::string& textId = "A001") {
        deliver<SUP_MIRVOTASK_COMMENTS>(mirvo, key, [&](SUP_MIRVOTASK_COMMENTS& c) {
            c.setTEXTID(textId);
            c.setIND(ind);
            c.setTASK_ID(taskId);
            c.setTEXT(text);
            c.setTASK1FK(task);
        });
        return SUP_MIRVOTASK_COMMENTS::find(key);
    }
    // The user id comes from the key, so key 30 becomes "U30". An "X" in `main` marks the person
    // the detail shows as manager.
    void responsable(std::int64_t key, std::int64_t task, const std::string& taskId, const char* main, const char* first,
                     const char* last) {
        deliver<SUP_MIRVOTASK_RESPONSIBLE>(mirvo, key, [&](SUP_MIRVOTASK_RESPONSIBLE& r) {
            r.setTASK_ID(taskId);
            r.setRESP_USERID("U" + std::to_string(key));
            r.setISMAIN(std::string(main));
            r.setNAME_FIRST(std::string(first));
            r.setNAME_LAST(std::string(last));
            r.setTASK1FK(task);
        });
    }
    void actividadAbierta(std::int64_t key, const std::string& id, const std::string& tipo) {
        deliver<SUP_MIRVOACTVT_ACTIVE>(mirvo, key, [&](SUP_MIRVOACTVT_ACTIVE& a) {
            a.setCOMPANY_NAME("");
            a.setACTVT_ID(id);
            a.setACTVT_TYPE(tipo);
        });
    }
    // Open and closed activities live in separate tables, and an id is enough for a task to refer
    // to either. The type decides whether the task may be cancelled.
    void actividadCerrada(std::int64_t key, const std::string& id, const std::string& tipo) {
        deliver<SUP_MIRVOACTVT_CLOSED>(mirvo, key, [&](SUP_MIRVOACTVT_CLOSED& a) {
            a.setACTVT_ID(id);
            a.setACTVT_TYPE(tipo);
        });
    }
    void distribuidor(std::int64_t key, const std::string& num, const std::string& name) {
        deliver<SUP_MIRVORESELLER>(mirvo, key, [&](SUP_MIRVORESELLER& r) {
            r.setRESLLER_NUM(num);
            r.setNAME(name);
        });
    }
    void categoria(std::int64_t key, const std::string& tipo, const std::string& desc) {
        deliver<SUP_MIRVOTASK_CAT_CUST>(mirvo, key, [&](SUP_MIRVOTASK_CAT_CUST& c) {
            c.setTASK_TYPE(tipo);
            c.setTASK_CAT("001");
            c.setTASK_CAT_DESC(desc);
        });
    }
    // A survey valid today with two categories: "1" with a mandatory and an optional yes/no question and a
    // text question, "12" with one mandatory yes/no question "3" (whose key would clash with 1/23 unjoined).
    void encuesta(const std::string& id = "S1") {
        const mobile::Date hoy = mobile::DateTime::now().date();
        deliver<SUP_CMKTEVAL_HEAD>(cmkt, 100, [&](SUP_CMKTEVAL_HEAD& h) {
            h.setID_SURVEY(id);
            h.setTITULO("Evaluación de la visita");
            // The range is built around the current year so that it does not run out: in 2026 it
            // goes from 1 January 2025 to 31 December 2027.
            h.setF_DESDE(mobile::Date(hoy.year() - 1, 1, 1));
            h.setF_HASTA(mobile::Date(hoy.year() + 1, 12, 31));
        });
        auto cat = [&](std::int64_t key, const char* c, const char* desc, const char* orden) {
            deliver<SUP_CMKTEVAL_CAT>(cmkt, key, [&](SUP_CMKTEVAL_CAT& x) {
                x.setID_SURVEY(id), x.setID_CAT(c), x.setDES_CATEGORIA(desc), x.setORDEN(orden);
            });
        };
        // Tests rely on these keys: 100 is the survey, 101 and 102 its categories and 110 to 113
        // its questions. They deliver 102 and 113 again to change those rows, and remove 100 to
        // take the survey away.
        cat(101, "1", "Surtido", "1");
        cat(102, "12", "Imagen", "2");
        auto qu = [&](std::int64_t key, const char* c, const char* q, const char* text, const char* tipo, const char* oblig,
                      const char* orden, const char* noAplica = "") {
            deliver<SUP_CMKTEVAL_QU>(cmkt, key, [&](SUP_CMKTEVAL_QU& x) {
                x.setID_SURVEY(id), x.setID_CAT(c), x.setID_QU(q), x.setPREGUNTA(text), x.setTIPO(tipo);
                x.setOBLIGATORIA(oblig), x.setORDEN(orden), x.setNO_APLICA(noAplica);
            });
        };
        qu(110, "1", "23", "¿Tiene el surtido completo?", "2", "X", "1");
        qu(111, "1", "24", "¿Hay cerveza de temporada?", "2", "", "2", "X");
        // Type "1" is free text. Its "X" does not make it count as mandatory when answers are
        // checked, so 1/23 and 12/3 are the two questions that hold back a send.
        qu(112, "1", "25", "Observaciones del surtido", "1", "X", "3");
        qu(113, "12", "3", "¿Está el cartel visible?", "2", "X", "1");
    }
};

}  // namespace tasktest
