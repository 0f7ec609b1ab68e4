/*
 * Turns the user's trips into three flags, where a home pane or task trip holds back an agenda
 * that is due and takeDue uses it up.
 */
#include "app/shell/AgendaReturn.h"

void AgendaReturn::expect() {
    if (!task_) due_ = true;
}

void AgendaReturn::beginHomePaneTrip(bool task) {
    homePane_ = true;
    if (task) task_ = true;
}

void AgendaReturn::activityOpened() {
    if (homePane_)
        task_ = true;
    else
        due_ = true;
}

void AgendaReturn::partnerOpened() {
    if (!homePane_) due_ = true;
}

void AgendaReturn::activityLeft() {
    if (task_)
        task_ = false;
    else
        due_ = true;
}

bool AgendaReturn::takeDue() {
    // A held-back agenda stays due for a later call.
    if (homePane_ || task_ || !due_) return false;
    due_ = false;
    return true;
}
