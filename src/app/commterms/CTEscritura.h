#pragma once
// The condition list's writes: a composed line created with its operation, and the selected lines taken away
// (a line not yet sent is dropped, another deleted or ended yesterday). They run on the calling thread's package
// databases; the list runs them off the main thread, before any sending asked for after them.
#include <QDate>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <vector>

class SUP_MIRVOPDV_COMM_COND;

class CTEscritura {
public:
    CTEscritura() = delete;

    // The line of `item` (the editor's attribute values) for `pdvKey`, under its root, with its creation queued.
    // Raises what the store raises.
    static void crear(const QString& pdvKey, const QVariantMap& item);
    // Each line of `claves` as it is stored now, treated by its pending state; one a run has just removed is left.
    // A line that cannot be taken away is logged and the others still are.
    static void quitar(const std::vector<std::int64_t>& claves, const QDate& hoy);
    // Deleted when its discount type, its start today or its out-of-policy state says so; otherwise ended yesterday.
    static void deleteCommCond(SUP_MIRVOPDV_COMM_COND& line, const QDate& hoy);
};
