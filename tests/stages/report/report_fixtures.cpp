/*
 * Builds the inputs of a report run as files in the working directory plus a state block, runs the
 * stages on them and cuts the printed output into pages. Positions pass from a function of the day
 * through encode_record into 24-byte records, where day d is record d + 5 because the day map
 * fills records 1 and 2 and the days begin at -2. Year files must be written before ready_block is
 * called, since it picks the file name and loads the day map from what is on disk. During a run,
 * fake_calc_stage copies days from the source file to the year file and keeps the block's day map
 * in step with it.
 */
#include "tests/stages/report/report_fixtures.h"

#include <cmath>
#include <optional>

#include "common/binary_fields.h"
#include "common/angles.h"
#include "common/calendar.h"
#include "formats/day_map.h"
#include "common/files.h"
#include "tests/support/work_dir.h"
#include "stages/stage_table.h"

namespace {

int days_of(int16_t year) { return 365 + leap_year_of(year); }

std::string year_text(int16_t year) { return std::to_string(year); }

// Month, day and year of a job date text split at its "/" characters.
void split_date(const std::string& text, int& month, int& day, int& year) {
    // The columns are fixed: month at 0, day at 3, year from 6, so one-digit values need a leading
    // blank, as in " 1/10/1985"; stoi skips that blank and throws on text without a number.
    month = std::stoi(text.substr(0, 2));
    day = std::stoi(text.substr(3, 2));
    year = std::stoi(text.substr(6));
}

std::string read_record_bytes(RecordFile& file, long n) {
    uint8_t bytes[24] = {};
    read_record(file, n, bytes);
    // The explicit length keeps zero bytes, which a plain C string conversion would stop at.
    return std::string(reinterpret_cast<char*>(bytes), 24);
}

}  // namespace

// The start is the place at day 0, not day 1. Both arrays are captured by copy, so the returned
// function may outlive the arguments.
DayPositions uniform_motion(const BodyLongitudes& start, const BodyLongitudes& speed_per_day) {
    return [start, speed_per_day](int day) {
        BodyLongitudes p;
        for (int b = 1; b <= 11; ++b) {
            const double x = start[b] + speed_per_day[b] * static_cast<float>(day);
            p[b] = static_cast<float>(mod360(x));
        }
        return p;
    };
}

// Bodies 1 and 2 take three bytes each, in whole arc seconds, at offsets 0 and 3; bodies 3 to 11
// take two bytes each, in whole arc minutes, at offsets 6 to 22. Places must not be negative, as
// they are converted to unsigned.
std::string encode_record(const BodyLongitudes& positions) {
    uint8_t bytes[24] = {};
    for (int b = 1; b <= 2; ++b) {
        auto s = static_cast<uint32_t>(std::floor(static_cast<double>(positions[b]) * 3600.0 + 0.5));
        // The remainder catches rounding up to a full turn: 359.9999 degrees rounds to 1296000
        // seconds and is stored as 0.
        put_uint24_be(bytes + 3 * (b - 1), s % 1296000u);
    }
    for (int b = 3; b <= 11; ++b) {
        auto m = static_cast<uint32_t>(std::floor(static_cast<double>(positions[b]) * 60.0 + 0.5));
        put_uint16_be(bytes + 2 * b, static_cast<uint16_t>(m % 21600u));
    }
    return std::string(reinterpret_cast<char*>(bytes), 24);
}

void write_year_file(const std::string& name, int16_t year, const DayPositions& positions,
                     int map_from, int map_to) {
    const int n_days = days_of(year);
    DayMap map;
    for (int d = std::max(1, map_from); d <= std::min(n_days, map_to); ++d) set_day_map_bit(map, d);
    // For 365 days the loop marks 365 to 368, which fills byte 46; fake_calc_stage takes a year as
    // complete only when bytes 1 to 46 are all 255.
    if (map_to >= n_days) {
        // Day N sets the lower bits of its byte too, as the writer does.
        for (int d = n_days; d <= ((n_days - 1) / 8 + 1) * 8; ++d) set_day_map_bit(map, d);
    }
    std::string bytes;
    for (int i = 1; i <= 48; ++i) bytes += static_cast<char>(map[i]);
    for (int d = -2; d <= n_days + 3; ++d) {
        // Days outside the year have no say in the map and are always written; an unmarked day
        // within it becomes 24 zero bytes, so later records keep their places.
        const bool present = d < 1 || d > n_days || day_map_bit(map, d);
        bytes += present ? encode_record(positions(d)) : std::string(24, '\0');
    }
    write_file(name, bytes);
}

void write_source_year(int16_t year, const DayPositions& positions) {
    write_year_file(year_text(year) + "SRC.EPH", year, positions);
}

