/*
 * Checks that a format file, the 25 lines of flags that select which pairs to search, is written,
 * read back and refused as it should be. Two tables, transit to natal and transit to transit, go
 * through write_format_file or format_file_lines into a temporary directory, and the reader
 * returns them as selections or gives a message naming the file and line. The same check is
 * reached through format_file_at, which takes a path and returns the file's bytes. Table indices
 * start at 1, as do the line numbers in messages, while the line vectors start at 0.
 */
#include "formats/format_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "common/files.h"
#include "tests/support/work_dir.h"

namespace {

// A pair is searched only when its flag is exactly -1.
int selected_pairs(const PairSelections& s) {
    // Each comparison adds 1 or 0 over 11 by 13 natal cells and 11 by 10 transit cells. Index 0 is
    // skipped, as rows and columns count from 1.
    int count = 0;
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
    // The flags sit in the first and last cells of both tables, with one in the middle, so a row
    // or column lost at an edge or a swapped index shows up.
    natal[1][1] = -1;
    natal[11][13] = -1;
    natal[5][7] = -1;
    pairs[2][1] = -1;
    pairs[11][10] = -1;
    ASSERT_TRUE(write_format_file("ALL.FMT", natal, pairs));
    const std::vector<std::string> lines = *read_text_lines("ALL.FMT");
    // The file has a question, a heading and 11 natal rows, then a second question and heading and
    // 10 transit rows. Natal row i is at index i + 1 and transit row i, from 2 on, at index i +
    // 13; so MO, row 2, is lines[15].
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[1], "    SU MO ME VE MA JU SA UR NE PL NO AS MC ");
    EXPECT_EQ(lines[2], "SU: -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
    // Transit rows form a triangle: row i has i - 1 flags, one for each body before it. MO has one
    // and the last row has 10.
    EXPECT_EQ(lines[15], "MO: -1");

    const Outcome<PairSelections> with_pairs = read_format_file("ALL.FMT", true);
    ASSERT_TRUE(with_pairs) << with_pairs.message;
    EXPECT_EQ(with_pairs->transit_natal, natal);
    EXPECT_EQ(with_pairs->transit_transit, pairs);
    // Without the second table asked for, its flags stay 0 even though the file holds some.
    const Outcome<PairSelections> natal_only = read_format_file("ALL.FMT", false);
    ASSERT_TRUE(natal_only);
    EXPECT_EQ(natal_only->transit_natal, natal);
    EXPECT_EQ(natal_only->transit_transit, TransitTransitTable{});
    EXPECT_EQ(selected_pairs(*with_pairs), 5);
}

// Anything but the 25 lines of flags the writer puts there stops the job with a message that
// names the file and what is wrong; blanks after a line's end and LF line ends are allowed.
TEST(FormatFile, DamagedAndOtherFiles) {
    TransitNatalTable natal{};
    TransitTransitTable pairs{};
    natal[2][3] = -1;
    pairs[3][2] = -1;
    const std::vector<std::string> sound = format_file_lines(natal, pairs);
    const auto with_line = [&](std::size_t index, const std::string& line) {
        std::vector<std::string> lines = sound;
        lines[index] = line;
        return crlf_text(lines);
    };
    std::string with_lf;
    for (const std::string& line : sound) with_lf += line + "   \n";
    // Flags at their places with other text around them, as a hand may write them.
    std::vector<std::string> by_hand = sound;
    // The flags are found by position, from the 5th character on and 3 characters apart: "-1" at
    // characters 5 and 6, " 0" at 8 and 9. The row's label is not compared, so XX passes, and the
    // missing commas do not matter. Only the second flag is 0, which is the j == 2 of the expected
    // table.
    for (std::size_t row = 2; row < 13; ++row) by_hand[row] = "XX  -1  0 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1";
    TransitNatalTable natal_by_hand{};
    for (int i = 1; i <= 11; ++i)
        for (int j = 1; j <= 13; ++j) natal_by_hand[i][j] = j == 2 ? 0 : -1;
    std::vector<std::string> longer = sound;
    longer.push_back("SU: -1");
    // Expected natal flags are given by pointer only where they differ from the sound file's; null
    // means the sound ones. The transit flags are the same in each readable case, since the rows
    // written by hand replace natal rows only.
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nothing: no file
        std::string message;               // empty: read, with the sound file's selections
        const TransitNatalTable* expected = nullptr;  // when not the sound file's
    };
    const std::string stopped = "; job stopped.";
    const std::string not_one = "Format file CASE.FMT is not a format file: ";
    // A flag must be exactly "-1" or " 0", so " 1" is refused, and the number of flags expected
    // depends on the row: 13 for a natal row, 2 for ME and 1 for MO in the second table. Other
    // text before a flag is allowed, but not a control byte. The last case is one byte over the
    // size limit and is refused for its length before its lines are counted.
    const Case cases[] = {
        {"sound", crlf_text(sound), ""},
        {"LF line ends and trailing blanks", with_lf, ""},
        {"rows written by hand", crlf_text(by_hand), "", &natal_by_hand},
        {"absent", std::nullopt, "Format file CASE.FMT cannot be read" + stopped},
        {"empty", std::string(), "Format file CASE.FMT is empty" + stopped},
        {"one line", std::string("Which transit-natal pairs to delineate?\r\n"),
         not_one + "it has 1 line, not the 25 of a format file" + stopped},
        {"a line more", crlf_text(longer), not_one + "it has 26 lines, not the 25 of a format file" + stopped},
        {"another question", with_line(0, "Which pairs?"), not_one + "line 1 is not the transit-natal question" + stopped},
        {"heading", with_line(14, "    SU MO"), not_one + "line 15 is not the heading of the 10 transiting bodies" + stopped},
        {"other flags", with_line(2, "SU:  1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1"),
         not_one + "line 3 is not the row of SU (13 flags, each \"-1\" or \" 0\", from its 5th character on, one every 3 characters)" + stopped},
        {"a short row", with_line(4, "ME: -1,-1"),
         not_one + "line 5 is not the row of ME (13 flags, each \"-1\" or \" 0\", from its 5th character on, one every 3 characters)" + stopped},
        {"a row too short", with_line(16, "ME: -1"),
         not_one + "line 17 is not the row of ME (2 flags, each \"-1\" or \" 0\", from its 5th character on, one every 3 characters)" + stopped},
        {"a control byte before its flag", with_line(15, "\x1bO: -1"),
         not_one + "line 16 is not the row of MO (1 flag, each \"-1\" or \" 0\", from its 5th character on, one every 3 characters)" + stopped},
        {"longer than any format file", std::string(format_file_max_bytes + 1, '\n'),
         "Format file CASE.FMT is longer than a format file (4096 bytes at most)" + stopped},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        if (c.bytes) write_file("CASE.FMT", *c.bytes);
        const Outcome<PairSelections> read = read_format_file("CASE.FMT", true);
        // Compared for the readable cases too, where the message has to be empty.
        EXPECT_EQ(read.message, c.message) << c.what;
        if (c.message.empty()) {
            ASSERT_TRUE(read) << c.what;
            EXPECT_EQ(read->transit_natal, c.expected ? *c.expected : natal) << c.what;
            EXPECT_EQ(read->transit_transit, pairs) << c.what;
        }
    }
}

