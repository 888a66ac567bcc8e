/*
 * Turns a few values into the exact text or bytes of job control, chart and aspect files. JobSpec
 * and ChartSpec have defaults that make a complete job and chart, so a test sets only the fields
 * it is about. write_jobs and write_chart put a file in the current directory, while chart_bytes
 * and aspect_text return the contents, which a test can cut, extend or compare first. hundredths
 * and padded serve the tests a second time, to work out the values expected after loading.
 */
#pragma once
// Small builders for the files the job interpreter reads: job control files, chart files and
// aspect files, each stated in a few values.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/binary_fields.h"
#include "formats/chart_file_layout.h"
#include "common/files.h"
#include "common/number_form.h"
#include "common/record_text.h"
#include "common/state_block.h"
#include "tests/support/work_dir.h"

// One job of the control file. Dates are in the stored form of ten columns and the zone in four;
// the hours are positive east, so EST is -5.
struct JobSpec {
    Flag compare = yes;
    Flag transit_transit = yes;
    Flag transit_into_house = no;
    std::string input = "SMITH.NAT";
    Flag print_chart = no;
    std::string format = "SMITH.FMT";
    std::string start = "12/15/1985";
    std::string end = " 1/10/1986";
    std::string zone = "EST ";
    float hours = -5;
    int delta_t = 55;
    Flag interpretations = yes;
    Flag precession = yes;

    // Returns thirteen entries of two lines, a heading and its value. Entry n thus has its value
    // at index 2n - 1: the zone at 17, the hours at 19, delta T at 21. Adding or moving an entry
    // shifts all that follow.
    std::vector<std::string> lines() const {
        auto flag = [](Flag f) { return number_form(static_cast<float>(f)); };
        return {
            "Compare transits to natal chart? (" + number_form(-1) + "= true," + number_form(0) +
                "= false)",
            flag(compare),
            "Delineate any transit-transit?",
            flag(transit_transit),
            "Delineate any transit-into-house?",
            flag(transit_into_house),
            "Name of input file",
            input,
            "Print natal chart?",
            flag(print_chart),
            "Name of format file",
            format,
            "Starting date",
            start,
            "Ending date",
            end,
            "Time zone abbreviation",
            zone,
            "Hours from Greenwich (- if W, + if E)",
            number_form(hours),
            "Approximate delta T",
            std::to_string(delta_t),
            "Print interpretations?",
            flag(interpretations),
            "Correct transits for precession?",
            flag(precession),
        };
    }
};

// Jobs follow one another without a separator, each with its full set of lines.
inline void write_jobs(const std::vector<JobSpec>& jobs, const std::string& name = "I!FCF") {
    std::vector<std::string> all;
    for (const JobSpec& job : jobs)
        for (const std::string& line : job.lines()) all.push_back(line);
    write_file(name, crlf_text(all));
}

// Values of a chart file; the builder scales them as the chart writer does.
struct ChartSpec {
    // Sun and moon are stored in ten-thousandths of a degree and the other angles in hundredths,
    // so they are given as double here.
    double sun = 263.4567;
    double moon = 12.3456;
    float positions[14] = {250.5f, 240.25f, 300.75f, 10.0f,  20.0f, 359.99f, 100.0f, 110.0f,
                           120.0f, 330.5f,  15.5f,   280.0f, 5.0f,  195.5f};  // slots 3 to 16
    float cusps[12] = {15.5f,  45.0f,  75.0f,  100.0f, 130.0f, 160.0f,
                       195.5f, 225.0f, 255.0f, 280.0f, 310.0f, 340.0f};
    std::string name = "John Smith";
    std::string place = "Boston";
    double julian_day = 2446416.7654;
    int16_t month = 12, day = 1, year = 1985;
    float time = 10.5f;
    // Positive west, the opposite of JobSpec: EST is 5 here and -5 there.
    float zone_hours = 5.0f;
    std::string zone = "EST ";
    std::string am_pm = "PM";
    float lst = 3.25f, st0 = 4.75f;
    int16_t carry = 0;
    // Longitude runs eastward from 0 to 360, so Boston's 71.07 west is 360 - 71.07 = 288.93.
    float longitude = 288.93f, latitude = 42.36f;
    int16_t flags = 1;
};

