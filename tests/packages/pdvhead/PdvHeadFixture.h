#pragma once
// A fresh MIRVO database per test, bound to the test's thread, with a server id range, and helpers
// to put rows on it as the back end delivers them.
#include "SUP_MIRVOMIRVODB.h"
#include "support/PackageDbTest.h"

#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOHORECA_CHANNEL_CUST.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "SUP_MIRVOPDV_PRLDCTRL.h"

#include <map>

class PdvHeadTest : public testsupport::PackageDbTest<SUP_MIRVOMIRVODB> {
protected:
    std::shared_ptr<SUP_MIRVOPDV_HEAD> deliverHead(std::int64_t key, const std::string& pdvKey, std::optional<std::string> name,
                                                   std::optional<std::string> city, std::optional<std::string> postalCode,
                                                   std::optional<std::string> horeca, std::optional<std::string> frente) {
        return deliver<SUP_MIRVOPDV_HEAD>(key, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY(pdvKey);
            h.setNAME(name);
            h.setCITY(city);
            h.setPOSTAL_CODE(postalCode);
            h.setHORECA_COD(horeca);
            h.setFRENTE_COD(frente);
            h.setSTREET("Calle Mayor 1");
            h.setFLAG_WF("");
            h.setHORECA_TXT("Bar");
            h.setFRENTE_TXT(frente ? "Texto " + *frente : "");
        });
    }

    std::shared_ptr<SUP_MIRVOPDV_HEAD_EXT> deliverExt(std::int64_t key, const std::string& pdvKey,
                                                      std::optional<std::string> name) {
        return deliver<SUP_MIRVOPDV_HEAD_EXT>(key, [&](SUP_MIRVOPDV_HEAD_EXT& h) {
            h.setPDV_KEY(pdvKey);
            h.setUSERID("REPRE01");
            h.setNAME(name);
            h.setFRENTE_COD("RF");
            h.setFRENTE_TXT("Restauración");
        });
    }

    // Runs statements on the writer, for tables no class of the package describes yet.
    void exec(const std::string& sql) {
        std::lock_guard lock(db->dblock());
        db->writer().exec(sql);
    }

    // Inserts a row with the given column values; the table's other NOT NULL columns without a
    // default get the empty text (or 0 for numeric columns), so the helper keeps working when a
    // table gains columns.
    void insertRow(const std::string& table, const std::map<std::string, mobile::Value>& values) {
        std::lock_guard lock(db->dblock());
        std::map<std::string, mobile::Value> row = values;
        auto info = db->writer().prepare("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info('" + table + "')");
        while (info.step()) {
            std::string column = info.text(0), type = info.text(1);
            if (row.count(column) || info.int64(2) == 0 || !info.isNull(3)) continue;
            bool numeric = type.find("INT") != std::string::npos || type.find("int") != std::string::npos;
            row[column] = numeric ? mobile::Value(std::int64_t{0}) : mobile::Value(std::string());
        }
        info = mobile::Statement();
        std::string columns, marks;
        for (const auto& [c, v] : row) {
            columns += (columns.empty() ? "\"" : ",\"") + c + "\"";
            marks += marks.empty() ? "?" : ",?";
        }
        auto s = db->writer().prepare("INSERT INTO \"" + table + "\" (" + columns + ") VALUES (" + marks + ")");
        int i = 1;
        for (const auto& [c, v] : row) s.bind(i++, v);
        s.run();
    }
};

// The PDV_KEY values of a list of heads, in list order.
template <class T>
std::vector<std::string> keysOf(const mobile::ObjectList<T>& list) {
    std::vector<std::string> out;
    for (const auto& o : list) out.push_back(o->PDV_KEY());
    return out;
}
