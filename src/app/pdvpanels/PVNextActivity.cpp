#include "app/pdvpanels/PVNextActivity.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"

PVNextActivity::PVNextActivity(kit::TableViewStyle style, QObject* parent) : PVActivityCard(style, {}, parent) {}

PVNextActivity::PVNextActivity(kit::TableViewStyle style, const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity, QObject* parent)
    : PVActivityCard(style, PVActivityCardContent::nextActivity(activity), parent) {}
