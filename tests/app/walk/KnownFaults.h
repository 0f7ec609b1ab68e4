#pragma once
// The screen faults the walk knows of and leaves to the screens' repairs, one line each in a file beside the walk:
//   EDITION/MANAGER/SYNC | walk | screen | fault | text
// each part of the edition a name or "*"; the walk is the scheme of the path that opened the screen ("menu", "pdv",
// "geninf", "terms", "dist", "home", "status"); the screen is its class; the fault one of `kFaultNames`; the text
// a piece of the faulty widget's description (its text, object name or class). A fault the list does not name
// fails the walk, and so does a line whose screen the walk opened without showing its fault: the list only shrinks.
#include "support/FrameCheck.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

namespace walk {

struct FaultName {
    testsupport::FrameFault::Kind kind;
    const char* name;
};

inline constexpr FaultName kFaultNames[] = {
    {testsupport::FrameFault::Kind::OutsidePane, "outside-pane"},
    {testsupport::FrameFault::Kind::OverlappingText, "overlap"},
    {testsupport::FrameFault::Kind::UnreadableText, "unreadable"},
    {testsupport::FrameFault::Kind::CutOffText, "cut-off"},
    {testsupport::FrameFault::Kind::TextDoesNotFit, "does-not-fit"},
    {testsupport::FrameFault::Kind::TextOutsideRow, "outside-row"},
    {testsupport::FrameFault::Kind::BrokenWord, "broken-word"},
    {testsupport::FrameFault::Kind::OutsideWindow, "outside-window"},
    {testsupport::FrameFault::Kind::PickerOffRow, "picker-off-row"},
    {testsupport::FrameFault::Kind::FigureForms, "figure-forms"},
    {testsupport::FrameFault::Kind::RowsMarked, "rows-marked"},
    {testsupport::FrameFault::Kind::FigureWrapped, "figure-wrapped"},
    {testsupport::FrameFault::Kind::ControlCovered, "control-covered"},
    {testsupport::FrameFault::Kind::LowContrast, "low-contrast"},
    {testsupport::FrameFault::Kind::SolidBand, "solid-band"},
    {testsupport::FrameFault::Kind::Uncovered, "uncovered"},
};

inline QString faultName(testsupport::FrameFault::Kind kind) {
    for (const FaultName& f : kFaultNames)
        if (f.kind == kind) return QString::fromLatin1(f.name);
    return QStringLiteral("?");
}

inline std::optional<testsupport::FrameFault::Kind> faultKind(const QString& name) {
    for (const FaultName& f : kFaultNames)
        if (name == QLatin1String(f.name)) return f.kind;
    return std::nullopt;
}

// The scheme of a walk's path: "pdv" of "pdv:5.0>1/jump:2".
inline QString walkOf(const QString& path) { return path.section(QLatin1Char(':'), 0, 0); }

struct KnownFault {
    int line = 0;  // in the file, for messages
    QStringList edition;
    QString walk;
    QString screen;
    testsupport::FrameFault::Kind kind{};
    QString text;

    // Whether the line is about a build "JOQ/GC/PROD".
    bool appliesTo(const QString& build) const {
        const QStringList parts = build.split(QLatin1Char('/'));
        if (parts.size() != edition.size()) return false;
        for (qsizetype i = 0; i < parts.size(); ++i)
            if (edition.at(i) != QLatin1String("*") && edition.at(i) != parts.at(i)) return false;
        return true;
    }
    bool matches(const QString& build, const QString& path, const QString& screenKind, const testsupport::FrameFault& f) const {
        return appliesTo(build) && walk == walkOf(path) && screen == screenKind && kind == f.kind &&
               (f.widget.contains(text) || f.other.contains(text));
    }
};

struct KnownFaultList {
    std::vector<KnownFault> faults;
    QStringList errors;  // lines that say nothing the walk can hold a screen to
};

inline KnownFaultList parseKnownFaults(const QString& content) {
    KnownFaultList out;
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = line.split(QLatin1Char('|'));
        const auto error = [&](const QString& why) { out.errors << QStringLiteral("line %1: %2: %3").arg(i + 1).arg(why, line); };
        if (parts.size() != 5) {
            error(QStringLiteral("five parts wanted"));
            continue;
        }
        KnownFault f;
        f.line = static_cast<int>(i + 1);
        f.edition = parts.at(0).trimmed().split(QLatin1Char('/'));
        f.walk = parts.at(1).trimmed();
        f.screen = parts.at(2).trimmed();
        const auto kind = faultKind(parts.at(3).trimmed());
        f.text = parts.at(4).trimmed();
        if (f.edition.size() != 3 || f.walk.isEmpty() || f.screen.isEmpty() || f.text.isEmpty()) {
            error(QStringLiteral("an edition EDITION/MANAGER/SYNC, a walk, a screen and a text wanted"));
            continue;
        }
        if (!kind) {
            error(QStringLiteral("unknown fault \"%1\"").arg(parts.at(3).trimmed()));
            continue;
        }
        f.kind = *kind;
        out.faults.push_back(f);
    }
    return out;
}

inline KnownFaultList readKnownFaults(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        KnownFaultList none;
        none.errors << QStringLiteral("cannot read %1").arg(file);
        return none;
    }
    return parseKnownFaults(QString::fromUtf8(in.readAll()));
}

// The line that would list a fault, for the message of a walk that met it.
inline QString knownFaultLine(const QString& build, const QString& path, const QString& screenKind,
                              const testsupport::FrameFault& f) {
    static const QRegularExpression quoted(QStringLiteral("\"([^\"|]+)\""));
    const auto m = quoted.match(f.widget);
    const QString text = m.hasMatch() ? m.captured(1) : f.widget.section(QStringLiteral(" in "), 0, 0);
    return QStringLiteral("%1 | %2 | %3 | %4 | %5").arg(build, walkOf(path), screenKind, faultName(f.kind), text);
}

}  // namespace walk
