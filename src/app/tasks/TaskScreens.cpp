/*
 * Registers in the shell the makers of the task list and of an activity's survey screen, so the
 * shell opens both through its registry. The survey's maker also ties the screen to a
 * SurveyOutcome, which copies the answers when the screen reports and passes them to the request's
 * callback.
 */
#include "app/tasks/TaskScreens.h"

#include "app/shell/ShellScreens.h"
#include "app/tasks/ZEncuesta.h"
#include "app/tasks/ZTareaList.h"

namespace {
namespace FILE_LOCAL {

// Hands what the survey screen collected to the visit that asked for it; lives as long as the screen.
class SurveyOutcome : public QObject, public ZEncuestaDelegate {
public:
    // The screen becomes the parent and so owns this object. The request is held by value, because
    // the callback runs long after the maker has returned.
    SurveyOutcome(ZEncuesta* screen, ActivitySurveyRequest request)
        : QObject(screen), screen_(screen), request_(std::move(request)) {}
    void enviarEncuesta() override { tell(true); }
    void enviarEncuestaSinFinalizarActividad() override { tell(true); }

private:
    void tell(bool finished) {
        if (!request_.done || !screen_) return;
        std::vector<std::shared_ptr<EncuestaRespuestas::Respuesta>> lines;
        if (const auto& r = screen_->respuestas())
            for (const auto& [clave, linea] : *r)
                if (linea) lines.push_back(EncuestaRespuestas::copia(*linea));  // the screen keeps its own
        const auto& head = screen_->cuestionario();
        // The id comes from the survey read; if none was read, the requested id stands in.
        // Unanswered surveys give an empty list.
        request_.done(finished, head ? head->ID_SURVEY() : request_.survey.toStdString(), lines);
    }
    QPointer<ZEncuesta> screen_;
    ActivitySurveyRequest request_;
};

}  // namespace FILE_LOCAL
}  // namespace

void TaskScreens::install() {
    ShellScreens::shared().taskList = [](ZTareaListDelegate* delegate) -> HomePaneList* {
        auto* list = new ZTareaList(kit::TableViewStyle::Grouped);
        list->setDelegate(delegate);
        return list;
    };
    // The screen is made as opened from an activity (true), so it builds its own bar and sheet.
    ShellScreens::shared().activitySurvey = [](const ActivitySurveyRequest& request) -> kit::ViewController* {
        auto* screen = new ZEncuesta(true, request.survey, request.activityId, request.desdeBotonEncuesta);
        screen->setDelegado(new FILE_LOCAL::SurveyOutcome(screen, request));
        return screen;
    };
}
