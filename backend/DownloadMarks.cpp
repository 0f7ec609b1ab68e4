/*
 * Gathers the marks of a download into steps and submits each full one to the mark writer while
 * the download goes on. The steps share one progress object, on which finish waits after
 * submitting the last of them with the seal.
 */
#include "backend/DownloadMarks.h"

#include <stdexcept>

namespace backend {

DownloadMarks::DownloadMarks(MarkWriter& writer, std::string token, std::size_t marksPerStep, std::int64_t directDevice)
    : writer_(writer),
      token_(std::move(token)),
      marksPerStep_(marksPerStep ? marksPerStep : 1),
      directDevice_(directDevice),
      progress_(std::make_shared<MarkWriter::Progress>()),
      step_(freshStep()) {}

MarkStep DownloadMarks::freshStep() const {
    MarkStep step;
    step.token = token_;
    step.directDevice = directDevice_;
    return step;
}

void DownloadMarks::add(std::int64_t tid, std::string_view rowKey, std::int64_t version, bool deleted) {
    // A reset has no deletes: it sends every row the device is to hold.
    if (deleted && directDevice_ != 0) throw std::logic_error("a reset download marked a row gone");
    step_.add(tid, rowKey, version, deleted);
    if (step_.marks.size() >= marksPerStep_) handOver();
}

void DownloadMarks::handOver() {
    // A fresh step is in place before the submit, so a throw there leaves no moved-from step
    // behind.
    MarkStep full = std::exchange(step_, freshStep());
    writer_.submit(progress_, std::move(full));
}

void DownloadMarks::finish(MarkStep::Seal seal) {
    // The last step goes even without marks, as it carries the seal: with two marks per step, four
    // rows make two full steps and an empty sealed one.
    step_.seal = std::move(seal);
    handOver();
    writer_.wait(progress_);
}

}  // namespace backend
