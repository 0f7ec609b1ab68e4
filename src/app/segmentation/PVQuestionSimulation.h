/*
 * Holds one node of the question tree as plain data and checks nothing itself. For each answer a
 * final flag tells which fields count: when set, the outcome's text, type and image level;
 * otherwise the number of the next question. The simulator reads the flag first and then moves on
 * or finishes.
 */
#pragma once
// One question of the establishment-type simulator: its text, where each answer leads (another question or an
// outcome with its establishment type and image level) and the progress shown while it is asked.
#include <QString>

#include <cstdint>
#include <optional>

class PVQuestionSimulation {
public:
    // Many neighbouring parameters share a type, so swapped arguments still compile. The flags,
    // next numbers and texts come as yes before no, but the last four are grouped by answer: type
    // and image for yes, then type and image for no.
    PVQuestionSimulation(QString question, std::int32_t number, bool finalYes, bool finalNo, std::int32_t nextQuestionYes,
                         std::int32_t nextQuestionNo, float progress, std::optional<QString> segmentationYes,
                         std::optional<QString> segmentationNo, std::optional<QString> segmentationOther, bool optionsYesNo,
                         std::optional<QString> typeYes, std::optional<QString> imageYes, std::optional<QString> typeNo,
                         std::optional<QString> imageNo)
        : question_(std::move(question)),
          number_(number),
          finalYes_(finalYes),
          finalNo_(finalNo),
          nextQuestionYes_(nextQuestionYes),
          nextQuestionNo_(nextQuestionNo),
          progress_(progress),
          segmentationYes_(std::move(segmentationYes)),
          segmentationNo_(std::move(segmentationNo)),
          segmentationOther_(std::move(segmentationOther)),
          optionsYesNo_(optionsYesNo),
          typeYes_(std::move(typeYes)),
          imageYes_(std::move(imageYes)),
          typeNo_(std::move(typeNo)),
          imageNo_(std::move(imageNo)) {}

    const QString& question() const { return question_; }
    void setQuestion(const QString& v) { question_ = v; }
    // Must equal the question's position in the store, because the simulator keeps this number as
    // the index for its next lookup.
    std::int32_t number() const { return number_; }
    void setNumber(std::int32_t v) { number_ = v; }
    // When true, "yes" ends the run and nextQuestionYes() is not read.
    bool finalYes() const { return finalYes_; }
    void setFinalYes(bool v) { finalYes_ = v; }
    bool finalNo() const { return finalNo_; }
    void setFinalNo(bool v) { finalNo_ = v; }
    // A position in the store. Final answers carry 0 here, which is also the position of the first
    // question, so 0 alone does not mean "no next question".
    std::int32_t nextQuestionYes() const { return nextQuestionYes_; }
    void setNextQuestionYes(std::int32_t v) { nextQuestionYes_ = v; }
    std::int32_t nextQuestionNo() const { return nextQuestionNo_; }
    void setNextQuestionNo(std::int32_t v) { nextQuestionNo_ = v; }
    // Share of the bar to fill, from 0 to 1. The built-in questions stay at 0.9 or below; an
    // outcome fills the bar whatever this says.
    float progress() const { return progress_; }
    void setProgress(float v) { progress_ = v; }
    // Text shown when "yes" is final; an absent one shows as an empty text.
    const std::optional<QString>& segmentationYes() const { return segmentationYes_; }
    void setSegmentationYes(const std::optional<QString>& v) { segmentationYes_ = v; }
    const std::optional<QString>& segmentationNo() const { return segmentationNo_; }
    void setSegmentationNo(const std::optional<QString>& v) { segmentationNo_ = v; }
    // The third answer has no final flag and no next question: choosing it shows this text at
    // once.
    const std::optional<QString>& segmentationOther() const { return segmentationOther_; }
    void setSegmentationOther(const std::optional<QString>& v) { segmentationOther_ = v; }
    // True titles the two buttons as yes and no and hides the third; false gives them their other
    // titles and shows the third.
    bool optionsYesNo() const { return optionsYesNo_; }
    void setOptionsYesNo(bool v) { optionsYesNo_ = v; }
    // An empty image level is a value (it clears the level); an absent one leaves it as it is.
    const std::optional<QString>& typeYes() const { return typeYes_; }
    void setTypeYes(const std::optional<QString>& v) { typeYes_ = v; }
    const std::optional<QString>& imageYes() const { return imageYes_; }
    void setImageYes(const std::optional<QString>& v) { imageYes_ = v; }
    const std::optional<QString>& typeNo() const { return typeNo_; }
    void setTypeNo(const std::optional<QString>& v) { typeNo_ = v; }
    const std::optional<QString>& imageNo() const { return imageNo_; }
    void setImageNo(const std::optional<QString>& v) { imageNo_ = v; }

private:
    QString question_;
    std::int32_t number_;
    bool finalYes_;
    bool finalNo_;
    std::int32_t nextQuestionYes_;
    std::int32_t nextQuestionNo_;
    float progress_;
    std::optional<QString> segmentationYes_;
    std::optional<QString> segmentationNo_;
    std::optional<QString> segmentationOther_;
    bool optionsYesNo_;
    std::optional<QString> typeYes_;
    std::optional<QString> imageYes_;
    std::optional<QString> typeNo_;
    std::optional<QString> imageNo_;
};
