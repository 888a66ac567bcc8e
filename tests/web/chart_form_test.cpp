// The chart form checked field by field by the natal items' own checks: every refused field at
// once with the dialog's message and the item's form, the questions some values raise (the hours
// of an unknown abbreviation, which of two times, a delta T), the coordinates and zone taken from
// the atlas, and the natal data built as QXJOB builds them from the same values.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "command_line/job_entry.h"
#include "formats/natal_data_file.h"
#include "job_checks/birth_checks.h"
#include "job_checks/date_checks.h"
#include "job_checks/delta_t.h"
#include "job_checks/option_checks.h"
#include "job_checks/place_checks.h"
#include "job_checks/zone_checks.h"
#include "tests/support/work_dir.h"
#include "web/chart_form.h"
#include "web/chart_store.h"

namespace {

using nlohmann::json;

// A form that passes as it stands: a June evening in New York's summer time, with zone_hours,
// moment and delta_t left unset. Each test starts from a fresh copy and changes what it is about,
// so a refusal found can be traced to the change.
web::ChartForm boston() {
    return {.file = "SMITH", .name = "John Smith", .date = "6/14/1984", .time = "10:30", .am_pm = "PM",
            .zone = "America/New_York", .house_system = "1", .place = "Boston", .latitude = "42N22'30",
            .longitude = "71W04", .zodiac = "T"};
}

// What is said at one refused field. The defaulted comparison lets whole maps of these be compared
// at once, and an empty message stands for a refusal that shows the item's form alone.
struct Said {
    std::string message, form;
    bool operator==(const Said&) const = default;
};
// Lets a failed map comparison print the texts; without it the test library would fall back to
// dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Said& s) { return out << "{" << s.message << " | " << s.form << "}"; }

// Keying by field makes the comparison independent of the order in which the checks ran. Were a
// field listed twice, the later entry would stand here.
std::map<std::string, Said> refusals(const web::ChartCheck& check) {
    std::map<std::string, Said> by_field;
    for (const web::FieldRefusal& r : check.refusals.list) by_field[r.field] = {r.message, r.form};
    return by_field;
}

// Takes the day message from the birth date check itself by asking for the day after February's
// last one in 1985. With 28 it asks for 2/29/1985, which no common year has, so the text follows
// the check if its wording changes.
std::string day_message(int length) {
    return check_birth_date("2/" + std::to_string(length + 1) + "/1985").refusal.message;
}

// The test library builds a new fixture for each test, so each has its own TempWorkDir: the atlas
// copied in by one test and the SMITH.NAT written by another are not shared.
struct ChartForms : ::testing::Test {
    TempWorkDir dir;
};

// A refusal must not stop the checks after it, and one that merely follows from another must not
// be added. Both hold because the whole map is compared, not the expected entries alone.
TEST_F(ChartForms, EachFieldByItsItemsCheckEveryRefusalAtOnce) {
    using Form = web::ChartForm;
    // The change is a plain function pointer, so the lambdas cannot capture: they write literals
    // into the form. An empty refused map means the form must pass.
    struct Case {
        const char* what;
        void (*change)(Form&);
        std::map<std::string, Said> refused;
    };
    const std::string lat_form(latitude_form), long_form(longitude_form), clock_form(clock_time_form);
    // Expected texts come mostly from the checks' own constants, so a change of wording there
    // needs none here. A zone is expected with zone_form_with_atlas, since this form also takes
    // ATLAS as a zone.
    const std::vector<Case> cases = {
        {"a good form", [](Form&) {}, {}},
        {"four at once",
         [](Form& f) {
             // With this date refused the clock time and zone cannot be settled for a day, yet
             // neither is expected in the map: the person sees the four values to correct and
             // nothing that only results from them.
             f.date = "13/1/1990";
             f.latitude = "95N00";
             f.name = "A name of more than twenty-four";
             f.place = "A place of more than twenty-four";
         },
         {{"name", {std::string(name_too_long), "24 chars or less"}},
          {"date", {std::string(month_out_of_range), std::string(date_form)}},
          {"place", {std::string(place_too_long), "24 chars or less"}},
          {"latitude", {std::string(latitude_out_of_range), lat_form}}}},
        {"the day of its month", [](Form& f) { f.date = "2/29/1985"; }, {{"date", {day_message(28), std::string(date_form)}}}},
        {"year", [](Form& f) { f.date = "3/1/1750"; }, {{"date", {std::string(year_out_of_range), std::string(date_form)}}}},
        {"an hour of the 24-hour clock with PM", [](Form& f) { f.time = "13:10"; },
         {{"time", {std::string(hours_24_with_am_pm), clock_form}}}},
        {"24-hour clock", [](Form& f) { f.time = "24:10"; f.am_pm = ""; },
         {{"time", {std::string(hours_24_out_of_range), clock_form}}}},
        {"AM or PM", [](Form& f) { f.am_pm = "XM"; }, {{"am_pm", {"", "AM or PM"}}}},
        {"no letter", [](Form& f) { f.longitude = "71 04"; }, {{"longitude", {"", long_form}}}},
        {"longitude", [](Form& f) { f.longitude = "200W00"; }, {{"longitude", {std::string(longitude_out_of_range), long_form}}}},
        {"zone name", [](Form& f) { f.zone = "Mars/Olympus"; }, {{"zone", {std::string(unknown_zone_name), std::string(zone_form_with_atlas)}}}},
        {"abbreviation", [](Form& f) { f.zone = "EASTERN"; }, {{"zone", {std::string(abbreviation_too_long), std::string(zone_form_with_atlas)}}}},
        {"house system", [](Form& f) { f.house_system = "9"; }, {{"house_system", {"", check_house_system("9").refusal.form.data()}}}},
        {"zodiac", [](Form& f) { f.zodiac = "X"; }, {{"zodiac", {"", "(T)ropical or (S)idereal"}}}},
        {"file name", [](Form& f) { f.file = "../etc/passwd"; }, {{"file", {std::string(unsafe_file_name), std::string(unsafe_file_name)}}}},
        // The clocks were put forward: the clock time's refusal, the candidates either side.
        {"skipped", [](Form& f) { f.date = "3/10/2024"; f.time = "2:30"; f.am_pm = "AM"; },
         {{"time", {std::string(skipped_clock_time), ""}}}},
        // A zone that waits for the atlas needs a place the latitude took.
        {"atlas without a place", [](Form& f) { f.zone = "ATLAS"; },
         {{"zone", {"No place was taken from the atlas for the zone: leave the latitude empty to take the place the "
                    "atlas offers, or give a zone", std::string(zone_form_with_atlas)}}}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that no change carries over into the next one.
        Form form = boston();
        c.change(form);
        const web::ChartCheck check = web::check_chart_form(form);
        EXPECT_EQ(refusals(check), c.refused) << c.what;
        // Natal data exist exactly when nothing was refused; a caller can therefore take their
        // presence as the sign of a good form.
        EXPECT_EQ(check.natal.has_value(), c.refused.empty()) << c.what;
    }
}

// A question and a refusal are separate things. The asks flag stays true once the question is
// answered: XYZ with -1 still has asks_zone_hours but no refusal. A refusal comes from a missing
// answer, with an empty message and the form, or from a bad one such as 15 hours, with a message.
TEST_F(ChartForms, QuestionsSomeValuesRaise) {
    // Rows that expect a refusal fill the last three members with empty values, which the loop
    // never reads.
    struct Case {
        const char* what;
        std::string date, time, am_pm, zone, zone_hours, moment, delta_t;
        bool asks_zone_hours, asks_moment, asks_delta_t;
        std::map<std::string, Said> refused;
        std::string abbreviation;  // as the natal data keep it, when all passed
        // Hours are positive west of Greenwich and negative east of it: EDT is 4, CEST is -2.
        // Typed hours follow the same sign, so -1 for CET is kept as -1.0.
        float zone_hours_west;
        // Whole seconds, as the natal data keep them: a typed 12.4 is expected as 12.
        int16_t delta_t_seconds;
    };
    const std::string hours_form(zone_hours_form), which_form(repeated_time_form), seconds_form(delta_t_form);
    // Computed by the suite's own function, so no figure is fixed here. The abbreviation is passed
    // padded to four characters, and the result can be dereferenced because a delta T can be
    // computed for this date.
    const int16_t delta_1984 = *delta_t_of("EDT ", 6, 14, 1984);
    // Serves both rows of the repeated hour: whether 1:30 is read as EDT or EST, the expected
    // delta T is the same.
    const int16_t delta_2024 = *delta_t_of("EST ", 11, 3, 2024);
    // The clock of New York shows 1:30 AM twice on 11/3/2024. Moment 1 takes the earlier, still
    // EDT at 4 hours; moment 2 takes the later, EST at 5 hours. Abbreviations may be typed in
    // small letters, and edt comes back as EDT with a space to fill four characters.
    const std::vector<Case> cases = {
        {"known abbreviation, hours given are not asked", "6/14/1984", "10:30", "PM", "edt", "9", "", "",
         false, false, false, {}, "EDT ", 4.0f, delta_1984},
        {"a 24-hour time and an ISO date", "1984-06-14", "22:30", "", "edt", "", "", "", false, false, false, {},
         "EDT ", 4.0f, delta_1984},
        {"unknown abbreviation", "6/14/1984", "10:30", "PM", "XYZ", "", "", "", true, false, false,
         {{"zone_hours", {"", hours_form}}}, "", 0, 0},
        {"unknown abbreviation, its hours", "6/14/1984", "10:30", "PM", "XYZ", "-1", "", "", true, false, false,
         {}, "XYZ ", -1.0f, delta_1984},
        // Central European Summer Time, an hour ahead of CET's winter hours, in force from 25 March 1984.
        {"a short zone name, no hours: the database's zone", "6/14/1984", "10:30", "PM", "CET", "", "", "", true,
         false, false, {}, "CEST", -2.0f, delta_1984},
        {"a short zone name, hours typed: the abbreviation with them", "6/14/1984", "10:30", "PM", "CET", "-1", "",
         "", true, false, false, {}, "CET ", -1.0f, delta_1984},
        {"hours out of range", "6/14/1984", "10:30", "PM", "XYZ", "15", "", "", true, false, false,
         {{"zone_hours", {std::string(zone_hours_range_message), hours_form}}}, "", 0, 0},
        {"repeated clock time", "11/3/2024", "1:30", "AM", "America/New_York", "", "", "", false, true, false,
         {{"moment", {"", which_form}}}, "", 0, 0},
        {"the first time", "11/3/2024", "1:30", "AM", "America/New_York", "", "1", "", false, true, false,
         {}, "EDT ", 4.0f, delta_2024},
        {"the second time", "11/3/2024", "1:30", "AM", "America/New_York", "", "2", "", false, true, false,
         {}, "EST ", 5.0f, delta_2024},
        {"a delta T the suite cannot compute", "6/14/1800", "10:30", "PM", "GMT", "", "", "", false, false, true,
         {{"delta_t", {"", seconds_form}}}, "", 0, 0},
        {"its delta T", "6/14/1800", "10:30", "PM", "GMT", "", "", "12.4", false, false, true, {}, "GMT ", 0.0f, 12},
        {"Ephemeris Time has none", "6/14/1800", "10:30", "PM", "ET", "", "", "", false, false, false, {}, "ET  ", 0.0f, 0},
    };
    for (const Case& c : cases) {
        // The house system, place and coordinates stay those of the good form, so what is refused
        // can come from the overwritten date, time and zone values alone.
        web::ChartForm form = boston();
        form.date = c.date;
        form.time = c.time;
        form.am_pm = c.am_pm;
        form.zone = c.zone;
        form.zone_hours = c.zone_hours;
        form.moment = c.moment;
        form.delta_t = c.delta_t;
        const web::ChartCheck check = web::check_chart_form(form);
        EXPECT_EQ(check.asks_zone_hours, c.asks_zone_hours) << c.what;
        EXPECT_EQ(check.asks_moment, c.asks_moment) << c.what;
        EXPECT_EQ(check.asks_delta_t, c.asks_delta_t) << c.what;
        EXPECT_EQ(refusals(check), c.refused) << c.what;
        // After a refusal there are no natal data to look into, so the row ends here.
        if (!c.refused.empty()) continue;
        // Must be an assertion that ends the test, because the next lines dereference the natal
        // data.
        ASSERT_TRUE(check.natal) << c.what;
        EXPECT_EQ(check.natal->zone_abbreviation, c.abbreviation) << c.what;
        EXPECT_FLOAT_EQ(check.natal->zone_hours, c.zone_hours_west) << c.what;
        EXPECT_EQ(check.natal->delta_t, c.delta_t_seconds) << c.what;
    }
}

// Looks at the same checks as the page receives them, in JSON. The form is edited in place, so AM
// set for the first time still applies to the second.
TEST_F(ChartForms, ClockTimesTheClocksSkippedOrRepeatedShowBothCandidates) {
    web::ChartForm form = boston();
    form.date = "11/3/2024";
    form.time = "1:30";
    form.am_pm = "AM";
    const json repeated = web::chart_check_json(web::check_chart_form(form));
    // Earlier and later are in order of real time: 1:30 at UTC-04:00 is 5:30 UTC, and 1:30 at
    // UTC-05:00 is 6:30 UTC.
    EXPECT_EQ(repeated["clock"]["kind"], "repeated");
    EXPECT_EQ(repeated["clock"]["earlier"]["utc_offset"], "UTC-04:00");
    EXPECT_EQ(repeated["clock"]["later"]["utc_offset"], "UTC-05:00");
    EXPECT_EQ(repeated["refusals"]["moment"]["form"], repeated_time_form);
    // While the choice between the two times is open there is no settled birth, so the key is left
    // out rather than sent empty.
    EXPECT_FALSE(repeated.contains("birth"));

    // On this date New York's clocks went from 2:00 straight to 3:00, so 2:30 AM never showed. No
    // choice of moment can answer that, hence the refusal at the time field instead.
    form.date = "3/10/2024";
    form.time = "2:30";
    const json skipped = web::chart_check_json(web::check_chart_form(form));
    EXPECT_EQ(skipped["clock"]["kind"], "skipped");
    EXPECT_EQ(skipped["clock"]["later"]["abbreviation"], "EDT");
    EXPECT_EQ(skipped["refusals"]["time"]["message"], skipped_clock_time);

    // The opposite shape: a birth and no clock. The refusals key is present even when empty, and
    // must be, since indexing a constant JSON object by a key it lacks is not allowed.
    const json settled = web::chart_check_json(web::check_chart_form(boston()));
    EXPECT_EQ(settled["birth"]["abbreviation"], "EDT");
    EXPECT_EQ(settled["birth"]["utc_offset"], "UTC-04:00");
    // The page gets the delta T as text, as it would be typed in the field, not as a number.
    EXPECT_EQ(settled["birth"]["delta_t"], std::to_string(*delta_t_of("EDT ", 6, 14, 1984)));
    EXPECT_FALSE(settled.contains("clock"));
    EXPECT_TRUE(settled["refusals"].empty());
}

TEST_F(ChartForms, CoordinatesAndZoneFromTheAtlasAsTheDialogOffersThem) {
    // Has to come before the first lookup, as places_named and the form's check both read the
    // atlas.
    copy_into_work_dir(source_path("data/atlas/ATLAS.GZ"), "ATLAS.GZ");
    const std::vector<atlas::Place> places = places_named("Boston")->places;
    // Place number 2 is taken further down, so one Boston would not be enough.
    ASSERT_GE(places.size(), 2u);
    web::ChartForm form = boston();
    // Both coordinates are left empty and the zone waits for the atlas: the three values must all
    // come from one and the same place.
    form.latitude = "";
    form.longitude = "";
    form.zone = "ATLAS";
    web::ChartCheck check = web::check_chart_form(form);
    ASSERT_TRUE(check.natal) << web::chart_check_json(check).dump();
    EXPECT_FLOAT_EQ(check.natal->latitude, check_coordinate(Axis::latitude, "", places)->degrees);
    // The last argument is the number of the place the latitude took. The longitude follows it, so
    // the two cannot come from different Bostons.
    EXPECT_FLOAT_EQ(check.natal->longitude, check_coordinate(Axis::longitude, "", places, 1)->degrees);
    EXPECT_EQ(check.database_zone_name, places[0].zone);
    ASSERT_TRUE(check.offered_latitude);
    // Numbers shown to the person count from 1 while the vector counts from 0, so number 1 is
    // places[0].
    EXPECT_EQ(check.offered_latitude->number, 1);
    const json shown = web::chart_check_json(check);
    EXPECT_EQ(shown["offered"]["latitude"]["value"], place_coordinate(Axis::latitude, places[0]));
    EXPECT_EQ(shown["offered"]["longitude"]["title"], atlas::place_title(places[0]));

    // A number of the list takes that place; a typed latitude takes none, so the longitude offers none.
    form.latitude = "2";
    check = web::check_chart_form(form);
    ASSERT_TRUE(check.natal);
    // The longitude is still empty, yet it moves to the second place because the latitude field
    // now holds that place's number.
    EXPECT_FLOAT_EQ(check.natal->longitude, check_coordinate(Axis::longitude, "", places, 2)->degrees);
    form.latitude = "42N22";
    check = web::check_chart_form(form);
    EXPECT_FALSE(check.offered_longitude);
    // With no place taken, the empty longitude has nothing to fall back on and ATLAS has no zone
    // to give, so both are refused. Their count is checked here, not their texts.
    EXPECT_EQ(refusals(check).count("longitude"), 1u);
    EXPECT_EQ(refusals(check).count("zone"), 1u);
}

// Runs one set of values down two paths, the web form's check and job entry writing a file, and
// compares the results. The two zones cover both ways of settling one: a name looked up in the
// database, and an abbreviation with typed hours.
TEST_F(ChartForms, NatalDataAsQxjobWritesThemFromTheSameValues) {
    for (const char* zone : {"America/New_York", "CET"}) {
        web::ChartForm form = boston();
        form.zone = zone;
        // The hours make CET an abbreviation, one hour east. Left empty, it would be the
        // database's zone and give CEST at -2 on this June date.
        form.zone_hours = std::string(zone) == "CET" ? "-1" : "";
        const web::ChartCheck check = web::check_chart_form(form);
        ASSERT_TRUE(check.natal) << zone;

        command_line::JobRequest request;
        command_line::BirthOptions& b = request.birth.emplace();
        // Filled by position, so the order must match the members of BirthOptions. Hours left
        // empty become nullopt, an option not given, which differs from an option given with empty
        // text.
        b = {form.name, form.date, form.time, form.am_pm, std::nullopt, form.zone,
             form.zone_hours.empty() ? std::nullopt : std::optional(form.zone_hours), std::nullopt, form.house_system,
             form.place, form.latitude, form.longitude, form.zodiac, std::string("SMITH")};
        // Job entry needs a period and a zone for the report; their values have no bearing on the
        // natal data compared below.
        request.from = "1/1/2000";
        request.to = "1/2/2000";
        request.zone = "UT";
        const std::optional<command_line::Refusal> refusal = command_line::enter_job(request);
        ASSERT_FALSE(refusal) << refusal->message;
        // Read back from the file job entry left in the working directory. On the second pass it
        // holds the CET chart in place of the first.
        const Outcome<NatalData> written = read_natal_data("SMITH.NAT");
        ASSERT_TRUE(written) << written.message;
        // Compared as whole records, so a difference in a member no one thought to list here still
        // fails the test.
        EXPECT_EQ(natal_data_record(*check.natal), natal_data_record(*written)) << zone;

        // Shown in the form and checked again, it is the same chart.
        const web::ChartCheck again = web::check_chart_form(web::chart_form_of(web::chart_json({"SMITH", *written})));
        ASSERT_TRUE(again.natal) << web::chart_check_json(again).dump();
        EXPECT_EQ(natal_data_record(*again.natal), natal_data_record(*written)) << zone;
    }
}

// Values of a wrong type must not throw while the form is read: a number and a null both leave an
// empty text, which the checks can then refuse as they would an empty field.
TEST(ChartFormOf, AValueThatIsNoTextCountsAsEmpty) {
    const web::ChartForm form = web::chart_form_of({{"name", 5}, {"date", "6/14/1984"}, {"zone", nullptr}});
    EXPECT_EQ(form.name, "");
    EXPECT_EQ(form.date, "6/14/1984");
    EXPECT_EQ(form.zone, "");
    // JSON that is not an object at all gives a form with empty fields.
    EXPECT_EQ(web::chart_form_of(json::array()).date, "");
}

}  // namespace
