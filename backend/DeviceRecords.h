#pragma once
// What a device store records of one device, on that store's connection: its downloads and their marks, and
// what its acknowledgements make of them (the rows and tables it holds). The data store's side of the same steps
// (tokens and deliveries, replay outcomes, first synchronizations) is in Synchronization.
#include "backend/Sqlite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace backend::device_records {

// A new download of the device: its marks may go in from now on. `resetTables`: tables whose rows the device gets
// whole, which it holds nothing of any more.
void recordDownload(Database& db, const std::string& deviceId, std::int64_t deviceNumber, const std::string& package,
                    const std::string& token, std::int64_t createdAt, const std::vector<std::int64_t>& resetTables);
// The device holds what the download handed out, if every mark of it was in; nothing otherwise (one cut short
// names rows the device may never have got).
void applyAcknowledged(Database& db, const std::string& deviceId, std::int64_t deviceNumber, const std::string& package,
                       const std::string& token);
// Whether the download was the device's and every mark of it is in.
bool sealed(Database& db, const std::string& deviceId, const std::string& package, const std::string& token);
// Every download of the device's package goes, with its marks (their writing stops at its next slice).
void discardDownloads(Database& db, const std::string& deviceId, const std::string& package);
// The device holds nothing of these tables.
void forgetTables(Database& db, const std::string& deviceId, std::int64_t deviceNumber, const std::vector<std::int64_t>& tids);
// Everything kept for the device.
void forgetDevice(Database& db, const std::string& deviceId, std::int64_t deviceNumber);
// Downloads made before `time` (seconds) that no device acknowledged, with their marks.
void dropDownloadsBefore(Database& db, std::int64_t time);

}  // namespace backend::device_records
