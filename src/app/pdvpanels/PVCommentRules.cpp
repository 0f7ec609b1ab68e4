/*
 * Decides, from the lines passed in and nothing else, which comment text is shown and which
 * operation a save records.
 */
#include "app/pdvpanels/PVCommentRules.h"

#include "app/common/StoredText.h"

int PVCommentRules::firstLineIndex(const QList<Line>& lines) {
    for (int i = 0; i < lines.size(); ++i)
        if (!lines.at(i).deleted && lines.at(i).ind == kFirstLine) return i;
    return -1;
}

QString PVCommentRules::shownText(const QList<Line>& lines) {
    // A comment operation pending on line "00" carries the whole comment: the other lines are older.
    if (const int first = firstLineIndex(lines); first >= 0) {
        const Line& line = lines.at(first);
        if (line.pending) {
            // If both operation texts are present, the update wins over the upsert.
            if (line.updateText) return *line.updateText;
            if (line.upsertText) return *line.upsertText;
        }
    }
    std::vector<std::string> rows;
    for (const Line& line : lines) {
        if (line.deleted) continue;
        QString text;
        // A pending line contributes its operation texts, not its stored text; with neither set it
        // adds an empty row.
        if (line.pending) {
            if (line.updateText) text += *line.updateText;
            if (line.upsertText) text += *line.upsertText;
        } else if (line.text) {
            text = *line.text;
        }
        rows.push_back(text.toStdString());
    }
    return StoredText::joined(rows);
}

PVCommentRules::Write PVCommentRules::writeFor(const QList<Line>& lines) {
    const int first = firstLineIndex(lines);
    if (first < 0) return Write::UpsertNew;
    const Line& line = lines.at(first);
    // A pending create that is already being replayed is not upserted again: the save falls
    // through to an update.
    if (line.pending && !line.submitted && line.upsertText) return Write::UpsertExisting;
    return Write::UpdateExisting;
}
