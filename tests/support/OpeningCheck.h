#pragma once
// Opening a screen starts no statement on the main thread: from the tap that opens it until the application has
// settled, what the screen shows and what the tap needs are read off the main thread. The walk counts the
// statements of the main thread's read connections over each opening; a screen that read and is not in the list of
// `kReadsWhileOpening` fails.
#include "support/DrawingCheck.h"
#include "support/ReadsWhileOpening.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

inline void expectNoReadsWhileOpening(const QString& where, const std::string& screen, const StartedReads& reads) {
    if (readsWhileOpening(screen)) return;
    EXPECT_EQ(reads.statements, 0) << where.toStdString() << ": opening " << screen << " started " << reads.statements
                                   << " statements on the main thread, the first " << reads.first
                                   << "; read them off the main thread (or list the screen with its reason in "
                                      "support/ReadsWhileOpening.h)";
}

}  // namespace testsupport
