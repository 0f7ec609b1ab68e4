#pragma once
// What a download handed out, row by row (key, version, upsert or delete), kept beside its token so that the
// device's acknowledgement records exactly what it received. Handed in steps to the mark writer as the download
// goes, which writes them beside the stream: a large download never stages its whole group before its first
// frame, nor waits for its marks between frames.
//
// A reset download is written straight into the device's rows instead (the caller cleared them first): a device
// that does not apply it records no synchronization of the group and asks for a reset again, which clears them
// anew; so its acknowledgement has nothing left to copy, and the next request does not wait for that copy.
#include "backend/MarkWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace backend {

class DownloadMarks {
public:
    // `directDevice`: the number of the device whose rows a reset download writes; 0: staged beside the token.
    DownloadMarks(MarkWriter& writer, std::string token, std::size_t marksPerStep, std::int64_t directDevice = 0);

    // Handed over once a step is full. Throws ApiError (409) when a later synchronization of the device has
    // replaced this download: its marks were discarded with its token, and none may be left behind.
    void add(std::int64_t tid, std::string_view rowKey, std::int64_t version, bool deleted);
    // Hands over the rest with the seal and returns once every mark of the download is written; throws as add.
    void finish(MarkStep::Seal seal);

private:
    MarkStep freshStep() const;
    void handOver();

    MarkWriter& writer_;
    const std::string token_;
    const std::size_t marksPerStep_;
    const std::int64_t directDevice_;
    std::shared_ptr<MarkWriter::Progress> progress_;
    MarkStep step_;
};

}  // namespace backend
