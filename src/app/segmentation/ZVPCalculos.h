#pragma once
// The volume-potential screen's numbers, in exact decimals: the totals and their text ("1.234,50", half to
// even), the overall total as the sum of the two shown totals, the monthly total, the volume texts of the
// line editor and the table, and how a table row maps onto the own and competitor lines.
#include "app/common/ZDecimalReader.h"
#include "kit/controls/TextLimit.h"
#include "mobile/values/Decimal.h"

#include <QString>

#include <optional>
#include <vector>

class ZVPCalculos {
public:
    static inline const QString kFacturado = QStringLiteral("Facturado por Distribuidor");
    static inline const QString kParalelo = QStringLiteral("Paralelo");
    static inline const QString kCompetencia = QStringLiteral("Competencia");

    // The total format: grouping "." by three, decimal ",", exactly two decimals, half to even.
    static QString formatoTotal(const mobile::Decimal& value);
    // The sum of the volumes (an absent one adds nothing), in the total format.
    static QString total(const std::vector<std::optional<mobile::Decimal>>& volumes);
    // A total text read back ("1.234,50" is 1234.5); 0 when it is not a number.
    static mobile::Decimal leerTotal(const QString& text);
    // The overall total: the sum of the two totals as shown.
    static QString totalGeneral(const QString& propias, const QString& competencia);

    // A volume is a positive Spanish number.
    static inline const ZNumberRules kReglasVolumen{false, mobile::Decimal::kScale};
    // What the volume field takes as typed, within its column's rule: whole litres up to a million millions, so
    // that the figure stands on one line of its column in the table and the totals of the lines stay within
    // what a decimal holds, and the two decimals the screen shows, so that the lines add up to their total as shown.
    static constexpr int kCifrasVolumen = 12;
    static constexpr int kDecimalesVolumen = 2;
    static kit::TextLimit limiteVolumen(const kit::TextLimit& column);

    // What the line editor reads, creating or updating: "1.234,5" and "1234,5" are 1234.5; none when the text
    // is not a Spanish number ("1234.5" included).
    static std::optional<mobile::Decimal> leerVolumen(const QString& text);
    // The editor's text of a stored volume: no grouping, comma as decimal separator; none without a volume.
    static std::optional<QString> textoEditor(const std::optional<mobile::Decimal>& volume);
    // The table's volume column: the total format, "0,00" without a volume.
    static QString textoTabla(const std::optional<mobile::Decimal>& volume);

    // "1" (read as the integer 1) is a line billed through a distributor; anything else a parallel line.
    static QString tipoLinea(const QString& type);

    // Row r of the table: own line r, else competitor line r minus the own lines.
    struct Fila {
        bool propia = false;
        int indice = -1;  // -1: no line for the row
    };
    static Fila fila(int row, int propias, int competencia);
};
