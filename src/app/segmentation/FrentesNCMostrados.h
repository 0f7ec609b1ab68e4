#pragma once
// What the non-beer fronts panel shows of a client, read in one go off the main thread: the codes of each section
// (a change queued on the device over the downloaded row) and their front and O/P/B descriptions.
#include "app/segmentation/ZFrenteSegmentationNCRules.h"

#include <QString>
#include <QStringList>

#include <array>

struct FrentesNCMostrados {
    bool leido = false;  // false only before the first read has answered
    std::array<ZFrenteSegmentationNCRules::Codigos, ZFrenteSegmentationNCRules::kSecciones> codigos;
    // Per section, the front's description above the O/P/B's; both empty for a kind without codes.
    std::array<QStringList, ZFrenteSegmentationNCRules::kSecciones> listaOC{
        QStringList{QString(), QString()}, QStringList{QString(), QString()}, QStringList{QString(), QString()}};

    static FrentesNCMostrados leer(const QString& cliente);
};
