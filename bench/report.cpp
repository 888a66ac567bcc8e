// The report stage's costs: one day's search over every pair with five aspects and their orbs,
// and a one-year natal report with every contact and interpretations on, in the classic mode
// (precise:0) and the precise mode (precise:1), its year file computed in the run (year_file:0,
// a working directory without year files) or already there (year_file:1, as a batch that keeps
// its year files finds it). The counter calls_per_day is the number of calls into the Swiss
// Ephemeris, counted where the library is entered, for each day of the period.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "common/angles.h"
#include "common/calendar.h"
#include "common/console.h"
#include "formats/chart_file.h"
#include "formats/chart_file_layout.h"
#include "formats/delineation_file.h"
#include "formats/year_file.h"
#include "formats/ephemeris_mode.h"
#include "common/stage_runner.h"
#include "stages/stage_table.h"
#include "stages/report/transit_search.h"
#include "formats/file_names.h"
#include "formats/format_file.h"

// Every call of the library's position routine is counted on its way in.
long library_calls = 0;

// Has the name and C linkage of the library's own routine, so calls to a shared library land here
// first. The parameters must stay the same as the library's, because they are passed on unchanged.
extern "C" int swe_calc(double julian_day, int body, int flags, double* place, char* message) {
    using Calc = int (*)(double, int, int, double*, char*);
    // RTLD_NEXT looks for the symbol after this program in the search order, which finds the
    // library's routine and not this one again. The static keeps the address, so the lookup is
    // made on the first call only.
    static const Calc library = reinterpret_cast<Calc>(dlsym(RTLD_NEXT, "swe_calc"));
    ++library_calls;
    return library(julian_day, body, flags, place, message);
}

