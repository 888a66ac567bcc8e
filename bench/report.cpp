// The report stage's costs: one day's search over every pair with five aspects and their orbs,
// and a one-year natal report with every contact and interpretations on, computed from a working
// directory without year files, in the classic mode (argument 0) and the precise mode (1).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "common/angles.h"
#include "common/calendar.h"
#include "common/console.h"
#include "formats/delineation_file.h"
#include "formats/ephemeris_mode.h"
#include "common/stage_runner.h"
#include "stages/stage_table.h"
#include "stages/report/transit_search.h"
#include "formats/file_names.h"

namespace {

namespace fs = std::filesystem;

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
    for (int i = 1; i <= 16; ++i) b.natal_positions[i] = static_cast<float>((i * 47) % 360) + 0.3f;
    for (int h = 1; h <= 13; ++h) b.natal_cusps[h] = static_cast<float>(((h - 1) * 30 + 17) % 360);
    b.working_positions = b.natal_positions;
    b.working_cusps = b.natal_cusps;
    return b;
}

void write_text(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

void write_format_file() {
    std::string text = "Which transit-natal pairs to delineate?\r\n heading\r\n";
    for (int i = 1; i <= 11; ++i) {
        text += "XX: ";
        for (int j = 1; j <= 13; ++j) text += std::string(j > 1 ? "," : "") + "-1";
        text += "\r\n";
    }
    text += "Which transit-transit pairs to delineate?\r\n heading\r\n";
    for (int i = 2; i <= 11; ++i) {
        text += "XX: ";
        for (int k = 1; k < i; ++k) text += std::string(k > 1 ? "," : "") + "-1";
        text += "\r\n";
    }
    write_text("BENCH.FMT", text);
}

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

void BM_DaySearch(benchmark::State& state) {
    StageStateBlock block = chart_block();
    block.current_day = 100;
    PairSelections selections;
    for (int i = 1; i <= 11; ++i) {
        for (int j = 1; j <= 13; ++j) selections.transit_natal[i][j] = -1;
        for (int k = 1; k < i; ++k) selections.transit_transit[i][k] = -1;
    }
    const float speed[11] = {1.0146f, 13.176f, 1.3f, 1.15f, 0.62f, 0.083f, 0.034f, 0.012f,
                             0.006f, 0.004f, -0.053f};
    report::DayWindow window;
    for (int k = 0; k < 6; ++k)
        for (int b = 1; b <= 11; ++b) {
            const float x = static_cast<float>(b * 33) + speed[b - 1] * static_cast<float>(98 + k);
            window.slot[static_cast<std::size_t>(k)][b] = reduce_360(x);
        }
    ScriptedConsole console("");
    int found = 0;
    for (auto _ : state) {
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
    write_ephemeris_mode("", mode);
    const std::string planets = std::string(QX_SOURCE_DIR) + "/data/planets/";
    for (const char* name : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"})
        fs::copy_file(planets + name, name, fs::copy_options::overwrite_existing);
    write_format_file();
    write_delineation_files();
    const StageTable stages{{[](StageStateBlock&, Console&) { return end_run(0); },
                             [](StageStateBlock&, Console&) { return end_run(0); }, qxcalc_stage,
                             qxreport_stage, [](StageStateBlock&, Console&) { return end_run(0); }}};
    std::uintmax_t printed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* name : {"1985PART.EPH", "1985ALL.EPH", "1985PART.PRE", "1985ALL.PRE", "LPT1.PRN"})
            fs::remove(name);
        std::string job;
        for (int n = 0; n < 26; ++n) job += "line\r\n";
        write_text("I!FCF", job);
        StageStateBlock block = chart_block();
        block.ephemeris_request = yes;
        block.ephemeris_file_name = partial_year_file_name("1985", mode);
        ScriptedConsole console("");
        state.ResumeTiming();
        benchmark::DoNotOptimize(run_stages(StageName::qxcalc, block, console.console, stages));
        state.PauseTiming();
        printed = fs::file_size("LPT1.PRN");
        write_format_file();
        state.ResumeTiming();
    }
    state.counters["printed_bytes"] = static_cast<double>(printed);
}
BENCHMARK(BM_OneYearNatalReport)->ArgName("precise")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
