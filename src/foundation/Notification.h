#pragma once
#include <QString>
#include <QVariantMap>

namespace foundation {

// A named notification with the object it concerns (an opaque identity, never dereferenced) and its user info.
struct Notification {
    QString name;
    const void* object = nullptr;
    QVariantMap userInfo;
};

}  // namespace foundation
