// The natal dialog with zones of the tz database and places of the atlas: the births with known
// offsets from the dialog to the natal data file, skipped and repeated clock times, the places
// the atlas offers at the latitude and longitude, and a zone left to the atlas.
#include <gtest/gtest.h>

#include "common/binary_fields.h"
#include "formats/natal_file_layout.h"
#include "stages/front/answers.h"
#include "stages/front/natal_dialog.h"
#include "tests/stages/front/front_script.h"
#include "tests/support/work_dir.h"
#include "tests/support/zone_births.h"

namespace {

struct Dialog {
    NatalEntry entry;
    std::string output;
    std::string bytes;
};

// Items 1 and 2, the lines of item 3 (time, AM or PM, zone and whatever follows), then house
// system, place, latitude, longitude, zodiac and the lines of the review.
Dialog run_dialog(const std::string& date, const std::vector<std::string>& time,
                  const std::vector<std::string>& place_items, const std::vector<std::string>& review = {"c"},
                  bool with_atlas = false) {
    TempWorkDir dir;
    if (with_atlas) copy_into_work_dir(source_path("data/atlas/ATLAS.GZ"), "ATLAS.GZ");
    const std::vector<std::string> lines =
        std::vector<std::string>{"Jane Roe", date} + time + std::vector<std::string>{"1"} + place_items +
        std::vector<std::string>{"t"} + review;
    ScriptedConsole scripted(script_of(lines));
    Dialog run;
    const Outcome<NatalEntry> entry = natal_data_dialog(scripted.console, "ROE.NAT");
    EXPECT_TRUE(entry) << entry.message;
    if (entry) run.entry = *entry;
    run.output = scripted.output();
    run.bytes = read_file("ROE.NAT");
    return run;
}

float stored_hours(const Dialog& run) {
    return real4_to_float(reinterpret_cast<const uint8_t*>(run.bytes.data()) + 40);
}
std::string stored_abbreviation(const Dialog& run) { return run.bytes.substr(36, 4); }

std::string date_text(const ZoneBirth& b) {
    return std::to_string(b.month) + "/" + std::to_string(b.day) + "/" + std::to_string(b.year);
}

const std::vector<std::string> new_york{"New York", "40n43", "74w0"};

TEST(NatalZones, BirthsWithKnownOffsetsFromTheDialogToTheFile) {
    int checked = 0;
    for (const ZoneBirth& b : zone_births()) {
        if (b.kind != "unique") continue;
        const Dialog run = run_dialog(date_text(b), {b.clock, b.am_pm, b.zone}, new_york);
        const float hours = static_cast<float>(-b.offset / 3600.0);
        EXPECT_EQ(stored_hours(run), hours) << b.zone;
        EXPECT_EQ(run.entry.data.zone_hours, hours) << b.zone;
        std::string kept = b.abbreviation == "+0630" ? "+630" : b.abbreviation;
        kept.resize(4, ' ');
        EXPECT_EQ(stored_abbreviation(run), kept) << b.zone;
        EXPECT_NE(run.entry.display[3].find(b.zone), std::string::npos) << b.zone;
        ++checked;
    }
    EXPECT_GE(checked, 7);
    // The zone name in any case takes the database's spelling; the hours are those of EWT.
    const Dialog boston = run_dialog("4/4/1944", {"4:24", "pm", "america/new_york"}, new_york);
    EXPECT_EQ(boston.entry.data.zone_hours, 4.0f);
    EXPECT_EQ(boston.entry.display[3], "  4:24:00 PM EWT  America/New_York");
    EXPECT_EQ(count_of(boston.output, " 4. Hours from Greenwich (+ if W, - if E) 4\n"), 2);
}

TEST(NatalZones, SkippedClockTimeRefusedRepeatedOneAsked) {
    const Dialog skipped =
        run_dialog("3/9/2025", {"2:30", "am", "America/New_York", "3:30", "am", "America/New_York"}, new_york);
    EXPECT_EQ(count_of(skipped.output, std::string(skipped_clock_time) + "\n"), 1);
    EXPECT_EQ(skipped.entry.data.clock_time, 3.5f);
    EXPECT_EQ(skipped.entry.data.zone_hours, 4.0f);
    EXPECT_EQ(stored_abbreviation(skipped), "EDT ");

    for (const auto& [which, hours, abbreviation] :
         {std::tuple{"1", 4.0f, "EDT "}, std::tuple{"2", 5.0f, "EST "}}) {
        const Dialog repeated =
            run_dialog("11/2/2025", {"1:30", "am", "America/New_York", "3", "x", which}, new_york);
        EXPECT_EQ(count_of(repeated.output, "That clock time came twice there, when the clocks were put back:\n"), 1);
        EXPECT_EQ(count_of(repeated.output, "    1 = the first time, EDT, hours from Greenwich 4\n"), 1);
        EXPECT_EQ(count_of(repeated.output, "    2 = the second time, EST, hours from Greenwich 5\n"), 1);
        EXPECT_EQ(repeated.entry.data.zone_hours, hours) << which;
        EXPECT_EQ(stored_abbreviation(repeated), abbreviation) << which;
    }
}

TEST(NatalZones, ANewDateTakesTheZonesHoursOfThatDate) {
    // Edited from January (EST) to July (EDT): the hours follow without asking the time again.
    const Dialog run = run_dialog("1/15/1990", {"9", "am", "America/New_York"}, new_york,
                                  {"e", "2", "7/15/1990", "c"});
    EXPECT_EQ(run.entry.data.zone_hours, 4.0f);
    EXPECT_EQ(stored_abbreviation(run), "EDT ");
    EXPECT_EQ(count_of(run.output, " 3. Time: HH:MM:SS ......................   9:00:00 AM EDT  America/New_York\n"), 1);
}

TEST(NatalZones, AtlasPlacesOfferedAtLatitudeAndLongitude) {
    // RETURN takes the first place's latitude and then its longitude.
    const Dialog boston = run_dialog("6/14/1984", {"10:30", "pm", "edt"}, {"Boston, Mass.", "", ""}, {"c"}, true);
    EXPECT_NE(boston.output.find("    1. Boston, Massachusetts, United States  42N21'30 71W03'35 America/New_York\n"),
              std::string::npos);
    EXPECT_NE(boston.output.find(" 8. Latitude:   DD, N or S, MM, SS ...... [42N21'30] "), std::string::npos);
    EXPECT_NE(boston.output.find(" 9. Longitude: DDD, E or W, MM, SS ...... [71W03'35] "), std::string::npos);
    EXPECT_EQ(boston.entry.display[8], " 42N21'30\"");
    EXPECT_EQ(boston.entry.display[9], " 71W03'35\"");
    EXPECT_EQ(boston.entry.data.latitude, 42.0f + 21.0f / 60.0f + 30.0f / 3600.0f);
    EXPECT_EQ(boston.entry.data.longitude, 360.0f - (71.0f + 3.0f / 60.0f + 35.0f / 3600.0f));

    // A number at the latitude takes that place of the list; the longitude offered is its own.
    const Dialog third = run_dialog("6/14/1984", {"10:30", "pm", "edt"}, {"Boston", "3", ""}, {"c"}, true);
    const Outcome<atlas::Lookup> found = atlas::find_places(source_path("data/atlas/ATLAS.GZ"), "Boston", 9);
    ASSERT_TRUE(found) << found.message;
    ASSERT_GE(found->places.size(), 3u);
    EXPECT_EQ(third.entry.display[8], " " + atlas::latitude_text(found->places[2].latitude) + "\"");
    EXPECT_EQ(third.entry.display[9], " " + atlas::longitude_text(found->places[2].longitude) + "\"");

    // Typed values win over the offers, as they always did.
    const Dialog typed = run_dialog("6/14/1984", {"10:30", "pm", "edt"}, {"Boston, Mass.", "42n22", "71w04"}, {"c"}, true);
    const Dialog without = run_dialog("6/14/1984", {"10:30", "pm", "edt"}, {"Boston, Mass.", "42n22", "71w04"});
    EXPECT_EQ(typed.bytes, without.bytes);
    EXPECT_EQ(without.output.find("Found in the atlas"), std::string::npos);
}

TEST(NatalZones, ZoneLeftToTheAtlas) {
    const Dialog sydney = run_dialog("1/15/2005", {"8:15", "pm", "atlas"}, {"Sydney", "", ""}, {"c"}, true);
    EXPECT_EQ(count_of(sydney.output, "    Zone from the atlas ................ Australia/Sydney\n"), 1);
    EXPECT_EQ(sydney.entry.data.zone_hours, -11.0f);
    EXPECT_EQ(stored_abbreviation(sydney), "AEDT");
    EXPECT_EQ(sydney.entry.display[3], "  8:15:00 PM AEDT Australia/Sydney");
    EXPECT_EQ(sydney.entry.data.delta_t, 65);  // 64.69 s measured at 2005.0

    // No place taken from the atlas: item 3 is asked again, now with a zone.
    const Dialog unknown = run_dialog("1/15/2005", {"8:15", "pm", "atlas"},
                                      {"Nowhereville", "33s52", "151e12", "8:15", "pm", "atlas", "Australia/Sydney"},
                                      {"c"}, true);
    EXPECT_EQ(count_of(unknown.output, "No place was taken from the atlas for the zone: item 3 again, with a zone.\n"), 1);
    EXPECT_EQ(count_of(unknown.output, "Abbreviation must be 4 chars or less\n"), 1);
    EXPECT_EQ(unknown.entry.data.zone_hours, -11.0f);
}

}  // namespace

