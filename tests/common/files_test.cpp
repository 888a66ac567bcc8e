/*
 * Runs the record files, text files, atomic replacements, printer and cache of shipped files
 * against real files and checks the bytes left on disk. Each test first makes a TempWorkDir and
 * then uses bare relative names, so that object must exist before the first file call and outlive
 * the last. Results are mostly read back by a second route, such as a file size, a directory count
 * or a whole-file read, so a helper is not judged by its return value alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "common/files.h"
#include "common/printer.h"
#include "tests/support/work_dir.h"

TEST(RecordFiles, NumberedFromOneAndZeroPastTheEnd) {
    TempWorkDir dir;
    auto file = open_record_file("T.DAT", 4, RecordAccess::create);
    ASSERT_TRUE(file);
    // Only record 2 is written to the new file. With 4-byte records this makes it 8 bytes long,
    // and record 1, the gap before it, must count as a record and read as zeros.
    const uint8_t second[4] = {1, 2, 3, 4};
    EXPECT_TRUE(write_record(*file, 2, second));
    EXPECT_EQ(record_count(*file), 2);
    // Filled with nines so that the zero sum below proves the read stored zeros and did not merely
    // leave the buffer alone.
    uint8_t got[4] = {9, 9, 9, 9};
    EXPECT_TRUE(read_record(*file, 1, got));
    EXPECT_EQ(got[0] + got[1] + got[2] + got[3], 0);
    EXPECT_TRUE(read_record(*file, 2, got));
    EXPECT_EQ(got[3], 4);
    // The buffer still holds 1, 2, 3, 4 from record 2 here. A read past the end reports false and
    // must also clear it, so a caller that ignores the result sees zeros and not the previous
    // record.
    EXPECT_FALSE(read_record(*file, 3, got));
    EXPECT_EQ(got[0] + got[1] + got[2] + got[3], 0);
    EXPECT_TRUE(close_record_file(*file));
    EXPECT_EQ(std::filesystem::file_size("T.DAT"), 8u);
    EXPECT_FALSE(open_record_file("MISSING.DAT", 4, RecordAccess::read_only));
}

TEST(ExistenceTest, EmptyFileIsAbsentAndDeleted) {
    TempWorkDir dir;
    EXPECT_FALSE(exists_removing_empty("NONE"));
    write_file("EMPTY", "");
    EXPECT_FALSE(exists_removing_empty("EMPTY"));
    EXPECT_FALSE(std::filesystem::exists("EMPTY"));
    write_file("FULL", "x");
    EXPECT_TRUE(exists_removing_empty("FULL"));
}

// The query leaves what it finds; the existence test deletes an empty file. Both call a missing,
// an empty and a folder "absent".
TEST(ExistenceTest, QueryAndTestAgreeAndOnlyTheTestDeletes) {
    TempWorkDir dir;
    const struct {
        const char* what;
        bool present;
        bool left_after_test;
    } cases[] = {{"missing", false, false}, {"empty", false, false}, {"full", true, true}, {"folder", false, true}};
    write_file("empty", "");
    write_file("full", "x");
    std::filesystem::create_directory("folder");
    // The order inside the loop matters: the query runs first and the file must still be there
    // after it, then the deleting test runs on the same name. Only the empty file changes between
    // the two looks at the disk.
    for (const auto& c : cases) {
        EXPECT_EQ(file_present(c.what), c.present) << c.what;
        EXPECT_EQ(std::filesystem::exists(c.what), c.what != std::string("missing")) << c.what;
        EXPECT_EQ(exists_removing_empty(c.what), c.present) << c.what;
        EXPECT_EQ(std::filesystem::exists(c.what), c.left_after_test) << c.what;
    }
}

TEST(TextFiles, ReadBothLineEndsAndIgnoreCtrlZ) {
    TempWorkDir dir;
    // The Ctrl-Z follows the last line end, so it stands where a fourth line would begin. It must
    // not add one.
    write_file("A.TXT", "one\r\ntwo\nthree\r\n\x1A");
    const auto lines = read_text_lines("A.TXT");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three"}));
    write_file("B.TXT", "last line without end");
    EXPECT_EQ(read_text_lines("B.TXT")->size(), 1u);
    // Each element gets its own line end, the last one too, so an empty string becomes a bare CR
    // LF.
    EXPECT_EQ(crlf_text({"a", ""}), "a\r\n\r\n");
    EXPECT_FALSE(read_text_lines("NONE.TXT"));
}

TEST(TextFiles, ReplacementLeavesNoTemporaryAndKeepsOldOnFailure) {
    TempWorkDir dir;
    write_file("KEEP", "old");
    EXPECT_TRUE(replace_file("KEEP", "new"));
    EXPECT_EQ(read_file("KEEP"), "new");
    // Counting the folder's entries finds a leftover temporary whatever its name is: KEEP alone
    // gives 1.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(".")) (void)e, ++entries;
    EXPECT_EQ(entries, 1);
    // A target that cannot be replaced (a directory of that name) leaves everything as it was.
    std::filesystem::create_directory("ADIR");
    EXPECT_FALSE(replace_file("ADIR", "x"));
    EXPECT_TRUE(std::filesystem::is_directory("ADIR"));
    EXPECT_TRUE(append_to_file("LOG", "a"));
    EXPECT_TRUE(append_to_file("LOG", "b"));
    EXPECT_EQ(read_file("LOG"), "ab");
}

TEST(TextFiles, AReplacementWrittenInPiecesReplacesOnlyWhenFinished) {
    TempWorkDir dir;
    write_file("KEEP", "old");
    std::string expected;
    {
        FileReplacement r;
        start_replacement(r, "KEEP");
        // The pieces come to 248,890 bytes, enough that data can reach the disk before the finish.
        // The old content must still be what a reader of KEEP sees at that point.
        for (int n = 0; n < 20000; ++n) {
            const std::string piece = "piece " + std::to_string(n) + "\r\n";
            write_replacement(r, piece);
            expected += piece;
        }
        EXPECT_EQ(read_file("KEEP"), "old");
        EXPECT_TRUE(finish_replacement(r));
    }
    EXPECT_EQ(read_file("KEEP"), expected);
    {
        // One dropped before it is finished leaves the old file and no temporary.
        FileReplacement r;
        // No finish follows, so leaving the block destroys r with the replacement still open, and
        // that has to discard the piece.
        start_replacement(r, "KEEP");
        write_replacement(r, "never");
    }
    EXPECT_EQ(read_file("KEEP"), expected);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(".")) (void)e, ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(TextFiles, PiecesOfAFileFromOneOffsetToAnother) {
    TempWorkDir dir;
    std::string bytes;
    for (int n = 0; n < 30000; ++n) bytes += "line " + std::to_string(n) + "\r\n";
    write_file("BIG", bytes);
    struct Case {
        long long from, to;
        bool whole;  // all the bytes asked for are there
    };
    const long long size = static_cast<long long>(bytes.size());
    // A negative end means up to the end of the file. Starting at or past the end is then a
    // success that delivers nothing, while an explicit end one byte beyond the size is a failure.
    // The file has 348,890 bytes, so offset 70000 lies well inside it.
    const Case cases[] = {{0, -1, true}, {7, 70000, true}, {70000, -1, true}, {size, -1, true},
                          {size - 3, size, true}, {size - 3, size + 1, false}, {size + 5, -1, true}};
    for (const Case& c : cases) {
        std::string got;
        const bool read = read_file_pieces("BIG", c.from, c.to, [&](std::string_view piece) { got.append(piece); });
        EXPECT_EQ(read, c.whole) << c.from << " " << c.to;
        // After a failed read the pieces already delivered are unspecified here, so they are not
        // compared.
        if (!c.whole) continue;
        // The start is clamped because substr throws for a position past the end: size + 5 becomes
        // size, and the expected text is empty.
        const std::size_t from = std::min(static_cast<std::size_t>(c.from), bytes.size());
        const std::size_t to = c.to < 0 ? bytes.size() : static_cast<std::size_t>(c.to);
        EXPECT_EQ(got, bytes.substr(from, to - from)) << c.from << " " << c.to;
    }
    EXPECT_FALSE(read_file_pieces("MISSING", 0, -1, [](std::string_view) {}));
}

TEST(TextFiles, ATemporaryLeftByAStoppedReplacementGoesWithTheNextOne) {
    TempWorkDir dir;
    write_file("KEEP", "old");
    // The temporary's name is the target's name plus .tmp, so a stale one sits exactly where the
    // next replacement writes. It must neither block that replacement nor leak into the result.
    write_file("KEEP.tmp", "half written by a run that was stopped");
    EXPECT_TRUE(replace_file("KEEP", "new"));
    EXPECT_EQ(read_file("KEEP"), "new");
    EXPECT_FALSE(std::filesystem::exists("KEEP.tmp"));
    EXPECT_TRUE(replace_file("KEEP", "newer"));
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(".")) (void)e, ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(TextFiles, ReplacementFollowsTheOperatorsLinkButNeverALinkAtATemporary) {
    TempWorkDir dir;
    // Built from dir.path before the change into work, so the folder lies beside work and is
    // reached from there as ../outside.
    const std::filesystem::path outside = dir.path / "outside";
    std::filesystem::create_directory("work");
    std::filesystem::create_directory(outside);
    std::filesystem::current_path("work");
    write_file("../outside/SHARED.DAT", "old");
    write_file("../outside/VICTIM", "not to be touched");

    // The operator's link to a shared file: the file is replaced, the link stays.
    std::filesystem::create_symlink("../outside/SHARED.DAT", "ASPECT.DAT");
    EXPECT_TRUE(replace_file("ASPECT.DAT", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink("ASPECT.DAT"));
    EXPECT_EQ(read_file("../outside/SHARED.DAT"), "new");

    // A link at a suite temporary is replaced itself; one at the replacement's temporary, or at
    // a name created exclusively, is removed and never written through, also when it leads
    // nowhere.
    std::filesystem::create_symlink("../outside/VICTIM", "D$A$T$A$.CHT");
    // The same call that followed the link at ASPECT.DAT must replace the link itself for this
    // name, which leaves VICTIM alone.
    EXPECT_TRUE(replace_file("D$A$T$A$.CHT", "chart"));
    EXPECT_FALSE(std::filesystem::is_symlink("D$A$T$A$.CHT"));
    EXPECT_EQ(read_file("D$A$T$A$.CHT"), "chart");
    std::filesystem::create_symlink("../outside/VICTIM", "TITLE.FIL.tmp");
    EXPECT_TRUE(replace_file("TITLE.FIL", "titles"));
    EXPECT_EQ(read_file("TITLE.FIL"), "titles");
    // symlink_status looks at the link and not at its target, so a link left behind would be found
    // even if it led nowhere.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("TITLE.FIL.tmp")));
    std::filesystem::create_symlink("../outside/NOWHERE", "$$$$$$$$.$$$");
    // The third argument names the temporary to use in place of the default one, and the dangling
    // link waits at that name.
    EXPECT_TRUE(replace_file("I!FCF", "jobs", "$$$$$$$$.$$$"));
    EXPECT_EQ(read_file("I!FCF"), "jobs");
    std::filesystem::create_symlink("../outside/NOWHERE", "F$O$R$M$.1.tmp");
    const int descriptor = create_exclusively("F$O$R$M$.1.tmp");
    EXPECT_GE(descriptor, 0);
    // The descriptor belongs to the caller, who has to close it.
    if (descriptor >= 0) ::close(descriptor);
    EXPECT_FALSE(std::filesystem::is_symlink("F$O$R$M$.1.tmp"));

    // These two checks cover the links above together: writing through one would have changed
    // VICTIM or created NOWHERE.
    EXPECT_EQ(read_file("../outside/VICTIM"), "not to be touched");
    EXPECT_FALSE(std::filesystem::exists("../outside/NOWHERE"));
    // The current directory belongs to the whole process, so the test steps back out of work
    // before dir is destroyed.
    std::filesystem::current_path(dir.path);
}

TEST(Printer, AppendsWithCrLfFormFeedAndColumns) {
    TempWorkDir dir;
    write_file("LPT1.PRN", "earlier\r\n");
    Printer printer = open_printer();
    print_text(printer, "ab");
    // Columns count from one: after the two characters of ab, three blanks are sent so that c
    // lands in column 6.
    print_to_column(printer, 6);
    print_text(printer, "c");
    print_to_column(printer, 3);  // already passed: nothing
    print_line_end(printer);
    // A line of 300 characters must go out whole, with no wrapping or cutting at a page width.
    print_line(printer, std::string(300, 'x'));
    print_form_feed(printer);
    EXPECT_TRUE(close_printer(printer));
    EXPECT_EQ(read_file("LPT1.PRN"), "earlier\r\nab   c\r\n" + std::string(300, 'x') + "\r\n\f");
}

// Whatever a file gave a text, the printer receives printable characters, its own line ends and
// form feeds: other control characters go as blanks and keep the columns.
TEST(Printer, ControlCharactersOfATextGoAsBlanks) {
    TempWorkDir dir;
    Printer printer = open_printer();
    // The length is given because the text contains a zero byte, where a plain C string would end.
    // Its 11 bytes fill 11 columns, blanks included, and the next byte makes 12, so moving to
    // column 14 adds just one blank.
    print_text(printer, std::string("a\x1b[2Jb\r\nc\x00\x7f", 11));
    print_text(printer, "\xe9");  // bytes above 127 are characters of the printer's set
    print_to_column(printer, 14);
    print_line(printer, "\f");
    EXPECT_TRUE(close_printer(printer));
    EXPECT_EQ(read_file("LPT1.PRN"), "a [2Jb  c  \xe9 \f\r\n");
}

TEST(Printer, ReportsAPrinterThatCannotBeWritten) {
    TempWorkDir dir;
    // A folder with the printer file's name makes writing impossible. Opening returns a Printer
    // all the same, and the failure shows in its flag and in the result of closing.
    std::filesystem::create_directory("LPT1.PRN");
    Printer printer = open_printer();
    print_line(printer, "lost");
    EXPECT_TRUE(printer.failed);
    EXPECT_FALSE(close_printer(printer));
}

TEST(WholeFiles, ReadsFilesOfAnySizeAndNothingForAMissingOne) {
    TempWorkDir dir;
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{16384}, std::size_t{40000}}) {
        std::string bytes(size, '\0');
        // The pattern repeats every 251 bytes, which does not divide a power-of-two block, so a
        // block that is lost, doubled or swapped changes the result. Size 0 must give an empty
        // string, which differs from the absent value of a missing file.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
        write_file("W.BIN", bytes);
        EXPECT_EQ(read_whole_file("W.BIN"), bytes) << size;
    }
    EXPECT_FALSE(read_whole_file("MISSING.BIN"));
}

TEST(ShippedFiles, AStoreReadsEachFileOnceAndWithoutOneEveryReadGoesToTheFile) {
    TempWorkDir dir;
    write_file("T.DYS", "abcdefgh");
    auto read = [](std::size_t offset, std::size_t length) {
        uint8_t bytes[8] = {};
        const std::optional<std::size_t> got = read_shipped_bytes("T.DYS", offset, length, bytes);
        // The word none keeps a file that cannot be read apart from a read past the end, which
        // succeeds with zero bytes.
        return got ? std::string(reinterpret_cast<char*>(bytes), *got) : std::string("none");
    };
    struct Case {
        std::size_t offset, length;
        const char* expected;  // short at the end, empty past it
    };
    const Case cases[] = {{0, 4, "abcd"}, {6, 4, "gh"}, {8, 4, ""}, {20, 4, ""}};
    for (const Case& c : cases) EXPECT_EQ(read(c.offset, c.length), c.expected) << c.offset;
    {
        ShippedFileStore store;
        // The scope is declared after its store and so is destroyed first, which means the store
        // outlives its use.
        const ShippedFileScope scope(store);
        for (const Case& c : cases) EXPECT_EQ(read(c.offset, c.length), c.expected) << c.offset;
        // Same length, other case: from here on the letters show whether a read came from the
        // store or from the disk.
        write_file("T.DYS", "ABCDEFGH");
        EXPECT_EQ(read(0, 4), "abcd");  // kept from the first read
        {
            ShippedFileStore inner;
            const ShippedFileScope inner_scope(inner);
            EXPECT_EQ(read(0, 4), "ABCD");
        }
        // Bytes 4 and 5 were not asked for before the rewrite, yet they come back in the old case,
        // so the first read must have kept the whole file.
        EXPECT_EQ(read(4, 4), "efgh");  // the outer store is back
        uint8_t none[4];
        EXPECT_FALSE(read_shipped_bytes("MISSING.DYS", 0, 4, none));
        // Absence is remembered as well: a file that appears later stays missing for as long as
        // this store is in use.
        write_file("MISSING.DYS", "late");
        EXPECT_FALSE(read_shipped_bytes("MISSING.DYS", 0, 4, none));
    }
    EXPECT_EQ(read(0, 4), "ABCD");
    uint8_t none[4];
    EXPECT_TRUE(read_shipped_bytes("MISSING.DYS", 0, 4, none));
    std::filesystem::remove("MISSING.DYS");
    EXPECT_FALSE(read_shipped_bytes("MISSING.DYS", 0, 4, none));
}
