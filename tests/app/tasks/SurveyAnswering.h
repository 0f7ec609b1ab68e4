#pragma once
// A survey screen's questions as the user reaches them: the category scrolled into view, the question's row as drawn,
// and its switch tapped on the side of the answer.
#include "app/common/DCRoundSwitch.h"
#include "app/shell/ShellTestSupport.h"
#include "app/tasks/ZEncuesta.h"
#include "kit/controller/ViewTag.h"
#include "kit/gesture/TapGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <string>

namespace tasktest {

// The section of category `cat` in the category table; -1 when the survey does not show it.
inline int sectionOf(ZEncuesta* survey, const std::string& cat) {
    for (std::size_t i = 0; i < survey->categorias().size(); ++i)
        if (survey->categorias()[i]->ID_CAT() == cat) return static_cast<int>(i);
    return -1;
}

// Whether category `cat`'s row is on screen: the table keeps cells for the rows on screen only.
inline bool inView(ZEncuesta* survey, const std::string& cat) {
    const int section = sectionOf(survey, cat);
    return section >= 0 && survey->listadoCategorias()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, section));
}

// The drawn row of question `qu` of category `cat`, its category scrolled into view; none when the survey does not
// show it.
inline kit::TableViewCell* questionRow(ZEncuesta* survey, const std::string& cat, const std::string& qu) {
    kit::TableView* categories = survey->listadoCategorias();
    for (std::size_t c = 0; c < survey->preguntas().size(); ++c) {
        const auto& list = survey->preguntas()[c];
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (list[r]->ID_CAT() != cat || list[r]->ID_QU() != qu) continue;
            const auto section = kit::IndexPath::forRow(0, static_cast<int>(c));
            if (!categories->cellForRowAtIndexPath(section)) {
                categories->scrollToRowAtIndexPath(section, kit::TableViewScrollPosition::Middle, false);
                shelltest::pump();
            }
            kit::TableViewCell* row = categories->cellForRowAtIndexPath(section);
            auto* questions =
                row ? qobject_cast<kit::TableView*>(kit::viewWithTag(row, ZEncuesta::kTagPreguntas + static_cast<int>(c)))
                    : nullptr;
            return questions ? questions->cellForRowAtIndexPath(kit::IndexPath::forRow(static_cast<int>(r), 0)) : nullptr;
        }
    }
    return nullptr;
}

inline DCRoundSwitch* questionSwitch(ZEncuesta* survey, const std::string& cat, const std::string& qu) {
    kit::TableViewCell* row = questionRow(survey, cat, qu);
    return row ? qobject_cast<DCRoundSwitch*>(row->accessoryView()) : nullptr;
}

// Taps the switch of an unanswered question on the side of the answer: "Si" on the right, "No" on the left.
inline bool answer(ZEncuesta* survey, const std::string& cat, const std::string& qu, bool si) {
    DCRoundSwitch* sw = questionSwitch(survey, cat, qu);
    if (!sw) return false;
    sw->tapRecognizer()->simulateTap(QPointF(si ? sw->width() - 5 : 5, sw->height() / 2.0));
    shelltest::pump();
    return sw->hasValue() && sw->isOn() == si;
}

}  // namespace tasktest
