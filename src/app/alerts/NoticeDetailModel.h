#pragma once
// What the notice detail shows, read in one go off the main thread: the notice as stored (none once a
// synchronization took it away), its main responsible's name, its status's text and its comment.
#include "SUP_MIRVONOTIFICATION.h"

#include <QString>

#include <memory>
#include <string>

struct NoticeDetailModel {
    std::shared_ptr<SUP_MIRVONOTIFICATION> aviso;
    QString creadoPor;
    QString estado;
    QString comentario;

    static NoticeDetailModel read(const std::string& notifId);
};
