// Compiling the shipped sky event text sources, with the delineation compiler's checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "common/files.h"
#include "formats/sky_event_texts.h"
#include "tests/support/work_dir.h"
#include "tools/delineations/sky_event_sources.h"

// The output directory is the current one, because the check of the finished files and the reads
// below use bare file names.
TEST(SkyEventSources, GiveThreeFilesOfExactlyTheirRecordsEachTextItsOwn) {
    TempWorkDir dir;
    const CompileSummary summary = compile_sky_event_texts(source_path("data/sky_events"), ".");
    for (const SourceFault& fault : summary.faults) ADD_FAILURE() << fault_text(fault);
    EXPECT_EQ(summary.files_written, 3);
    // 16 station texts of 5 lines, 132 sign texts of 3, 12 lunation, eclipse and void texts of 6.
    EXPECT_EQ(summary.records_written, 16 * 5 + 132 * 3 + 12 * 6);
    EXPECT_TRUE(check_sky_text_files()) << check_sky_text_files().message;

    // The key is the whole block of records, so two texts clash only when all their lines agree.
    std::map<std::string, std::string> seen;  // the text's lines -> its heading
    for (const DelineationFileLayout& layout : sky_text_layouts()) {
        for (const ExpectedText& text : layout.texts) {
            // Records count from 1 and have 64 bytes with no line ends. A five-line text whose
            // first record is 6 is read from byte 5 * 64 = 320, for 320 bytes.
            const std::string bytes = read_file(layout.file_name)
                                          .substr(static_cast<std::size_t>(text.first_record - 1) * 64,
                                                  static_cast<std::size_t>(text.lines) * 64);
            for (int k = 0; k < text.lines; ++k)
                EXPECT_NE(bytes.substr(static_cast<std::size_t>(k) * 64, 64).find_first_not_of(' '), std::string::npos)
                    << text.heading << " line " << k + 1 << " is blank";
            // emplace leaves an existing entry alone, so on a clash the iterator leads to the
            // heading that had the text first.
            const auto [where, fresh] = seen.emplace(bytes, text.heading);
            EXPECT_TRUE(fresh) << text.heading << " repeats " << where->second;
        }
    }
    // 16 + 132 + 12 texts, all different.
    EXPECT_EQ(seen.size(), 160u);
}

TEST(SkyEventSources, HeadingsNameTheirEvents) {
    // Indexes count from 0. Entries 131 and 11 are the last of their files, so a text added or
    // dropped earlier in the order would show here.
    EXPECT_EQ(sky_text_layout(SkyTextFile::stations).texts[1].heading, "Mercury stations direct");
    EXPECT_EQ(sky_text_layout(SkyTextFile::signs).texts[131].heading, "N. Node enters Pisces");
    EXPECT_EQ(sky_text_layout(SkyTextFile::moon).texts[9].heading, "Partial Lunar Eclipse");
    EXPECT_EQ(sky_text_layout(SkyTextFile::moon).texts[11].heading, "Void-of-course Moon");
}

TEST(MakeSkyEventTexts, CompilesTheSourcesAndRefusesAFaultyOne) {
    TempWorkDir dir;
    const std::string program = binary_path("bin/make_sky_event_texts");
    EXPECT_EQ(std::system((program + " " + source_path("data/sky_events") + " out > said.txt").c_str()), 0);
    // 548 records are the 80 station, 396 sign and 72 moon lines together.
    EXPECT_EQ(read_file("said.txt"), "3 of 3 sky event text files written to out (548 records)\n");
    // A source with a text line too many is named with its line and gives no file.
    std::string source = read_file(source_path("data/sky_events/SKYMOON.txt"));
    source.insert(source.find("\n## First Quarter Moon"), "\nOne line too many.");
    std::filesystem::create_directories("src");
    write_file("src/SKYMOON.txt", source);
    // The other two sources are copied unchanged, so the moon texts are the one cause of the
    // refusal.
    for (const char* name : {"SKYSTAT.txt", "SKYSIGN.txt"})
        write_file(std::string("src/") + name, read_file(source_path(std::string("data/sky_events/") + name)));
    EXPECT_NE(std::system((program + " src bad > said.txt 2> faults.txt").c_str()), 0);
    EXPECT_NE(read_file("faults.txt").find("SKYMOON.txt line 3: \"## New Moon\" has 7 lines; expected 6"),
              std::string::npos)
        << read_file("faults.txt");
    EXPECT_FALSE(file_present("bad/SKYMOON.DYS"));
}
