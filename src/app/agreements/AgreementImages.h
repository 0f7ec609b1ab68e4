#pragma once
// The agreement screens' images (traffic lights, jump buttons), registered on first use.
#include <QImage>
#include <QString>

class AgreementImages {
public:
    static void registerResources();
    static QImage named(const QString& name);
};
