// The printed report does not depend on which year days existed when the job started: random jobs
// (world and natal, both zodiacs, odd zones, crowded aspect tables with wide orbs, periods across
// year ends, with and without the day shift) are run once with complete year files and once with
// year files that are absent or hold random days, so that the report pauses while days are added.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "stages/calc/ephemeris_files.h"
#include "common/calendar.h"
#include "formats/day_map.h"
#include "formats/delineation_file.h"
#include "formats/sky_event_options.h"
#include "formats/sky_event_texts.h"
#include "common/files.h"
#include "tests/stages/report/report_fixtures.h"
#include "tests/support/work_dir.h"

namespace {

constexpr int16_t first_year = 1999;  // 1999 to 2001, with the leap year 2000 between
constexpr int16_t last_year = 2001;

// A whole year as the computation stage writes it when a report runs through the year.
std::string computed_year(int16_t year) {
    ScriptedConsole console("");
    EphemerisWork work;
    const Outcome<Done> completed = complete_ephemeris_year(year, console.console, work);
    EXPECT_TRUE(completed) << completed.message;
    const std::string bytes = read_file(complete_ephemeris_name(year));
    delete_file(complete_ephemeris_name(year));
    return bytes;
}

// A partial year file holding the chosen days of the complete one; the others are zero records
// with clear bits, as a year file left by earlier reports has them.
std::string partial_year(const std::string& complete, int16_t year, const std::vector<bool>& present) {
    const int days = 365 + leap_year_of(year);
    std::string bytes = complete;
    DayMap map{};
    for (int d = 1; d <= days; ++d) {
        if (present[static_cast<std::size_t>(d)]) {
            set_day_map_bit(map, d);
        } else {
            bytes.replace(static_cast<std::size_t>(d + 4) * 24, 24, std::string(24, '\0'));
        }
    }
    if (present[static_cast<std::size_t>(days)])
        for (int e = days; e <= ((days - 1) / 8 + 1) * 8; ++e) set_day_map_bit(map, e);
    for (int i = 1; i <= 48; ++i) bytes[static_cast<std::size_t>(i - 1)] = static_cast<char>(map[i]);
    return bytes;
}

std::string date_text(int month, int day, int year) {
    char text[40];
    std::snprintf(text, sizeof text, "%2d/%2d/%4d", month, day, year);
    return text;
}

struct RandomJob {
    JobSpec spec;
    StageStateBlock block;
    std::vector<std::vector<int>> transit_natal;    // [i][j], -1 searched
    std::vector<std::vector<int>> transit_transit;  // [i][k]
    std::string description;
};

RandomJob random_job(std::mt19937& rng, int number) {
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(rng);
    };
    auto integer = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };

    RandomJob job;
    JobSpec& spec = job.spec;
    spec.compare_with_chart = chance(0.8);
    spec.transit_transit = !spec.compare_with_chart || chance(0.5);
    spec.into_house = chance(0.6);
    spec.interpretations = chance(0.3);
    spec.precession = spec.compare_with_chart && chance(0.4);
    spec.hours_from_greenwich = static_cast<float>(integer(-48, 56)) / 4.0f;  // -12 to +14 hours
    spec.delta_t = static_cast<int16_t>(integer(-40, 200));
    // Periods of a day to about a year; many start in December so that they cross a year end.
    const int16_t start_year = static_cast<int16_t>(integer(first_year, last_year - 1));
    const int start_leap = leap_year_of(start_year);
    const int start_day = chance(0.35) ? integer(330, 365 + start_leap) : integer(1, 365 + start_leap);
    const double kind = uniform(0, 1);
    const int length = kind < 0.75 ? integer(0, 20) : kind < 0.96 ? integer(21, 60) : integer(61, 250);
    int end_year = start_year;
    int end_day = start_day + length;
    while (end_day > 365 + leap_year_of(end_year)) end_day -= 365 + leap_year_of(end_year++);
    if (end_year > last_year) {
        end_year = last_year;
        end_day = 365;
    }
    const MonthDay start = month_day_from_day_of_year(static_cast<int16_t>(start_day), static_cast<int16_t>(start_leap));
    const MonthDay end = month_day_from_day_of_year(static_cast<int16_t>(end_day), leap_year_of(end_year));
    spec.starting_date = date_text(start.month, start.day, start_year);
    spec.ending_date = date_text(end.month, end.day, end_year);
    spec.format_file = "RANDOM.FMT";
    spec.chart_file = "R.CHT";

    StageStateBlock& b = job.block;
    b = ready_block(spec);
    // Crowded tables: up to 20 aspects with orbs up to 10 degrees keep the pending list near its
    // limit of 100 and over it.
    const bool crowded = length <= 60 && chance(0.2);
    const int aspects = crowded ? integer(12, 20) : integer(1, 12);
    const float angles[5] = {360, 60, 90, 120, 180};
    const float others[10] = {30, 36, 45, 72, 108, 135, 144, 150, 40, 51.43f};
    const int16_t qualities[3] = {-1, 0, 2};
    for (int j = 1; j <= aspects; ++j) {
        const float angle = j <= 5 ? angles[j - 1]
                            : chance(0.7) ? others[integer(0, 9)]
                                          : static_cast<float>(integer(1, 3599)) / 10.0f;
        float orb = static_cast<float>(integer(0, crowded ? 100 : 40)) / 10.0f;
        if (!crowded && chance(0.15)) orb = -1;
        if (chance(0.15)) orb = 0;
        set_aspect(b, j, "asp" + std::to_string(j), angle, orb, qualities[integer(0, 2)]);
    }
    b.aspect_count = static_cast<int16_t>(aspects);
    for (int i = 1; i <= 16; ++i) b.natal_positions[i] = static_cast<float>(uniform(0, 360));
    float cusp = static_cast<float>(uniform(0, 360));
    for (int h = 1; h <= 12; ++h) {
        b.natal_cusps[h] = cusp;
        cusp += static_cast<float>(uniform(15, 45));
        if (cusp >= 360) cusp -= 360;
    }
    b.natal_cusps[13] = b.natal_cusps[10];
    b.natal_zone_hours = static_cast<float>(integer(-12, 12));
    b.natal_sidereal_offset = 335.9 + uniform(-1, 1);
    if (chance(0.3)) b.chart_flags = 16;

    const double density = crowded ? 1.0 : uniform(0.2, 1.0);
    job.transit_natal.assign(12, std::vector<int>(14, 0));
    job.transit_transit.assign(12, std::vector<int>(12, 0));
    for (int i = 1; i <= 11; ++i) {
        for (int j = 1; j <= 13; ++j) job.transit_natal[i][j] = chance(density) ? -1 : 0;
        for (int k = 1; k < i; ++k) job.transit_transit[i][k] = chance(density) ? -1 : 0;
    }
    job.description = "job " + std::to_string(number) + ": " + spec.starting_date + " - " +
                      spec.ending_date + (spec.compare_with_chart ? " natal" : " world") +
                      (b.chart_flags ? " sidereal" : "") + (is_yes(b.day_shift) ? " day shift" : "") +
                      " hours " + std::to_string(spec.hours_from_greenwich) + " aspects " +
                      std::to_string(aspects) + (crowded ? " crowded" : "");
    return job;
}