// Rounds to the nearest hundredth and keeps the low 16 bits. The word is unsigned: 359.996 gives
// 36000, which would be negative in a signed one.
inline uint16_t hundredths(double x) {
    return static_cast<uint16_t>(static_cast<long>(std::floor(x * 100.0 + 0.5)) & 0xFFFF);
}

// Cuts or fills the text with blanks to exactly width characters, the form of a fixed text field.
inline std::string padded(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// Lays out the two records of a chart back to back, r for the first and r2 for the second, and
// returns them as one string.
inline std::string chart_bytes(const ChartSpec& c) {
    namespace f1 = chart_record_1;
    namespace f2 = chart_record_2;
    // Starts at zero, so the bytes that no line below sets, such as those of svp_x10000, are zero.
    uint8_t r[2 * chart_record_length] = {};
    uint8_t* r2 = r + chart_record_length;
    put_uint32_le(r + f1::sun_x10000, static_cast<uint32_t>(std::floor(c.sun * 10000.0 + 0.5)));
    put_uint32_le(r + f1::moon_x10000, static_cast<uint32_t>(std::floor(c.moon * 10000.0 + 0.5)));
    for (int i = 0; i < 14; ++i)
        put_uint16_le(r + f1::position_word(f1::first_position_slot + i), hundredths(c.positions[i]));
    r[f1::blanks] = r[f1::blanks + 1] = ' ';
    for (int i = 0; i < 12; ++i) put_uint16_le(r2 + f2::cusp_word(i + 1), hundredths(c.cusps[i]));
    put_text_field(r2 + f2::name, c.name, f2::name_width);
    put_text_field(r2 + f2::place, c.place, f2::place_width);
    // 2446416.7654 becomes 24464167654, more than 32 bits can hold, hence the 48-bit field.
    put_uint48_le(r2 + f2::julian_day_x10000, static_cast<uint64_t>(std::floor(c.julian_day * 10000.0 + 0.5)));
    put_int16_le(r2 + f2::month, c.month);
    put_int16_le(r2 + f2::day, c.day);
    put_int16_le(r2 + f2::year, c.year);
    double_to_real4(c.time, r2 + f2::clock_time_real4);
    // Signed, unlike the angles, because zones east of Greenwich are negative: -9.5 is stored as
    // -950.
    put_int16_le(r2 + f2::zone_hours_x100, static_cast<int16_t>(std::floor(static_cast<double>(c.zone_hours) * 100.0 + 0.5)));
    put_text_field(r2 + f2::zone_abbreviation, c.zone, f2::zone_abbreviation_width);
    put_text_field(r2 + f2::am_pm, c.am_pm, f2::am_pm_width);
    double_to_real4(c.lst, r2 + f2::local_sidereal_time_real4);
    double_to_real4(c.st0, r2 + f2::st0_real4);
    put_int16_le(r2 + f2::chart_carry_word, c.carry);
    put_uint16_le(r2 + f2::longitude_x100, hundredths(c.longitude));
    put_uint16_le(r2 + f2::latitude_x100, hundredths(c.latitude));
    put_int16_le(r2 + f2::chart_flags, c.flags);
    // The length is passed because the records contain zero bytes, at which a plain C string would
    // end.
    return std::string(reinterpret_cast<const char*>(r), sizeof r);
}

inline void write_chart(const std::string& name, const ChartSpec& c = {}) {
    write_file(name, chart_bytes(c));
}

// An aspect file of two heading lines and the entries given, one per line.
inline std::string aspect_text(const std::vector<std::string>& entries) {
    // The loader skips two lines before the first entry, so both must be there.
    std::vector<std::string> lines = {"Aspects: heading", "Aspect name  angle  orb  nice"};
    lines.insert(lines.end(), entries.begin(), entries.end());
    return crlf_text(lines);
}

// Starts with the five major aspects in the order the loader expects and adds minor ones from the
// sixth on, each with its own number as its angle. The count must not be negative.
inline std::vector<std::string> numbered_entries(int count) {
    std::vector<std::string> entries = {"conjunct, 360, 0, 2", "sextile, 60, 0, -1",
                                        "square, 90, 0, 0", "trine, 120, 0, -1",
                                        "opposed, 180, 0, 0"};
    for (int n = 6; n <= count; ++n)
        entries.push_back("minor" + std::to_string(n) + ", " + std::to_string(n) + ", 1.5, 2");
    // Only matters for a count below five, where it drops the majors not wanted.
    entries.resize(static_cast<std::size_t>(count));
    return entries;
}
