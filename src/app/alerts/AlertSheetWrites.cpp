/*
 * Turns what an alert sheet asks for into work on one named lane. The methods copy keys and values
 * into a lambda, and the lambda looks the rows up again, sets their fields, runs their operation
 * and, where the sheet wants to know, passes the outcome to PackageDataWorker::answer together
 * with a QPointer to the owner. The rows are the only state the calls share, so a call that builds
 * on an earlier one relies on having been queued after it. Exceptions caught inside the lambdas
 * are logged or become the error text of the answer; the commitment-date writes let theirs through
 * to the lane.
 */
#include "app/alerts/AlertSheetWrites.h"

#include "SUP_MIRVOALERT_ACTIVE.h"
#include "app/common/PackageDataWorker.h"
#include "app/shell/ShellConstants.h"
#include "mobile/db/DurableUnit.h"
#include "mobile/log/Logger.h"

#include <QPointer>

#include <exception>
#include <stdexcept>
#include <utility>

namespace {
namespace FILE_LOCAL {

// One lane for every alert sheet: a sheet's sending never overtakes what another wrote before it either.
const std::string kLane = "alertas";

// Throws instead of returning null, so callers can use the alert unchecked. An alert that has left
// the device thus takes the same path as a failed write: the catch of the calling lambda, or the
// lane itself where there is none.
std::shared_ptr<SUP_MIRVOALERT_ACTIVE> storedAlert(const std::string& alertId) {
    auto alert = SUP_MIRVOALERT_ACTIVE::findByAlertId(alertId);
    if (!alert) throw std::runtime_error("la alerta no está en el dispositivo");
    return alert;
}

}  // namespace FILE_LOCAL
}  // namespace

using FILE_LOCAL::kLane;
using FILE_LOCAL::storedAlert;

// `done` gets either the stored line or an error text, never both: a success leaves `error` empty,
// and a failure clears `line`.
void AlertSheetWrites::addResult(QObject* owner, const std::string& alertId, const std::string& codegruppe,
                                 const std::string& resultCode, Added done) {
    PackageDataWorker::inOrder(kLane, "del resultado de la alerta",
                               [owner = QPointer<QObject>(owner), alertId, codegruppe, resultCode, done] {
                                   // Both are declared outside the try because the answer after it
                                   // needs whichever one was set.
                                   std::shared_ptr<SUP_MIRVOA_ALERT_RESULTS> line;
                                   std::optional<QString> error;
                                   try {
                                       auto alert = storedAlert(alertId);
                                       line = SUP_MIRVOA_ALERT_RESULTS::getInstance();
                                       line->setALERT_ID(alertId);
                                       line->setAMOUNT(std::nullopt);
                                       line->setCODEGRUPPE(codegruppe);
                                       line->setRESULT_CODE(resultCode);
                                       line->setCOUNTER("");
                                       line->setOBJ_ID(std::nullopt);
                                       line->setOBJ_TYPE(std::nullopt);
                                       line->setALERTACTIVE1(alert);
                                       line->ALERT_ADD_RESULT();
                                   } catch (const std::exception& e) {
                                       MLOG_ERROR("No se pudo añadir el resultado a la alerta %@: %@", alertId, e.what());
                                       // The line may already be half filled when the operation
                                       // throws; dropping it keeps the sheet from listing a result
                                       // that was not recorded.
                                       line.reset();
                                       error = QString::fromUtf8(e.what());
                                   }
                                   PackageDataWorker::answer(owner, [done, line, error] { done(line, error); });
                               });
}

// Each line has its own try, so one failure does not stop the rest. With keys 7, 8 and 9 where 8
// is no longer on the device, `gone` is {7, 9} and the sheet can tell that 8 remains. An empty
// `lines` answers with an empty `gone`.
void AlertSheetWrites::deleteResults(QObject* owner, const std::string& alertId, std::vector<Deletion> lines,
                                     std::function<void(std::vector<std::int64_t> gone)> done) {
    PackageDataWorker::inOrder(kLane, "de los resultados de la alerta",
                               [owner = QPointer<QObject>(owner), alertId, lines = std::move(lines), done] {
                                   std::vector<std::int64_t> gone;
                                   for (const Deletion& d : lines) {
                                       try {
                                           const auto line = SUP_MIRVOA_ALERT_RESULTS::find(d.key);
                                           if (!line) throw std::runtime_error("el resultado no está en el dispositivo");
                                           if (d.takeBack)
                                               line->cancelPending();
                                           else
                                               line->ALERT_DELETE_RESULT();
                                           // Reached only when neither the lookup nor the chosen
                                           // operation threw, so a key in `gone` stands for a line
                                           // really taken back or deleted.
                                           gone.push_back(d.key);
                                       } catch (const std::exception& e) {
                                           // The others go on; this one stays listed.
                                           MLOG_ERROR("No se pudo eliminar el resultado de la alerta %@: %@", alertId, e.what());
                                       }
                                   }
                                   PackageDataWorker::answer(owner, [done, gone] { done(gone); });
                               });
}

