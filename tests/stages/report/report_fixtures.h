#pragma once
// Builders for report tests: year files of chosen positions, a block as the job interpreter
// leaves it, format files, job control files, .DYS files, and a stand-in computation stage that
// adds days to a year file from a source file of the same layout.
#include <functional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/stage_runner.h"
#include "common/state_block.h"
#include "stages/report/ephemeris_window.h"

using report::BodyLongitudes;

// Tropical longitudes of bodies 1 to 11 at 0h of day n of the year.
using DayPositions = std::function<BodyLongitudes(int day)>;

// Bodies moving uniformly: body b at start[b] + speed[b] * day.
DayPositions uniform_motion(const BodyLongitudes& start, const BodyLongitudes& speed_per_day);

std::string encode_record(const BodyLongitudes& positions);
// A year file holding days -2 .. N + 3; the day map marks the days from map_from to map_to.
void write_year_file(const std::string& name, int16_t year, const DayPositions& positions,
                     int map_from = 1, int map_to = 366);
// A source file for the stand-in computation stage: every day present, named <year>SRC.EPH.
void write_source_year(int16_t year, const DayPositions& positions);

struct JobSpec {
    std::string starting_date = " 1/10/1985";
    std::string ending_date = " 1/10/1985";
    float hours_from_greenwich = 1;
    int16_t delta_t = 0;
    bool compare_with_chart = true;
    bool transit_transit = false;
    bool into_house = false;
    bool interpretations = false;
    bool precession = false;
    std::string format_file = "TEST.FMT";
    std::string chart_file = "SMITH.CHT";
    std::string zone = "EST ";
    std::string natal_name = "John Smith";
};
// The block as the job interpreter hands it over: period, flags, the five default aspects,
// page 1, line count 0; ephemeris file and day map from the starting year's file when present.
StageStateBlock ready_block(const JobSpec& job);
void set_aspect(StageStateBlock& block, int j, const std::string& name, float angle, float orb,
                int16_t quality);

// A format file of 25 lines; flag(i, j) gives the transit-natal flag, pair(i, k) the
// transit-transit one.
void write_format_file(const std::string& name,
                       const std::function<int(int, int)>& transit_natal = nullptr,
                       const std::function<int(int, int)>& transit_transit = nullptr);
// A job control file of jobs of 26 lines; job n's lines carry n so they can be told apart.
void write_job_control_file(int jobs);

// A .DYS file of the given number of 64-byte records; record r reads "<tag> record r".
void write_dys_file(const std::string& name, int records);
std::string dys_record_text(const std::string& name, int record);

// The stand-in computation stage: initialises a missing year or fills days c - 2 .. c + 11 from
// <year>SRC.EPH, with the hand-backs of the real stage.
Transfer fake_calc_stage(StageStateBlock& block, Console& console);
Transfer stop_stage(StageStateBlock& block, Console& console);
// The report stage with the stand-in computation stage; the job interpreter and job entry end
// the run.
const StageTable& report_test_stages();

struct ReportRunResult {
    int status = 0;
    std::vector<StageName> visited;
    std::string console;
    StageStateBlock block;
};
ReportRunResult run_report(StageStateBlock block, const StageTable& stages = report_test_stages(),
                           const std::string& keys = {}, StageName first = StageName::qxreport);

// Printed lines (split at CR LF), and the printer file cut into pages at form feeds.
std::vector<std::string> printer_pages();
int count_lines_containing(const std::vector<std::string>& lines, const std::string& text);
