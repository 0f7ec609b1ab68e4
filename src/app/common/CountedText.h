#pragma once
// A sentence about a count, in the form that agrees with it: "Se eliminará 1 elemento", "Se eliminarán 3 elementos".
#include <QString>

// `one` and `many` each hold %1 for the count.
inline QString countedText(qsizetype count, const QString& one, const QString& many) {
    return (count == 1 ? one : many).arg(count);
}