// Works in three steps whose order matters: delete the surplus lines, write the text to the target
// or to a new line, then read the alert's lines again. The reread comes last so that the answer
// shows both earlier steps.
void AlertSheetWrites::saveComment(QObject* owner, const std::string& alertId, Comment comment, CommentSaved done) {
    PackageDataWorker::inOrder(
        kLane, "del comentario de la alerta", [owner = QPointer<QObject>(owner), alertId, comment = std::move(comment), done] {
            bool refused = false;
            mobile::ObjectList<SUP_MIRVOA_ALERT_COMMENTS> lines;
            try {
                auto alert = storedAlert(alertId);
                // A key whose row is no longer there is passed over: the line is gone already,
                // which is what was wanted.
                for (std::int64_t key : comment.deletedKeys)
                    if (const auto line = SUP_MIRVOA_ALERT_COMMENTS::find(key)) line->ALERT_DELETE_COMMENTS_FROM_CDB();
                if (comment.targetKey) {
                    // This inner try keeps a failed update of the target from ending the whole
                    // save: the failure becomes `refused`, and the lines are still read again and
                    // answered, so the sheet can show what is really stored.
                    try {
                        const auto line = SUP_MIRVOA_ALERT_COMMENTS::find(*comment.targetKey);
                        if (!line) throw std::runtime_error("la línea del comentario no está en el dispositivo");
                        // Linked as the alert's own line: joining the alert's list would read it.
                        line->setALERTACTIVE1Entity(alert);
                        line->setTEXTID("A001");
                        line->setALERT_ID(alertId);
                        line->setTEXT(comment.text);
                        // A line this device created and has not sent yet is still its create: an update over it
                        // is refused, and the create written again sends the last text.
                        if (line->isPending() && line->isCreated())
                            line->ALERT_UPSERT_COMMENTS(comment.text);
                        else
                            line->ALERT_UPDATE_COMMENTS(comment.text);
                    } catch (const std::exception& e) {
                        MLOG_ERROR("No se pudo actualizar el comentario de la alerta %@: %@", alertId, e.what());
                        refused = true;
                    }
                } else {
                    auto line = SUP_MIRVOA_ALERT_COMMENTS::getInstance();
                    line->setALERTACTIVE1Entity(alert);
                    line->setTEXTID("A001");
                    line->setALERT_ID(alertId);
                    line->setTEXT(comment.text);
                    line->ALERT_UPSERT_COMMENTS(comment.text);
                }
                // Drops the related objects the alert holds, so that the list read next reflects
                // the deletions and the text written above.
                alert->clearRelationshipObjects();
                lines = alert->ALERTCOMMENTSs();
            } catch (const std::exception& e) {
                MLOG_ERROR("No se pudo grabar el comentario de la alerta %@: %@", alertId, e.what());
                return;
            }
            PackageDataWorker::answer(owner, [done, lines, refused] { done(lines, refused); });
        });
}

// An empty `date` is stored as such, which is how a cleared date is kept. This saves the row only;
// the operation that passes the date on is started separately by updateCommitmentDate.
void AlertSheetWrites::keepCommitmentDate(const std::string& alertId, std::optional<mobile::Date> date) {
    // A failure is logged as the lane's work, as the header logged it.
    PackageDataWorker::inOrder(kLane, "de la fecha de compromiso de la alerta", [alertId, date] {
        auto alert = storedAlert(alertId);
        alert->setCOMPRO_DATE(date);
        alert->save();
    });
}

// Takes no date, because the operation runs on the alert as stored. keepCommitmentDate must
// therefore have been asked for first; the shared lane then guarantees that its save is finished
// before this lookup.
void AlertSheetWrites::updateCommitmentDate(const std::string& alertId) {
    PackageDataWorker::inOrder(kLane, "de la fecha de compromiso de la alerta",
                               [alertId] { storedAlert(alertId)->ALERT_UPDATE_FCOMP(); });
}

// Only a failed close, or an alert or unit that cannot be obtained, reaches `done` as an error. A
// failed submission is logged and leaves `error` empty, since by then ALERT_CLOSE has gone
// through.
void AlertSheetWrites::close(QObject* owner, const std::string& alertId, mobile::Date date, mobile::Time time, bool online,
                             std::function<void(std::optional<QString> error)> done) {
    PackageDataWorker::inOrder(
        kLane, "del cierre de la alerta", [owner = QPointer<QObject>(owner), alertId, date, time, online, done] {
            std::optional<QString> error;
            try {
                auto alert = storedAlert(alertId);
                // The close and its submission synced once (the close alone when offline).
                mobile::DurableUnit unit(alert->database());
                // Caught here and not by the outer handler, so that the step below can tell a
                // refused close from one that may be submitted.
                try {
                    alert->setSTATUS(kStatusFinal.toStdString());
                    alert->setCLOUSURE_DATE(date);
                    alert->setCLOUSURE_TIME(time);
                    alert->ALERT_CLOSE();
                } catch (const std::exception& e) {
                    error = QString::fromUtf8(e.what());
                }
                // After a refused close nothing is submitted and the unit is not finished.
                if (!error) {
                    try {
                        // Offline, the submission is skipped but the unit is still finished, so
                        // the close is kept on the device.
                        if (online) alert->submitPending();
                        unit.finish();
                    } catch (const std::exception& e) {
                        MLOG_ERROR("Error enviando peticiones pendientes del MBO SUP_MIRVOALERT_ACTIVE: %@", e.what());
                    }
                }
            } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
            }
            PackageDataWorker::answer(owner, [done, error] { done(error); });
        });
}

// Unlike the writes above, `work` gets no owner check here: whatever it captures must outlive its
// turn on the lane, or be guarded by the caller.
void AlertSheetWrites::afterWrites(const std::string& whose, std::function<void()> work) {
    PackageDataWorker::inOrder(kLane, whose, std::move(work));
}

void AlertSheetWrites::waitForWrites() { PackageDataWorker::waitForLane(kLane); }

// A reference to the very string the writes are queued under, so a read that waits for it cannot
// drift to another lane. It stays valid until the program ends.
const std::string& AlertSheetWrites::lane() { return kLane; }
