#include "app/pdvpanels/PVLastActivity.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"

PVLastActivity::PVLastActivity(kit::TableViewStyle style, QObject* parent) : PVActivityCard(style, {}, parent) {}

PVLastActivity::PVLastActivity(kit::TableViewStyle style, const std::shared_ptr<SUP_MIRVOACTVT_CLOSED>& activity, QObject* parent)
    : PVActivityCard(style, PVActivityCardContent::lastActivity(activity), parent) {}

PVLastActivity::PVLastActivity(kit::TableViewStyle style, const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity, QObject* parent)
    : PVActivityCard(style, PVActivityCardContent::lastActivity(activity), parent) {}
