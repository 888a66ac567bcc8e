/*
 * Writes a format file, reads it back, and checks what the reader makes of files that are absent,
 * empty or malformed. The flags live in two tables, transit to natal and transit to transit, which
 * write_format_file turns into text lines and read_format_file returns together as one
 * PairSelections. A failed read is told by its message, and a successful one leaves the message
 * empty.
 */
#include "formats/format_file.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "tests/support/work_dir.h"

namespace {

// A pair is searched only when its flag is exactly -1.
int selected_pairs(const PairSelections& s) {
    int count = 0;
    // Rows and columns count from 1; index 0 of either table is not looked at.
    for (int i = 1; i <= 11; ++i) {
        for (int j = 1; j <= 13; ++j) count += s.transit_natal[i][j] == -1;
        for (int k = 1; k <= 10; ++k) count += s.transit_transit[i][k] == -1;
    }
    return count;
}

}  // namespace

TEST(FormatFile, WhatTheWriterPutsTheReaderReturns) {
    TempWorkDir dir;
    TransitNatalTable natal{};
    TransitTransitTable pairs{};
    // Marks at the first and last cells and in the middle, so that a row or column shifted by one
    // on either side would show.
    natal[1][1] = -1;
    natal[11][13] = -1;
    natal[5][7] = -1;
    pairs[2][1] = -1;
    pairs[11][10] = -1;
    ASSERT_TRUE(write_format_file("ALL.FMT", natal, pairs));
    const std::vector<std::string> lines = *read_text_lines("ALL.FMT");
    // Two heading lines and 11 natal rows, then two more lines and the 10 pair rows 2 to 11: 2 +
    // 11 + 2 + 10 = 25. Index 15 is thus pair row 2, which has a single flag.
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[1], "    SU MO ME VE MA JU SA UR NE PL NO AS MC ");
    EXPECT_EQ(lines[2], "SU: -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
    EXPECT_EQ(lines[15], "MO: -1");

    const Outcome<PairSelections> with_pairs = read_format_file("ALL.FMT", true);
    ASSERT_TRUE(with_pairs) << with_pairs.message;
    EXPECT_EQ(with_pairs->transit_natal, natal);
    EXPECT_EQ(with_pairs->transit_transit, pairs);
    // With false the pair table stays zero although the file holds two marks there.
    const Outcome<PairSelections> natal_only = read_format_file("ALL.FMT", false);
    ASSERT_TRUE(natal_only);
    EXPECT_EQ(natal_only->transit_natal, natal);
    EXPECT_EQ(natal_only->transit_transit, TransitTransitTable{});
    EXPECT_EQ(selected_pairs(*with_pairs), 5);
}

// What a damaged file holds reads as no selection; a file with nothing in it stops the job.
TEST(FormatFile, DamagedAndEmptyFiles) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nothing: no file
        std::string message;               // empty: read, selecting nothing
    };
    // The control-byte case gives its length, 17, because the text holds NUL bytes at which a
    // plain literal would end.
    const Case cases[] = {
        {"absent", std::nullopt, "Format file CASE.FMT cannot be read; job stopped."},
        {"empty", std::string(), "Format file CASE.FMT is empty; job stopped."},
        {"one line", std::string("Which transit-natal pairs to delineate?\r\n"), ""},
        {"rows of other flags", std::string("q\r\nh\r\nSU:  1,-2,7x,x1, 0\r\nMO: ,,,,\r\n"), ""},
        {"control bytes", std::string("q\r\nh\r\nSU: \x1b\x07,\x00\x00\r\n", 17), ""},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        if (c.bytes) write_file("CASE.FMT", *c.bytes);
        const Outcome<PairSelections> read = read_format_file("CASE.FMT", true);
        EXPECT_EQ(read.message, c.message) << c.what;
        if (c.message.empty()) {
            ASSERT_TRUE(read) << c.what;
            EXPECT_EQ(selected_pairs(*read), 0) << c.what;
        }
    }
}