namespace {

namespace fs = std::filesystem;

// The state from which both benchmarks start: a chart with made-up places, the period 1985 and
// five aspects with orbs of 2 degrees. Callers change what their case needs, such as the year
// file's name.
StageStateBlock chart_block() {
    StageStateBlock b;
    b.compare_with_chart = yes;
    b.transit_transit_delineation = yes;
    b.transit_into_house_delineation = yes;
    b.print_interpretations = yes;
    b.format_file_name = "BENCH.FMT";
    b.chart_file_name = "BENCH.CHT";
    b.starting_date = " 1/ 1/1985";
    b.ending_date = "12/31/1985";
    b.time_zone_abbreviation = "EST ";
    b.hours_from_greenwich = -5;
    b.delta_t = 55;
    b.day_shift = yes;
    b.current_year = 1985;
    b.leap_year = 0;
    b.first_day = 1;
    b.last_day = 366;
    b.ephemeris_file_name = "1985PART.EPH";
    const char* names[5] = {"conjunct", "sextile", "square", "trine", "opposed"};
    const float angles[5] = {360, 60, 90, 120, 180};
    const int16_t qualities[5] = {2, -1, 0, -1, 0};
    for (int j = 1; j <= 5; ++j) {
        // The block's tables count from 1 and the local arrays from 0, hence j - 1. The names are
        // stored with a blank on either side.
        b.aspect_names[j] = std::string(" ") + names[j - 1] + " ";
        b.aspect_angles[j] = angles[j - 1];
        b.aspect_orbs[j] = 2;
        b.aspect_qualities[j] = qualities[j - 1];
    }
    b.aspect_count = 5;
    b.report_page_number = 1;
    b.precession_correction = yes;
    b.natal_name = "Bench Chart";
    b.natal_zone_hours = 5;
    b.natal_sidereal_offset = 335.98;
    // Steps of 47 degrees spread the places over the circle without repeating one, since 47 and
    // 360 have no common factor: slot 1 gets 47.3 and slot 8 gets 376 - 360 + 0.3 = 16.3.
    for (int i = 1; i <= 16; ++i) b.natal_positions[i] = static_cast<float>((i * 47) % 360) + 0.3f;
    // Cusps 30 degrees apart from 17. The thirteenth comes to 377, reduced to 17, and so repeats
    // the first and closes the circle.
    for (int h = 1; h <= 13; ++h) b.natal_cusps[h] = static_cast<float>(((h - 1) * 30 + 17) % 360);
    // Copied only after both loops have filled the natal tables.
    b.working_positions = b.natal_positions;
    b.working_cusps = b.natal_cusps;
    return b;
}

// The chart of the block as the chart file holds it, with its places at full precision for the
// precise mode.
void write_chart_file(const StageStateBlock& b, EphemerisMode mode) {
    ChartRecord c;
    // The Sun and Moon are stored twice, in fields of their own and as slots 1 and 2 of the
    // longitudes; both come from the same values and so agree.
    c.sun_longitude = b.natal_positions[1];
    c.moon_longitude = b.natal_positions[2];
    c.longitudes = b.natal_positions;
    for (int k = 1; k <= 13; ++k) c.cusps[k] = b.natal_cusps[k];
    c.name = b.natal_name;
    c.place = "Boston, Mass.";
    // 10:30 PM EDT on June 14 is 2:30 on June 15 in Greenwich. That day begins at 2445866.5, and
    // 2.5 / 24 adds 0.1.
    c.julian_day = 2445866.6;
    c.month = 6;
    c.day = 14;
    c.year = 1984;
    c.clock_time = 10.5f;
    // Hundredths of an hour: 400 is the four hours of EDT.
    c.zone_hundredths = 400;
    c.zone_abbreviation = "EDT ";
    c.delta_t = 54;
    c.am_pm = "PM";
    c.sidereal_time = 15.2f;
    c.second_sidereal = 5.1f;
    // Counted eastward through the full circle: 71w04 is 71.07 degrees west, and 360 - 71.07 =
    // 288.93.
    c.geo_longitude = 288.93f;
    c.geo_latitude = 42.37f;
    c.flags = 1;
    if (mode == EphemerisMode::precise) {
        // The flag and the full-precision places are set together, so that the record does not
        // announce places it lacks. The cast is needed because | works in int.
        c.flags = static_cast<int16_t>(c.flags | chart_flag_precise);
        ChartRecord::FullPrecision places;
        for (int slot = 1; slot <= 16; ++slot) places.longitudes[slot] = b.natal_positions[slot];
        for (int k = 1; k <= 12; ++k) places.cusps[k] = b.natal_cusps[k];
        c.full_precision = places;
    }
    (void)::write_chart_file(b.chart_file_name, c);
}

void write_text(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

// Every pair selected, as job entry's "ALL" writes it.
void write_format_file() {
    // The tables start as zeros and only real pairs are set to -1. The second one is a triangle,
    // the higher body first, so that each pair occurs once: 11 bodies give 55 pairs.
    TransitNatalTable transit_natal{};
    TransitTransitTable transit_transit{};
    for (int i = 1; i <= 11; ++i)
        for (int j = 1; j <= 13; ++j) transit_natal[i][j] = -1;
    for (int i = 2; i <= 11; ++i)
        for (int k = 1; k < i; ++k) transit_transit[i][k] = -1;
    write_format_file("BENCH.FMT", transit_natal, transit_transit);
}

// The chart block turns interpretations on, so the report gets a text file for each body and kind.
// Each record is one line of 64 asterisks, as many records as the body and kind call for.
void write_delineation_files() {
    for (int body = 1; body <= transiting_body_count; ++body)
        for (DelineationKind kind : {DelineationKind::transit_natal, DelineationKind::transit_transit,
                                     DelineationKind::house}) {
            // The node is always the higher-numbered body of a pair, so it has no pair file.
            if (kind == DelineationKind::transit_transit && body == transiting_body_count) continue;
            DelineationFile file{body, kind, 1, {}};
            file.records.assign(static_cast<std::size_t>(delineation_record_count(body, kind)),
                                std::string(64, '*'));
            (void)write_delineation_file(file, delineation_file_name(body, kind));
        }
}

// An empty working directory for one benchmark, which puts in the files it needs. The destructor
// goes back to the old directory before deleting this one.
struct BenchDir {
    fs::path previous = fs::current_path();
    fs::path path = fs::temp_directory_path() / ("qx_bench_report_" + std::to_string(::getpid()));
    BenchDir() {
        fs::create_directories(path);
        fs::current_path(path);
    }
    ~BenchDir() {
        fs::current_path(previous);
        fs::remove_all(path);
    }
};

// Times the search alone: the positions are made up in memory, so no file is read and no ephemeris
// computed.
void BM_DaySearch(benchmark::State& state) {
    StageStateBlock block = chart_block();
    block.current_day = 100;
    PairSelections selections;
    for (int i = 1; i <= 11; ++i) {
        for (int j = 1; j <= 13; ++j) selections.transit_natal[i][j] = -1;
        for (int k = 1; k < i; ++k) selections.transit_transit[i][k] = -1;
    }
    // Degrees per day for bodies 1 to 11; the last one moves backward.
    const float speed[11] = {1.0146f, 13.176f, 1.3f, 1.15f, 0.62f, 0.083f, 0.034f, 0.012f,
                             0.006f, 0.004f, -0.053f};
    report::DayWindow window;
    for (int k = 0; k < 6; ++k)
        for (int b = 1; b <= 11; ++b) {
            // The six slots hold days 98 to 103, so day 100, which is April 10, is in slot 2.
            // There body 2 stands at 66 + 13.176 * 100 = 1383.6, reduced to 303.6.
            const float x = static_cast<float>(b * 33) + speed[b - 1] * static_cast<float>(98 + k);
            window.slot[static_cast<std::size_t>(k)][b] = reduce_360(x);
        }
    ScriptedConsole console("");
    int found = 0;
    for (auto _ : state) {
        // Set back for each pass, so that the count reported is that of one day and not a sum over
        // the passes.
        block.pending_phenomena_count = 0;
        report::search_day(block, console.console, window, selections, " 4/10/1985");
        found = block.pending_phenomena_count;
        benchmark::DoNotOptimize(found);
    }
    state.counters["phenomena"] = found;
}
BENCHMARK(BM_DaySearch);

void BM_OneYearNatalReport(benchmark::State& state) {
    BenchDir dir;
    const EphemerisMode mode = state.range(0) != 0 ? EphemerisMode::precise : EphemerisMode::classic;
    const bool year_file_ready = state.range(1) != 0;
    write_ephemeris_mode("", mode);
    const std::string planets = std::string(QX_SOURCE_DIR) + "/data/planets/";
    for (const char* name : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"})
        fs::copy_file(planets + name, name, fs::copy_options::overwrite_existing);
    write_format_file();
    write_delineation_files();
    write_chart_file(chart_block(), mode);
    // Only the computation and report stages are real. The three others end the run with status 0,
    // so a run stops as soon as it passes to one of them.
    const StageTable stages{{[](StageStateBlock&, Console&) { return end_run(0); },
                             [](StageStateBlock&, Console&) { return end_run(0); }, qxcalc_stage,
                             qxreport_stage, [](StageStateBlock&, Console&) { return end_run(0); }}};
    // Puts the directory and the state back to the same start for each run: a fresh job file, no
    // printed output from before, and a new block.
    auto prepared_block = [&] {
        std::string job;
        for (int n = 0; n < 26; ++n) job += "line\r\n";
        write_text("I!FCF", job);
        fs::remove("LPT1.PRN");
        StageStateBlock block = chart_block();
        if (year_file_ready) {
            // The block names the complete file and carries its day map, because the run starts at
            // the report stage and skips the computation that would otherwise come first.
            block.ephemeris_file_name = complete_year_file_name("1985", mode);
            (void)load_day_map(block.ephemeris_file_name, block.ephemeris_day_map);
        } else {
            // The year files of both modes go, or a later run would find the file of an earlier
            // one and not compute it again.
            for (const char* name : {"1985PART.EPH", "1985ALL.EPH", "1985PART.PRE", "1985ALL.PRE"}) fs::remove(name);
            block.ephemeris_request = yes;
            block.ephemeris_file_name = partial_year_file_name("1985", mode);
        }
        return block;
    };
    if (year_file_ready) {
        // The year file is made once, before the timing.
        (void)prepared_block();
        // The prepared block already names the complete file, which does not exist yet. This one
        // asks for the year from its partial file instead, and starts at the computation.
        StageStateBlock block = chart_block();
        block.ephemeris_request = yes;
        block.ephemeris_file_name = partial_year_file_name("1985", mode);
        ScriptedConsole console("");
        (void)run_stages(StageName::qxcalc, block, console.console, stages);
        write_format_file();
    }
    std::uintmax_t printed = 0;
    long calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StageStateBlock block = prepared_block();
        ScriptedConsole console("");
        // Read after the block is prepared, so that the difference covers the run alone.
        const long calls_before = library_calls;
        state.ResumeTiming();
        // With a year file the run begins at the report; without one it begins at the computation,
        // whose cost is then part of the time.
        benchmark::DoNotOptimize(run_stages(year_file_ready ? StageName::qxreport : StageName::qxcalc, block,
                                            console.console, stages));
        state.PauseTiming();
        calls = library_calls - calls_before;
        printed = fs::file_size("LPT1.PRN");
        // Written again outside the timing, so that the next run has every pair selected whatever
        // this one left of the file.
        write_format_file();
        state.ResumeTiming();
    }
    state.counters["printed_bytes"] = static_cast<double>(printed);
    // The calls of the last run over the 365 days of 1985.
    state.counters["calls_per_day"] = static_cast<double>(calls) / 365.0;
}
// In each pair the first number is the mode and the second tells whether the year file is there,
// in the order in which state.range reads them.
BENCHMARK(BM_OneYearNatalReport)
    ->ArgNames({"precise", "year_file"})
    ->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