StageStateBlock ready_block(const JobSpec& job) {
    StageStateBlock b;
    b.compare_with_chart = flag_of(job.compare_with_chart);
    b.transit_transit_delineation = flag_of(job.transit_transit);
    b.transit_into_house_delineation = flag_of(job.into_house);
    b.print_interpretations = flag_of(job.interpretations);
    b.precession_correction = flag_of(job.precession);
    b.format_file_name = job.format_file;
    b.chart_file_name = job.chart_file;
    b.starting_date = job.starting_date;
    b.ending_date = job.ending_date;
    b.time_zone_abbreviation = job.zone;
    b.hours_from_greenwich = job.hours_from_greenwich;
    b.delta_t = job.delta_t;
    // Yes when local time less delta T falls behind 0h: -5 hours gives yes, +1 hour with a delta T
    // of 54 seconds gives no.
    b.day_shift = flag_of(job.hours_from_greenwich - job.delta_t / 3600.0f < 0);
    b.natal_name = job.compare_with_chart ? job.natal_name : "";

    int sm = 0, sd = 0, sy = 0, em = 0, ed = 0, ey = 0;
    split_date(job.starting_date, sm, sd, sy);
    split_date(job.ending_date, em, ed, ey);
    b.current_year = static_cast<int16_t>(sy);
    b.leap_year = leap_year_of(sy);
    b.first_day = day_of_year(static_cast<int16_t>(sm), static_cast<int16_t>(sd), b.leap_year);
    b.year_end_crossed = flag_of(sy < ey);
    // A period running into a later year stops at this year's last day; otherwise the limit is one
    // past the ending day, so 10 January gives 11.
    b.last_day = is_yes(b.year_end_crossed)
                     ? static_cast<int16_t>(365 + b.leap_year)
                     : static_cast<int16_t>(day_of_year(static_cast<int16_t>(em),
                                                        static_cast<int16_t>(ed),
                                                        leap_year_of(ey)) + 1);
    set_aspect(b, 1, "conjunct", 360, 0, 2);
    set_aspect(b, 2, "sextile", 60, 0, -1);
    set_aspect(b, 3, "square", 90, 0, 0);
    set_aspect(b, 4, "trine", 120, 0, -1);
    set_aspect(b, 5, "opposed", 180, 0, 0);
    b.aspect_count = 5;
    b.report_line_count = 0;
    b.report_page_number = 1;

    // A complete year's file is preferred. With neither file present the PART name stays in the
    // block and no map is loaded.
    const std::string all = year_text(b.current_year) + "ALL.EPH";
    b.ephemeris_file_name = file_present(all) ? all : year_text(b.current_year) + "PART.EPH";
    if (file_present(b.ephemeris_file_name)) report::load_day_map(b);
    return b;
}

// The count only grows, so redefining a lower aspect keeps those above it. The name is stored with
// a blank on either side.
void set_aspect(StageStateBlock& block, int j, const std::string& name, float angle, float orb,
                int16_t quality) {
    block.aspect_names[j] = " " + name + " ";
    block.aspect_angles[j] = angle;
    block.aspect_orbs[j] = orb;
    block.aspect_qualities[j] = quality;
    if (block.aspect_count < j) block.aspect_count = static_cast<int16_t>(j);
}

// A missing function selects every pair, and any value but -1 is written as 0. The 25 lines are
// two headings and 11 rows, then two headings and 10 rows.
void write_format_file(const std::string& name, const std::function<int(int, int)>& transit_natal,
                       const std::function<int(int, int)>& transit_transit) {
    static const char* codes[13] = {"SU", "MO", "ME", "VE", "MA", "JU", "SA",
                                    "UR", "NE", "PL", "NO", "AS", "MC"};
    auto flag = [](int v) { return v == -1 ? std::string("-1") : std::string(" 0"); };
    std::vector<std::string> lines;
    lines.push_back("Which transit-natal pairs to delineate?  (transit down, natal across)");
    std::string heading = "    ";
    for (int j = 0; j < 13; ++j) heading += std::string(codes[j]) + " ";
    lines.push_back(heading);
    for (int i = 1; i <= 11; ++i) {
        std::string line = std::string(codes[i - 1]) + ": ";
        for (int j = 1; j <= 13; ++j)
            line += (j > 1 ? "," : "") + flag(transit_natal ? transit_natal(i, j) : -1);
        lines.push_back(line);
    }
    lines.push_back("Which transit-transit pairs to delineate?");
    heading = "    ";
    for (int j = 0; j < 10; ++j) heading += std::string(codes[j]) + " ";
    lines.push_back(heading);
    for (int i = 2; i <= 11; ++i) {
        std::string line = std::string(codes[i - 1]) + ": ";
        // Row i holds only the bodies before it, so each pair appears once: the Moon's row has one
        // flag, the last row ten.
        for (int k = 1; k < i; ++k)
            line += (k > 1 ? "," : "") + flag(transit_transit ? transit_transit(i, k) : -1);
        lines.push_back(line);
    }
    write_file(name, crlf_text(lines));
}