// Empty when both texts are equal, otherwise the first line where they differ, from each.
std::string first_difference(const std::string& text, const std::string& reference) {
    if (text == reference) return {};
    std::size_t at = 0, line = 1;
    while (at < text.size() && at < reference.size() && text[at] == reference[at]) line += text[at++] == '\n';
    auto line_at = [&](const std::string& s) {
        const std::size_t start = s.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        return s.substr(from, s.find('\n', from) - from);
    };
    return "line " + std::to_string(line) + ": '" + line_at(text) + "' instead of '" + line_at(reference) + "'";
}

void delete_year_files() {
    for (int16_t y = first_year; y <= last_year; ++y) {
        delete_file(partial_ephemeris_name(y));
        delete_file(complete_ephemeris_name(y));
    }
}

// Year files with random days present: absent, none, scattered days, runs of days, or complete.
void write_random_year_files(std::mt19937& rng, const std::map<int16_t, std::string>& complete) {
    auto integer = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    for (const auto& [year, bytes] : complete) {
        const int days = 365 + leap_year_of(year);
        std::vector<bool> present(static_cast<std::size_t>(days + 1), false);
        const int pattern = integer(0, 4);
        if (pattern == 0) continue;  // absent: initialised when the report reaches the year
        if (pattern == 4) {
            write_file(complete_ephemeris_name(year), bytes);
            continue;
        }
        if (pattern == 2) {
            const double p = std::uniform_real_distribution<double>(0, 1)(rng);
            for (int d = 1; d <= days; ++d) present[static_cast<std::size_t>(d)] = std::bernoulli_distribution(p)(rng);
        } else if (pattern == 3) {
            for (int runs = integer(1, 12); runs > 0; --runs) {
                const int from = integer(1, days);
                for (int d = from; d <= std::min(days, from + integer(0, 40)); ++d)
                    present[static_cast<std::size_t>(d)] = true;
            }
        }
        write_file(partial_ephemeris_name(year), partial_year(bytes, year, present));
    }
}

