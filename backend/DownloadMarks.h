#pragma once
// What a download handed out, row by row (key, version, upsert or delete), kept beside its token so that the
// device's acknowledgement records exactly what it received. Written in steps as the download goes, each step
// a short hold of the writer: a large download never stages its whole group before its first frame.
//
// A reset download is written straight into the device's rows instead (the caller cleared them first): a device
// that does not apply it records no synchronization of the group and asks for a reset again, which clears them
// anew; so its acknowledgement has nothing left to copy, and the next request does not wait for that copy.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

class Backend;

class DownloadMarks {
public:
    // `directDevice`: the device whose rows a reset download writes; empty: staged beside the token.
    DownloadMarks(Backend& backend, std::string token, std::size_t rowsPerWrite, std::string directDevice = {});

    // Written once a step is full.
    void add(std::int64_t tid, std::string_view rowKey, std::int64_t version, bool deleted);
    // Writes what is held. Throws ApiError (409) when a later synchronization of the device has replaced this
    // download: its marks were discarded with its token, and none may be left behind.
    void flush();

private:
    struct Mark {
        std::int64_t tid;
        std::size_t keyEnd;  // in keys_
        std::int64_t version;
        bool deleted;
    };

    Backend& backend_;
    const std::string token_;
    const std::size_t rowsPerWrite_;
    const std::string directDevice_;
    std::string keys_;  // the row keys one after another
    std::vector<Mark> marks_;
    std::vector<std::size_t> order_;  // of marks_ as they are written
};

}  // namespace backend
