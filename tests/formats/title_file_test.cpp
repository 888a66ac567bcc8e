/*
 * Writes and reads TITLE.FIL in a work directory made for the case, and compares whole TitleFile
 * values instead of single titles. One test checks that what the writer puts comes back unchanged,
 * one lists the foreign forms the reader takes, and one lists the bytes that make it refuse the
 * file with a line and a column. An expected value is built by a helper in the same shape the
 * reader fills, so a title on the wrong line fails the comparison too.
 */
#include "formats/title_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/files.h"
#include "tests/support/work_dir.h"

namespace {

// Titles stand at index 1 to 3, so an index is also the line number the reader's messages give.
TitleFile titles_of(std::string first, std::string second, std::string third) {
    TitleFile titles;
    titles.lines[1] = std::move(first);
    titles.lines[2] = std::move(second);
    titles.lines[3] = std::move(third);
    return titles;
}

}  // namespace

TEST(TitleFile, WhatTheWriterPutsTheReaderReturns) {
    TempWorkDir dir;
    const TitleFile titles = titles_of("123 Main Street, Suite 4", "", "  Boston, MA \"02101\" ");
    ASSERT_TRUE(write_title_file(titles));
    // The empty second title still takes its own CR LF, or the third would be read back as the
    // second. Blanks and quotation marks go out as they are, with no quoting.
    EXPECT_EQ(read_file("TITLE.FIL"), "123 Main Street, Suite 4\r\n\r\n  Boston, MA \"02101\" \r\n");
    const Outcome<TitleFile> read = read_title_file();
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(*read, titles);
}

// A file the editor did not write is read as the wheel has always read it.
TEST(TitleFile, AcceptedForms) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nothing: no file
        TitleFile titles;
    };
    // An absent file and an empty one are both a success with three empty titles. The 26 letters
    // are cut after X, the 24th. Control characters on the fourth line do no harm, since only
    // three lines are titles.
    const Case cases[] = {
        {"absent", std::nullopt, {}},
        {"empty", std::string(), {}},
        {"LF line ends, two lines", std::string("First\nSecond\n"), titles_of("First", "Second", "")},
        {"no line end, a trailing Ctrl-Z", std::string("Only\x1A"), titles_of("Only", "", "")},
        {"longer lines cut to 24", std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nx\r\ny\r\n"),
         titles_of("ABCDEFGHIJKLMNOPQRSTUVWX", "x", "y")},
        {"lines after the third are no titles", std::string("a\r\nb\r\nc\r\nd\x07\x1b\r\n"),
         titles_of("a", "b", "c")},
        {"bytes above 127", std::string("Z\xc3\xbcrich\r\n\xff\r\n\r\n"), titles_of("Z\xc3\xbcrich", "\xff", "")},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        // No bytes means no file at all, which keeps "absent" apart from "empty", where a file of
        // length 0 is written.
        if (c.bytes) write_file("TITLE.FIL", *c.bytes);
        const Outcome<TitleFile> read = read_title_file();
        ASSERT_TRUE(read) << c.what << ": " << read.message;
        EXPECT_EQ(*read, c.titles) << c.what;
    }
    // A directory of that name is no title file, as for the existence test everywhere.
    TempWorkDir dir;
    std::filesystem::create_directory("TITLE.FIL");
    const Outcome<TitleFile> read = read_title_file();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, TitleFile{});
}

TEST(TitleFile, DamagedAndHostileFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const std::string file = "Title file TITLE.FIL: ";
    // Columns count from 1: "Astro" fills 1 to 5, so the tab is at 6. The whole line is checked
    // and not just the 24 characters kept, hence column 31 after 30 x's. The NUL case gives its
    // length, 8, because a string built from the bare literal would end before the NUL.
    const Case cases[] = {
        {"a tab", "Astro\tServices\r\n\r\n\r\n", file + "title line 1 holds a control character at column 6"},
        {"an escape sequence", "a\r\n\x1b[2J\r\n\r\n", file + "title line 2 holds a control character at column 1"},
        {"a NUL", std::string("a\r\nb\r\nc\0", 8), file + "title line 3 holds a control character at column 2"},
        {"a DEL", "a\x7f\r\n", file + "title line 1 holds a control character at column 2"},
        {"a lone CR", "one\rtwo\r\n", file + "title line 1 holds a control character at column 4"},
        {"a form feed past column 24", std::string(30, 'x') + "\f\r\n",
         file + "title line 1 holds a control character at column 31"},
        {"a Ctrl-Z not at the end", "a\x1A\r\nb\r\n", file + "title line 1 holds a control character at column 2"},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        write_file("TITLE.FIL", c.bytes);
        const Outcome<TitleFile> read = read_title_file();
        EXPECT_FALSE(read) << c.what;
        EXPECT_EQ(read.message, c.message) << c.what;
        // A refusal must leave the user's file byte for byte as it was.
        EXPECT_EQ(read_file("TITLE.FIL"), c.bytes) << c.what;
    }
}