void write_job_control_file(int jobs) {
    std::vector<std::string> lines;
    for (int n = 1; n <= jobs; ++n)
        for (int entry = 1; entry <= 13; ++entry) {
            lines.push_back("Label " + std::to_string(entry) + " of job " + std::to_string(n));
            lines.push_back("Value " + std::to_string(entry) + " of job " + std::to_string(n));
        }
    write_file("I!FCF", crlf_text(lines));
}

std::string dys_record_text(const std::string& name, int record) {
    std::string text = name + " record " + std::to_string(record);
    // Pads or cuts to 64 characters, so that record r always begins at byte 64 * (r - 1).
    text.resize(64, ' ');
    return text;
}

void write_dys_file(const std::string& name, int records) {
    std::string bytes;
    for (int r = 1; r <= records; ++r) bytes += dys_record_text(name, r);
    write_file(name, bytes);
}

// Works in two steps: a request creates the year file with an empty map and only the days around
// the year, and a later call without the request fills days near the current one. Status 2 ends
// the run when the source is absent, 3 when the year file is.
Transfer fake_calc_stage(StageStateBlock& block, Console&) {
    const std::string year = year_text(block.current_year);
    std::optional<RecordFile> source =
        open_record_file(year + "SRC.EPH", 24, RecordAccess::read_only);
    if (!source) return end_run(2);
    const int n_days = 365 + block.leap_year;
    if (is_yes(block.ephemeris_request)) {
        std::string bytes(48, '\0');
        for (int d = -2; d <= n_days + 3; ++d)
            bytes += (d < 1 || d > n_days) ? read_record_bytes(*source, d + 5) : std::string(24, '\0');
        block.ephemeris_file_name = year + "PART.EPH";
        write_file(block.ephemeris_file_name, bytes);
        block.ephemeris_day_map = DayMap{};
        // Cleared so that the next call fills days instead of creating the file anew.
        block.ephemeris_request = no;
        return hand_over(StageName::qxreport);
    }
    std::optional<RecordFile> file =
        open_record_file(block.ephemeris_file_name, 24, RecordAccess::read_write);
    if (!file) return end_run(3);
    const int c = block.current_day;
    for (int d = c - 2; d <= c + 11; ++d) {
        // Days already marked are left as they stand in the file; those outside the year were
        // written at creation.
        if (d < 1 || d > n_days || day_map_bit(block.ephemeris_day_map, d)) continue;
        const std::string bytes = read_record_bytes(*source, d + 5);
        write_record(*file, d + 5, reinterpret_cast<const uint8_t*>(bytes.data()));
        set_day_map_bit(block.ephemeris_day_map, d);
        if (d == n_days)
            for (int e = d; e <= ((d - 1) / 8 + 1) * 8; ++e) set_day_map_bit(block.ephemeris_day_map, e);
    }
    uint8_t map_bytes[48];
    for (int i = 1; i <= 48; ++i) map_bytes[i - 1] = block.ephemeris_day_map[i];
    write_record(*file, 1, map_bytes);
    write_record(*file, 2, map_bytes + 24);
    // Closed before the rename below, which Windows may refuse for an open file.
    close_record_file(*file);
    bool complete = true;
    for (int i = 1; i <= 46; ++i) complete = complete && block.ephemeris_day_map[i] == 255;
    if (complete) {
        rename_file(block.ephemeris_file_name, year + "ALL.EPH");
        block.ephemeris_file_name = year + "ALL.EPH";
    }
    // A first day already set to the day after the current one is kept; any other value is moved
    // to the current day.
    if (block.first_day != c + 1) block.first_day = static_cast<int16_t>(c);
    block.report_resume = yes;
    return hand_over(StageName::qxreport);
}

Transfer stop_stage(StageStateBlock&, Console&) { return end_run(0); }

const StageTable& report_test_stages() {
    // Static, because callers receive a reference and run_report uses it as a default argument.
    static const StageTable table{{stop_stage, stop_stage, fake_calc_stage, qxreport_stage,
                                   stop_stage}};
    return table;
}

// The block is taken by value, so the caller's stays unchanged and the final state is read from
// the result.
ReportRunResult run_report(StageStateBlock block, const StageTable& stages, const std::string& keys,
                           StageName first) {
    ScriptedConsole console(keys);
    ReportRunResult result;
    result.status = run_stages(first, block, console.console, stages,
                               {&result.visited, std::nullopt});
    result.console = console.output();
    result.block = block;
    return result;
}

std::vector<std::string> printer_pages() {
    std::vector<std::string> pages;
    const std::string text = file_present("LPT1.PRN") ? read_file("LPT1.PRN") : std::string();
    std::size_t start = 0;
    while (start < text.size()) {
        // A form feed at the very end adds no empty page, but two in a row do; a missing printer
        // file gives no pages.
        std::size_t end = text.find('\f', start);
        if (end == std::string::npos) end = text.size();
        pages.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pages;
}

// A line counts once however often the text occurs in it.
int count_lines_containing(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}
