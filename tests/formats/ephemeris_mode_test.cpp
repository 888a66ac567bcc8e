#include "formats/ephemeris_mode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "common/files.h"
#include "tests/support/work_dir.h"

// The setting file as its writer puts it, as a hand may write it, and damaged: a damaged one is
// never taken for the classic mode, the message names the file and what is wrong with it.
TEST(EphemerisMode, TheSettingFileIsChecked) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nothing: no file
        std::optional<EphemerisMode> mode; // nothing: refused with the message
        std::string wrong;
    };
    const Case cases[] = {
        {"absent", std::nullopt, EphemerisMode::classic, ""},
        {"precise as written", crlf_text({"PRECISE"}), EphemerisMode::precise, ""},
        {"classic as written", crlf_text({"CLASSIC"}), EphemerisMode::classic, ""},
        {"by hand", std::string(" precise \n"), EphemerisMode::precise, ""},
        {"empty", std::string(), std::nullopt, "is empty"},
        {"junk", std::string("JUNK\r\n"), std::nullopt, "holds neither word"},
        {"two lines", crlf_text({"PRECISE", "PRECISE"}), std::nullopt, "holds 2 lines"},
        {"a byte more than a line holds", std::string(65, 'P'), std::nullopt, "is longer than its one line"},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        if (c.bytes) write_file("EPHMODE.DAT", *c.bytes);
        const Outcome<EphemerisMode> read = read_working_directory_mode();
        if (c.mode) {
            ASSERT_TRUE(read) << c.what << ": " << read.message;
            EXPECT_EQ(*read, *c.mode) << c.what;
        } else {
            EXPECT_EQ(read.message, "The ephemeris mode file EPHMODE.DAT " + c.wrong +
                                        "; it must hold one line, PRECISE or CLASSIC (QXSETUP --precise or "
                                        "--classic writes it). Job stopped.")
                << c.what;
        }
    }
    TempWorkDir dir;
    std::filesystem::create_directory("EPHMODE.DAT");
    EXPECT_NE(read_working_directory_mode().message.find("EPHMODE.DAT is not a regular file"), std::string::npos);
}