// A format file named by a path: only a regular file no longer than a format file is read, and
// it is checked as the reader checks it; a device or a FIFO is never read at all.
TEST(FormatFile, AFileGivenByPath) {
    TempWorkDir dir;
    // Tables without any selected pair still make a sound format file.
    const std::string sound = crlf_text(format_file_lines(TransitNatalTable{}, TransitTransitTable{}));
    write_file("sound.fmt", sound);
    write_file("passwd", "root:x:0:0:root:/root:/bin/bash\n");
    // Opening a FIFO for reading waits until something writes to it, and /dev/zero has no end, so
    // the kind of file has to be tested before any read; otherwise this test would hang.
    ASSERT_EQ(::mkfifo("fifo.fmt", 0600), 0);
    const Outcome<std::string> read = format_file_at("./sound.fmt");
    ASSERT_TRUE(read) << read.message;
    // The bytes come back unchanged, line ends included, and not as parsed selections.
    EXPECT_EQ(*read, sound);
    EXPECT_EQ(format_file_at("/dev/zero").message, "Format file /dev/zero is not a regular file");
    EXPECT_EQ(format_file_at("./fifo.fmt").message, "Format file ./fifo.fmt is not a regular file");
    // The wording is that of the reader but without "; job stopped.", which belongs to a running
    // job and not to a file given by path.
    EXPECT_EQ(format_file_at("./passwd").message, "Format file ./passwd is not a format file: it has 1 line, not the 25 of a format file");
    EXPECT_EQ(format_file_at("./missing.fmt").message, "Format file ./missing.fmt cannot be read");
}
