// Rows picked by name, bounds checks and switches on codes from the data: none of it is a pick by number.
#include "named/NamedRows.h"

namespace {
enum class Row { Name, Expiry, Count };
constexpr int kRows = static_cast<int>(Row::Count);
}  // namespace

QString NamedRows::caption(const kit::IndexPath& ip) const {
    // A comment may say row == 2 and a text may hold "section == 1 {".
    if (ip.row < 0 || ip.row >= kRows) return QStringLiteral("row == 1 {");
    if (ip.section >= 0 && rowAt(ip) == Row::Expiry) return QStringLiteral("Caducidad");
    const char brace = '{';
    (void)brace;
    switch (rowAt(ip)) {
        case Row::Name:
            switch (status_) {
                case 3:
                    return QStringLiteral("Bloqueado");
                default:
                    break;
            }
            return QStringLiteral("Nombre");
        default:
            break;
    }
    switch (tipo_) {
        case 1: {
            if (arrow == 2 || rows.size() == 0 || numberOfRows == 1) return {};
            break;
        }
        case 2:
            break;
    }
    return {};
}
