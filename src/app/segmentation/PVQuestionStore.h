#pragma once
// The simulator's built-in tree of twelve yes/no questions; question i stands at position i.
#include "app/segmentation/PVQuestionSimulation.h"

#include <QString>

#include <vector>

class PVQuestionStore {
public:
    // Establishment types and image levels the outcomes report.
    static inline const QString kTIPO_RESTAURANTE = QStringLiteral("62");
    static inline const QString kTIPO_BAR = QStringLiteral("42");
    static inline const QString kTIPO_CERVECERIA = QStringLiteral("04");
    static inline const QString kTIPO_CAFETERIA = QStringLiteral("37");
    static inline const QString kTIPO_NOCHE = QStringLiteral("40");
    static inline const QString kTIPO_INTERNACIONAL = QStringLiteral("11");
    static inline const QString kIMAGEN_RICH = QStringLiteral("2");
    static inline const QString kIMAGEN_CONVENCIONAL = QStringLiteral("3");
    static inline const QString kIMAGEN_POPULAR = QStringLiteral("4");

    PVQuestionStore() { createQuestions(); }

    const PVQuestionSimulation& questionAtIndex(int index) const;
    const std::vector<PVQuestionSimulation>& allQuestions() const { return questions_; }

private:
    void createQuestions();

    std::vector<PVQuestionSimulation> questions_;
};