// The report of the job with the block as the job interpreter hands it over for the year files
// now in the directory: an absent first year is initialised by the computation stage first.
ReportRunResult run_job(const RandomJob& job, std::string& printed, bool sky_events = false) {
    delete_file("LPT1.PRN");
    write_job_control_file(1);
    write_format_file(job.spec.format_file,
                      [&](int i, int j) { return job.transit_natal[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]; },
                      [&](int i, int k) { return job.transit_transit[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)]; });
    StageStateBlock b = job.block;
    if (sky_events) b.sky_events = sky_event_words({true, job.spec.into_house});
    const int16_t year = b.current_year;
    b.ephemeris_day_map = DayMap{};
    b.ephemeris_file_name = file_present(complete_ephemeris_name(year)) ? complete_ephemeris_name(year)
                                                                       : partial_ephemeris_name(year);
    StageName first = StageName::qxreport;
    if (file_present(b.ephemeris_file_name)) {
        report::load_day_map(b);
    } else {
        b.ephemeris_request = yes;
        first = StageName::qxcalc;
    }
    const ReportRunResult run = run_report(b, report_test_stages(), {}, first);
    printed = file_present("LPT1.PRN") ? read_file("LPT1.PRN") : std::string();
    return run;
}

// The planet tables, the years computed whole (returned, and the stand-in computation stage's
// sources) and a delineation file of the right length for every text.
std::map<int16_t, std::string> prepare_years_and_texts() {
    for (const char* name : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"})
        copy_into_work_dir(source_path(std::string("data/planets/") + name));
    std::map<int16_t, std::string> complete;
    for (int16_t y = first_year; y <= last_year; ++y) {
        complete[y] = computed_year(y);
        EXPECT_EQ(complete[y].size(), static_cast<std::size_t>(complete_ephemeris_records(leap_year_of(y)) * 24));
        // The stand-in computation stage adds days from these.
        write_file(std::to_string(y) + "SRC.EPH", complete[y]);
    }
    for (int body = 1; body <= transiting_body_count; ++body)
        for (DelineationKind kind : {DelineationKind::transit_natal, DelineationKind::transit_transit,
                                     DelineationKind::house})
            if (kind != DelineationKind::transit_transit || body < transiting_body_count)
                write_dys_file(delineation_file_name(body, kind), delineation_record_count(body, kind));
    for (int file = 1; file <= sky_text_file_count; ++file) {
        const auto f = static_cast<SkyTextFile>(file);
        write_dys_file(sky_text_file_name(f), sky_text_count(f) * sky_text_lines(f));
    }
    return complete;
}

}  // namespace