// An atlas that is missing or damaged is said so at the place, and no place of it is offered;
// the typed coordinates make the same natal data file as ever.
TEST(NatalZones, AnAtlasThatCannotBeReadIsSaidSo) {
    const Dialog sound = run_dialog("6/14/1984", {"10:30", "pm", "edt"}, {"Boston, Mass.", "42n22", "71w04"}, {"c"}, true);
    const std::string notice = "    The atlas ATLAS.GZ is missing or cannot be read: no place is offered.\n";
    EXPECT_EQ(sound.output.find(notice), std::string::npos);
    const Dialog missing = run_dialog("6/14/1984", {"10:30", "pm", "edt"}, {"Boston, Mass.", "42n22", "71w04"});
    EXPECT_NE(missing.output.find(notice), std::string::npos) << missing.output;

    TempWorkDir dir;
    // The places of Boston, then a line no atlas holds.
    write_file("ATLAS.GZ", "C\tUS\tUnited States\nZ\t1\tAmerica/New_York\n"
                           "P\tBoston\tboston\tUS\t0\t4235843\t-7105977\t1\t667137\nno atlas line\n");
    ScriptedConsole scripted(script_of(
        {"Jane Roe", "6/14/1984", "10:30", "pm", "edt", "1", "Boston, Mass.", "42n22", "71w04", "t", "c"}));
    const Outcome<NatalEntry> entry = natal_data_dialog(scripted.console, "ROE.NAT");
    ASSERT_TRUE(entry) << entry.message;
    EXPECT_NE(scripted.output().find(notice), std::string::npos) << scripted.output();
    EXPECT_EQ(scripted.output().find("Found in the atlas"), std::string::npos);
    EXPECT_TRUE(entry->places.empty());
    EXPECT_EQ(read_file("ROE.NAT"), missing.bytes);
}
