#pragma once
// What the alert and notice sheets write, off the main thread: every write and the sheets' sending go on one lane in
// the order asked, so a close follows the results and the comment written before it and the sending follows them
// all. Each
// write finds its rows again by key: the sheet hands values, never its objects. What a write answers runs on the
// main thread while `owner` lives; the write itself carries on whatever becomes of the sheet.
#include "SUP_MIRVOA_ALERT_COMMENTS.h"
#include "SUP_MIRVOA_ALERT_RESULTS.h"
#include "mobile/values/Date.h"
#include "mobile/values/Time.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AlertSheetWrites {
public:
    AlertSheetWrites() = delete;

    // A result of the alert's type recorded on it: answers the line as stored, or the error.
    using Added = std::function<void(std::shared_ptr<SUP_MIRVOA_ALERT_RESULTS> line, std::optional<QString> error)>;
    static void addResult(QObject* owner, const std::string& alertId, const std::string& codegruppe,
                          const std::string& resultCode, Added done);

    // A line taken back (a creation not yet sent) or deleted; answers the keys of the lines that went.
    struct Deletion {
        std::int64_t key = 0;
        bool takeBack = false;
    };
    static void deleteResults(QObject* owner, const std::string& alertId, std::vector<Deletion> lines,
                              std::function<void(std::vector<std::int64_t> gone)> done);

    // The comment written over the line `targetKey` (a new line without it), the lines of `deletedKeys` deleted;
    // answers the alert's lines as stored afterwards, and whether the line written over was refused.
    struct Comment {
        std::string text;
        std::vector<std::int64_t> deletedKeys;
        std::optional<std::int64_t> targetKey;
    };
    using CommentSaved = std::function<void(mobile::ObjectList<SUP_MIRVOA_ALERT_COMMENTS> lines, bool refused)>;
    static void saveComment(QObject* owner, const std::string& alertId, Comment comment, CommentSaved done);

    // The commitment date kept as it is picked or cleared, and its operation when the sheet hands it over.
    static void keepCommitmentDate(const std::string& alertId, std::optional<mobile::Date> date);
    static void updateCommitmentDate(const std::string& alertId);

    // The alert closed at `date` and `time`, in one durable step with its submission when `online`: answers the
    // error of a close that did not happen.
    static void close(QObject* owner, const std::string& alertId, mobile::Date date, mobile::Time time, bool online,
                      std::function<void(std::optional<QString> error)> done);

    // Runs `work` on the lane after the writes given before it: a sending, a notice's write, a list's reread.
    static void afterWrites(const std::string& whose, std::function<void()> work);
    // Waits for what was given to the lane so far: a test's look at what was stored.
    static void waitForWrites();
    // The lane the sheets' reads wait for: a sheet shows what the writes given before its read stored.
    static const std::string& lane();
};
