// Where the texts of the sky events stand, and the check of their files.
#include "formats/sky_event_texts.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "tests/support/work_dir.h"

TEST(SkyEventTexts, EachTextHasItsOwnRecords) {
    struct Case {
        SkyTextPlace place;
        SkyTextFile file;
        int first_record;
    };
    const Case cases[] = {
        {station_text_place(3, true), SkyTextFile::stations, 1},     // Mercury retrograde
        {station_text_place(3, false), SkyTextFile::stations, 6},    // Mercury direct
        {station_text_place(10, false), SkyTextFile::stations, 76},  // Pluto direct, the last
        {sign_text_place(1, 1), SkyTextFile::signs, 1},              // the Sun into Aries
        {sign_text_place(2, 1), SkyTextFile::signs, 37},             // the Moon into Aries
        {sign_text_place(11, 12), SkyTextFile::signs, 394},          // the node into Pisces, the last
        {moon_text_place(MoonText::new_moon), SkyTextFile::moon, 1},
        {moon_text_place(MoonText::void_of_course), SkyTextFile::moon, 67},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.place.file, c.file);
        EXPECT_EQ(c.place.first_record, c.first_record);
        EXPECT_EQ(c.place.lines, sky_text_lines(c.file));
        EXPECT_LE(c.place.first_record + c.place.lines - 1, sky_text_count(c.file) * sky_text_lines(c.file));
    }
}

TEST(SkyEventTexts, TheCheckNamesAMissingShortOrDamagedFile) {
    TempWorkDir dir;
    EXPECT_NE(check_sky_text_files().message.find("SKYSTAT.DYS are missing"), std::string::npos);
    for (int n = 1; n <= sky_text_file_count; ++n) {
        const auto file = static_cast<SkyTextFile>(n);
        write_file(sky_text_file_name(file),
                   std::string(static_cast<std::size_t>(sky_text_count(file) * sky_text_lines(file)) * 64, 'a'));
    }
    EXPECT_TRUE(check_sky_text_files()) << check_sky_text_files().message;
    const std::string whole = read_file("SKYSIGN.DYS");
    write_file("SKYSIGN.DYS", whole.substr(0, whole.size() - 64));
    EXPECT_NE(check_sky_text_files().message.find("SKYSIGN.DYS are missing or short"), std::string::npos);
    write_file("SKYSIGN.DYS", whole.substr(0, whole.size() - 1));
    EXPECT_NE(check_sky_text_files().message.find("Delineation file SKYSIGN.DYS is damaged"), std::string::npos);
    write_file("SKYSIGN.DYS", whole);
    write_file("SKYMOON.DYS", std::string(63, 'a') + "\t" + read_file("SKYMOON.DYS").substr(64));
    EXPECT_NE(check_sky_text_files().message.find("record 1 holds the character code 9"), std::string::npos);
    // A text read back: its lines, and none of a file that is not there.
    EXPECT_EQ(read_sky_text(sign_text_place(1, 1))->size(), 3u);
    delete_file("SKYSTAT.DYS");
    EXPECT_TRUE(read_sky_text(station_text_place(3, true))->empty());
}
