// The package databases' page cipher: files written before its arithmetic moved to libsodium open and read back
// whole, a page whose ciphertext, nonce or tag changed still fails to read, and the stream and tags are the portable
// code's own for every length and block counter the page functions use, a counter that wraps within a page included.
#include "mobile/core/PersistenceError.h"
#include "mobile/db/Connection.h"
#include "support/BuiltProgram.h"
#include "support/TempDir.h"

#include "SodiumPageCipher.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The encrypting SQLite's portable ChaCha20 and Poly1305, compiled from its own source for comparison.
extern "C" {
void portable_chacha20_xor(void* data, size_t n, const uint8_t key[32], const uint8_t nonce[12], uint32_t counter);
void portable_poly1305(const uint8_t* msg, size_t n, const uint8_t key[32], uint8_t tag[16]);
}

namespace {
namespace FILE_LOCAL {

// A key as the vault makes them: 32 random bytes in hexadecimal.
constexpr const char* kKey = "5f0e2c9a7b3d41e8a6c2f90d1b7e4a3c8d2f6e1a9b0c7d5e3f4a2b1c0d9e8f7a";
constexpr int kReserved = 32;  // the cipher's nonce and tag at the end of each page

// Row `id`'s text: lengths from a few bytes to a text that runs over several pages of either size.
std::string rowText(int id) {
    const std::size_t length = id == 25 ? 45000 : static_cast<std::size_t>(id) * 40;
    std::string text = "Señal número " + std::to_string(id) + ": ";
    for (std::size_t i = 0; text.size() < length; ++i) text.push_back(static_cast<char>('a' + (id * 7 + i) % 26));
    return text;
}
constexpr int kRows = 25;

// What a package database of `pageSize` keeps, written as the runtime writes it.
void writeSample(const std::filesystem::path& file, int pageSize) {
    mobile::Connection c(file, mobile::Connection::Mode::Writer, true, pageSize, kKey);
    c.exec("CREATE TABLE sample (id INTEGER PRIMARY KEY, name TEXT NOT NULL)");
    auto insert = c.prepare("INSERT INTO sample (id, name) VALUES (?, ?)");
    for (int id = 1; id <= kRows; ++id) {
        insert.bindInt64(1, id);
        insert.bindText(2, rowText(id));
        insert.runRewound();
    }
}

// Every row of the file, read as the runtime's readers read it; an unreadable page raises.
void expectSampleRows(const std::filesystem::path& file) {
    mobile::Connection c(file, mobile::Connection::Mode::Reader, false, 0, kKey);
    auto rows = c.prepare("SELECT id, name FROM sample ORDER BY id");
    int expected = 1;
    while (rows.step()) {
        ASSERT_EQ(rows.int64(0), expected);
        ASSERT_EQ(rows.text(1), rowText(expected)) << "row " << expected;
        ++expected;
    }
    EXPECT_EQ(expected, kRows + 1);
}

// writeSample's file of `pageSize`, as the build wrote it while the cipher still ran on the library's portable code.
std::filesystem::path committedSample(int pageSize) {
    return testsupport::builtProgram("data") + ("/encrypted-" + std::to_string(pageSize) + ".db");
}

TEST(PageCipher, FilesWrittenBeforeOpenAndReadBackWhole) {
    for (int pageSize : {16384, 1024}) {
        SCOPED_TRACE(pageSize);
        testsupport::TempDir tmp;
        const auto file = tmp / "sample.db";
        // A copy: opening the file writes its log and index beside it.
        std::filesystem::copy_file(committedSample(pageSize), file);
        EXPECT_FALSE(mobile::Connection::plainFile(file));
        expectSampleRows(file);
    }
}

// The result of reading every row of `file` through SQLite itself, keyed as the runtime keys it.
int readEveryRow(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        mobile::Connection::applyKey(db, kKey);
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master; SELECT sum(length(name)) FROM sample", nullptr, nullptr,
                          nullptr);
    }
    sqlite3_close_v2(db);
    return rc;
}

TEST(PageCipher, APageChangedOnDiskFailsToRead) {
    constexpr int pageSize = 16384;
    struct Case {
        const char* what;
        int page;
        int offset;  // in the page; negative: from its end
        int error;
    };
    const Case cases[] = {
        {"the first byte a data page encrypts", 2, 0, SQLITE_CORRUPT},
        {"the last byte a data page encrypts", 2, pageSize - kReserved - 1, SQLITE_CORRUPT},
        {"a byte of a page further on", 4, 5000, SQLITE_CORRUPT},
        {"its nonce", 2, -kReserved, SQLITE_CORRUPT},
        {"its tag", 3, -1, SQLITE_CORRUPT},
        {"the first page's schema", 1, 200, SQLITE_NOTADB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir tmp;
        const auto file = tmp / "sample.db";
        writeSample(file, pageSize);
        ASSERT_EQ(readEveryRow(file), SQLITE_OK);
        ASSERT_GE(std::filesystem::file_size(file), std::uintmax_t{5} * pageSize);

        const std::streamoff at = std::streamoff{c.page - 1} * pageSize + (c.offset < 0 ? pageSize : 0) + c.offset;
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(at);
        const char before = static_cast<char>(f.get());
        f.seekp(at);
        f.put(static_cast<char>(before ^ 0x01));
        f.close();
        EXPECT_EQ(readEveryRow(file) & 0xff, c.error);
    }
}

TEST(PageCipher, StreamAndTagsAreThePortableCodesOwn) {
    std::array<uint8_t, 32> key{};
    std::array<uint8_t, 12> nonce{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i * 29 + 3);
    for (std::size_t i = 0; i < nonce.size(); ++i) nonce[i] = static_cast<uint8_t>(0xF0 - i * 11);
    // What the page functions ask for (the one-time keys, a first page past its salt, whole pages of both sizes, the
    // tag over a page with its nonce) and the block edges around them.
    const std::size_t lengths[] = {0,
                                   1,
                                   63,
                                   64,
                                   65,
                                   127,
                                   128,
                                   1024 - kReserved,
                                   1024 - kReserved - 24,
                                   16,
                                   1008,
                                   16384 - kReserved,
                                   16384 - kReserved - 24,
                                   16384 - kReserved + 16};
    // Counters come from the page's random nonce: near the top of the 32 bits a page's blocks wrap to 0.
    const uint32_t counters[] = {0, 1, 0x9E3779B9u, 0xFFFFFF00u, 0xFFFFFFF0u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    for (std::size_t n : lengths) {
        std::vector<uint8_t> text(n);
        for (std::size_t i = 0; i < n; ++i) text[i] = static_cast<uint8_t>(i * 131 + n);
        for (uint32_t counter : counters) {
            SCOPED_TRACE(::testing::Message() << n << " bytes from block " << counter);
            auto ours = text;
            auto portable = text;
            mirvoda_chacha20_xor(ours.data(), n, key.data(), nonce.data(), counter);
            portable_chacha20_xor(portable.data(), n, key.data(), nonce.data(), counter);
            ASSERT_EQ(ours, portable);
        }
        std::array<uint8_t, 16> ourTag{};
        std::array<uint8_t, 16> portableTag{};
        mirvoda_poly1305(text.data(), n, key.data(), ourTag.data());
        portable_poly1305(text.data(), n, key.data(), portableTag.data());
        EXPECT_EQ(ourTag, portableTag) << n << " bytes";
    }
}

}  // namespace FILE_LOCAL
}  // namespace