TEST(PauseInvariance, RandomJobsPrintTheSameWhateverYearDaysExisted) {
    TempWorkDir dir;
    const std::map<int16_t, std::string> complete = prepare_years_and_texts();

    std::mt19937 rng(20190116);
    constexpr int jobs = 250;
    int paused_jobs = 0, crowded_overflows = 0, shifted = 0, across_year_end = 0;
    for (int n = 1; n <= jobs; ++n) {
        const RandomJob job = random_job(rng, n);
        delete_year_files();
        for (const auto& [year, bytes] : complete) write_file(complete_ephemeris_name(year), bytes);
        std::string reference;
        const ReportRunResult reference_run = run_job(job, reference);
        ASSERT_EQ(reference_run.status, 0) << job.description << "\n" << reference_run.console;
        ASSERT_EQ(std::count(reference_run.visited.begin(), reference_run.visited.end(), StageName::qxcalc), 0);

        delete_year_files();
        write_random_year_files(rng, complete);
        std::string printed;
        const ReportRunResult run = run_job(job, printed);
        ASSERT_EQ(run.status, 0) << job.description << "\n" << run.console;
        ASSERT_EQ(first_difference(printed, reference), "") << job.description;
        // A pause never brings the pending list to its limit where the job without pauses stays
        // below it.
        const bool overflow = reference_run.console.find("Too many phenomena") != std::string::npos;
        if (!overflow) {
            ASSERT_EQ(run.console.find("Too many phenomena"), std::string::npos) << job.description;
        }

        paused_jobs += run.console.find("Pausing to compute") != std::string::npos;
        crowded_overflows += overflow;
        shifted += is_yes(job.block.day_shift);
        across_year_end += job.spec.starting_date.substr(6) != job.spec.ending_date.substr(6);
    }
    // The draw covers what the property is about.
    EXPECT_GE(paused_jobs, jobs / 2);
    EXPECT_GE(crowded_overflows, 5);
    EXPECT_GE(shifted, jobs / 5);
    EXPECT_GE(across_year_end, jobs / 10);
    std::printf("%d random jobs: %d paused, %d over the pending limit, %d with the day shift, %d across a year end\n",
                jobs, paused_jobs, crowded_overflows, shifted, across_year_end);
}

// The same with the sky events asked for: a day searched again after a pause adds none twice, and
// a void Moon whose end lies in a day still to come prints the same end.
TEST(PauseInvariance, SkyEventsPrintTheSameWhateverYearDaysExisted) {
    TempWorkDir dir;
    const std::map<int16_t, std::string> complete = prepare_years_and_texts();

    std::mt19937 rng(20240408);
    constexpr int jobs = 40;
    int paused_jobs = 0;
    long sky_lines = 0;
    for (int n = 1; n <= jobs; ++n) {
        const RandomJob job = random_job(rng, n);
        delete_year_files();
        for (const auto& [year, bytes] : complete) write_file(complete_ephemeris_name(year), bytes);
        std::string reference;
        const ReportRunResult reference_run = run_job(job, reference, true);
        ASSERT_EQ(reference_run.status, 0) << job.description << "\n" << reference_run.console;

        delete_year_files();
        write_random_year_files(rng, complete);
        std::string printed;
        const ReportRunResult run = run_job(job, printed, true);
        ASSERT_EQ(run.status, 0) << job.description << "\n" << run.console;
        ASSERT_EQ(first_difference(printed, reference), "") << job.description;
        paused_jobs += run.console.find("Pausing to compute") != std::string::npos;
        for (const char* word : {" enters ", " void of course until ", " stations ", " Moon at "})
            for (std::size_t at = printed.find(word); at != std::string::npos; at = printed.find(word, at + 1)) ++sky_lines;
    }
    EXPECT_GE(paused_jobs, jobs / 2);
    EXPECT_GE(sky_lines, 10 * jobs);
}
