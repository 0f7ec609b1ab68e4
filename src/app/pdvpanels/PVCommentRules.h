#pragma once
// The comment of a point of sale as its panel shows and saves it: the text built from the stored lines (or the
// text of the comment operation pending on line "00"), and which operation a save records on which line.
#include <QList>
#include <QString>

#include <optional>

class PVCommentRules {
public:
    static inline const QString kFirstLine = QStringLiteral("00");

    struct Line {
        QString ind;
        bool deleted = false;
        bool pending = false;
        bool submitted = false;             // its pending change is being replayed
        std::optional<QString> updateText;  // IM_TEXT of a recorded UPDATE_PDV_COMMENT
        std::optional<QString> upsertText;  // IM_TEXT of a recorded UPSERT_PDV_COMMENT
        std::optional<QString> text;
    };
    // The lines in IND order.
    static QString shownText(const QList<Line>& lines);

    enum class Write {
        UpsertNew,       // no line "00": a new line "00" with UPSERT_PDV_COMMENT
        UpsertExisting,  // line "00" is an unsent create: UPSERT_PDV_COMMENT on it again
        UpdateExisting,  // UPDATE_PDV_COMMENT on the stored line "00"
    };
    static Write writeFor(const QList<Line>& lines);
    // Index of line "00" among the lines, or -1.
    static int firstLineIndex(const QList<Line>& lines);
};
