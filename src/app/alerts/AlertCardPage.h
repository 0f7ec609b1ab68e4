#pragma once
// A run of one priority's open alert cards, in the summary's order, with what those cards show: the summary counts
// each priority's open alerts and reads its first run, and a strip the next run once its cards come into sight, so
// that the work follows the cards on screen, not the alerts on the device.
#include "app/alerts/AlertCardFacts.h"

#include <memory>
#include <string>

struct AlertCardPage {
    // The most cards a strip shows, with as many again to scroll through before the next run is read.
    static constexpr int kCards = 12;

    AlertCardFacts::Alerts alerts;
    std::shared_ptr<AlertCardFacts> facts = std::make_shared<AlertCardFacts>();

    // How many alerts of `priority` (a PRIORITY value) are open.
    static int count(const std::string& priority);
    // Every open alert of `priority`, latest expiry first.
    static AlertCardFacts::Alerts all(const std::string& priority);
    // The first cards of `priority`, without their facts.
    static AlertCardFacts::Alerts firstCards(const std::string& priority);
    // The cards of `priority` after the first `skip`, with their facts.
    static AlertCardPage read(const std::string& priority, int skip);
    // What `alerts`' cards show, for cards a strip holds without it.
    static AlertCardPage factsOf(AlertCardFacts::Alerts alerts);
};
