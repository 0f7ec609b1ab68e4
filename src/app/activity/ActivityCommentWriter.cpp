/*
 * Keeps the edited comment texts in a state guarded by a mutex and writes them on one background
 * lane. An edit marks its type dirty; chequearComentarios() takes the dirty texts and queues their
 * write, and a write that fails marks its type dirty again. The queued job shares ownership of the
 * state, so it can outlive the writer. escribirAhora() goes through the same lane, and so runs
 * behind writes already queued.
 */
#include "app/activity/ActivityCommentWriter.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/activity/ZActivityControl.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/PackageDataWorker.h"
#include "foundation/Dispatch.h"
#include "kit/alert/AlertView.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/log/Logger.h"

namespace {
namespace FILE_LOCAL {

// One lane for the comments of every activity: writes of one activity never overlap, and the lanes stay few.
std::string laneFor(const std::string&) { return "comentarios"; }

}  // namespace FILE_LOCAL
}  // namespace

// A null `db` is resolved here, on the constructing thread, because the queued writes run
// elsewhere and must open their scope on this same database.
ActivityCommentWriter::ActivityCommentWriter(std::string actvtId, std::shared_ptr<mobile::Database> db)
    : id_(std::move(actvtId)), db_(db ? std::move(db) : SUP_MIRVOMIRVODB::instance()), state_(std::make_shared<State>()) {}

QString ActivityCommentWriter::nombreComentario(const std::string& tipo) {
    if (tipo == "ZP01") return QStringLiteral("Objetivo");
    if (tipo == "ZP02") return QStringLiteral("Resultado");
    return QStringLiteral("Próxima visita");
}

QString ActivityCommentWriter::mensajeBloqueado(const std::string& tipo) {
    return QStringLiteral("El comentario de %1 se encuentra bloqueado por otra transacción.").arg(nombreComentario(tipo));
}

void ActivityCommentWriter::edit(const std::string& tipo, const std::string& text) {
    std::lock_guard lock(state_->mutex);
    state_->texts[tipo] = text;
    state_->dirty.insert(tipo);
    ++state_->edits[tipo];
}

bool ActivityCommentWriter::modified(const std::string& tipo) const {
    std::lock_guard lock(state_->mutex);
    return state_->dirty.count(tipo) > 0;
}

// Answers the last edited text even after it has been written, since a write clears only the dirty
// mark; nullopt means never edited.
std::optional<std::string> ActivityCommentWriter::text(const std::string& tipo) const {
    std::lock_guard lock(state_->mutex);
    const auto it = state_->texts.find(tipo);
    return it == state_->texts.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void ActivityCommentWriter::chequearComentarios(std::function<void(const std::vector<std::string>& failed)> done) {
    struct Write {
        std::string tipo;
        std::string text;
        int edit;
    };
    std::vector<Write> writes;
    {
        std::lock_guard lock(state_->mutex);
        for (const auto& tipo : state_->dirty) writes.push_back({tipo, state_->texts[tipo], state_->edits[tipo]});
        // Cleared before the write runs, so modified() already answers false while it is queued.
        // An edit made meanwhile marks the type again and goes out with the next call.
        state_->dirty.clear();
    }
    PackageDataWorker::inOrder(
        FILE_LOCAL::laneFor(id_), "de los comentarios de la actividad", [id = id_, db = db_, state = state_, writes, done] {
            std::vector<std::string> failed;
            mobile::DatabaseScope scope(db);
            for (const auto& w : writes) {
                try {
                    // The activity's own copy on this thread: a screen's object is never shared with the queue.
                    auto activity = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(id);
                    // Caught just below like a failed write, so the remaining comments are still
                    // tried.
                    if (!activity) throw std::runtime_error("la actividad no está en el dispositivo");
                    ZActivityControl::crearComentario(activity, w.tipo, w.text);
                } catch (const std::exception& e) {
                    MLOG_ERROR("ERROR: %@", std::string(e.what()));
                    failed.push_back(w.tipo);
                    // Example: edit 1 is queued, the text is edited again (count 2), then the
                    // write fails. 2 differs from 1, so the mark is left to the newer edit.
                    std::lock_guard lock(state->mutex);
                    // Kept for the next write, unless the representative has written newer text meanwhile.
                    if (state->edits[w.tipo] == w.edit) state->dirty.insert(w.tipo);
                    kit::AlertView(AlertTitles::kError, mensajeBloqueado(w.tipo), nullptr, ButtonTexts::kAceptar).show();
                }
            }
            // Posted even when nothing was dirty; an empty list means no write failed.
            if (done) foundation::mainAsync([done, failed] { done(failed); });
        });
}

void ActivityCommentWriter::esperarEscrituras() { PackageDataWorker::waitForLane(FILE_LOCAL::laneFor(id_)); }

void ActivityCommentWriter::escribirAhora(const std::string& actvtId, const std::string& tipo, const std::string& text) {
    // Capturing by reference works because the call waits for the job. No writer's dirty marks are
    // touched here.
    PackageDataWorker::inOrderAndWait(FILE_LOCAL::laneFor(actvtId), [&, db = SUP_MIRVOMIRVODB::instance()] {
        mobile::DatabaseScope scope(db);
        auto activity = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(actvtId);
        if (!activity) throw std::runtime_error("la actividad no está en el dispositivo");
        ZActivityControl::crearComentario(activity, tipo, text);
    });
}
