/*
 * Checks a parsed report against sources independent of its own text: the page layout, the
 * interpretation files, the natal positions of the wheel, a separately computed Sun, and the
 * geometry of the aspects. The checks that walk the phenomena take each text apart, pass over the
 * kinds they do not cover, and report mismatches as test failures without stopping. They return
 * how many phenomena they compared, so that a test can also demand a minimum and not pass on an
 * empty report.
 */
#include "tests/suite/report_checks.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/suite/sky_check.h"
#include "tests/support/work_dir.h"

namespace {

// Indexed by body number less 1. The codes serve both as the start of the interpretation file
// names and as the keys of the natal positions.
const char* const codes[12] = {"SU", "MO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL", "NO", ""};

// Lines of one text in TRNA and HOUSE files, by transiting body 1 to 11; a HOUSE text has twice
// as many lines as a TRNA text.
int trna_lines(int body) {
    // Entry 0 only fills the place, so that the body number is the index; the caller has to keep
    // it within 1 to 11.
    static const int lines[12] = {0, 4, 2, 2, 2, 4, 4, 4, 3, 3, 3, 2};
    return lines[body];
}

// Quality of the default aspects: -1 harmonious, 0 discordant, 2 either.
int default_quality(const std::string& aspect) {
    if (aspect == "conjunct") return 2;
    if (aspect == "sextile" || aspect == "trine") return -1;
    return 0;
}

// Records are 64 bytes, counted from 1 and without separators, so record 3 starts at byte 128.
// With the 9 blanks of the print margin a line has 73 characters. Past the end of the file the
// result names the record, which makes the failed comparison readable.
std::string record_line(const std::string& file_bytes, int record) {
    const std::size_t at = static_cast<std::size_t>(record - 1) * 64;
    if (at + 64 > file_bytes.size()) return "<record " + std::to_string(record) + " missing>";
    return std::string(9, ' ') + file_bytes.substr(at, 64);
}

}  // namespace

// An aspect outside the five of the default table gives -1, which is no angle.
double default_aspect_angle(const std::string& aspect) {
    if (aspect == "conjunct") return 0;
    if (aspect == "sextile") return 60;
    if (aspect == "square") return 90;
    if (aspect == "trine") return 120;
    if (aspect == "opposed") return 180;
    return -1;
}

// The sizes are asserted before the pieces are cut, since substr throws when it starts past the
// end. The foot adds up as 11 characters of name, 10 of date, 28 blanks and 24 of closing text, 73
// in all.
void expect_report_page_layout(const PrintedPage& page, const std::string& title) {
    ASSERT_EQ(page.lines.size(), 60u);
    EXPECT_TRUE(page.lines_end_in_crlf);
    EXPECT_FALSE(page.form_feed_on_own_line);
    const std::string& header = page.lines.front();
    ASSERT_EQ(header.size(), 80u) << header;
    EXPECT_EQ(header.substr(0, title.size()), title);
    // Only blanks may stand between the title and column 72, so a longer title that merely begins
    // with the expected one fails too.
    EXPECT_EQ(header.find_first_not_of(' ', title.size()), 72u) << header;
    EXPECT_EQ(header.substr(72, 5), "Page ");
    const std::string& foot = page.lines.back();
    ASSERT_EQ(foot.size(), 73u) << foot;
    EXPECT_EQ(foot.substr(0, 11), "Skyledger, ");
    EXPECT_EQ(foot.substr(21, 28), std::string(28, ' '));
    EXPECT_EQ(foot.substr(49), "ORBWRIGHT transit report");
    // Lines 2 to 59 are content or the empty lines that fill the page; none is longer than 80.
    for (std::size_t i = 1; i + 1 < page.lines.size(); ++i)
        EXPECT_LE(page.lines[i].size(), 80u) << "line " << i + 1 << ": " << page.lines[i];
}

void expect_pages_in_order(const PrintedReport& report) {
    for (std::size_t i = 0; i < report.page_numbers.size(); ++i)
        EXPECT_EQ(report.page_numbers[i], static_cast<int>(i) + 1) << report.title;
    // Equal dates are allowed, as one day can fill several pages. A foot that could not be read
    // has key 0 and fails after any real date.
    for (std::size_t i = 1; i < report.foot_dates.size(); ++i)
        EXPECT_LE(date_key(report.foot_dates[i - 1]), date_key(report.foot_dates[i])) << report.title;
}

// Text is expected under exact aspects and under house entries; a phenomenon entering or leaving
// orb must have none and is not counted.
int expect_interpretations_from_files(const PrintedReport& report) {
    int checked = 0;
    for (const PrintedPhenomenon& p : report.phenomena) {
        const PhenomenonParts parts = phenomenon_parts(p.text);
        const int body = point_number(parts.body);
        // Both the file code and the line count are looked up by this number, so anything outside
        // 1 to 11 must stop here.
        if (body < 1 || body > 11) {
            ADD_FAILURE() << "no transiting body in " << p.text;
            continue;
        }
        std::vector<std::string> expected;
        if (parts.kind == 1 && p.state == "Exact") {
            const std::string file = read_file(std::string(codes[body - 1]) + "TRNA.DYS");
            const int lines = trna_lines(body);
            // Each natal point has two texts in a row, harmonious then discordant. For the Sun
            // with 4 lines and the natal Moon, point 2, first is 1 * 2 * 4 + 1 = 9: a trine takes
            // records 9 to 12, a square 13 to 16, and a conjunction both with the "or if negative"
            // line between them.
            const int first = (point_number(parts.other) - 1) * 2 * lines + 1;
            const int quality = default_quality(parts.aspect);
            if (quality != 0)
                for (int r = first; r < first + lines; ++r) expected.push_back(record_line(file, r));
            if (quality == 2) expected.push_back(std::string(33, ' ') + "or if negative");
            if (quality != -1)
                for (int r = first + lines; r < first + 2 * lines; ++r) expected.push_back(record_line(file, r));
        } else if (parts.kind == 3) {
            const std::string file = read_file(std::string(codes[body - 1]) + "HOUSE.DYS");
            const int lines = 2 * trna_lines(body);
            // Venus has 2 * 2 = 4 lines for a house, so the Fifth House starts at (5 - 1) * 4 + 1
            // = 17 and ends with record 20.
            const int first = (parts.house - 1) * lines + 1;
            for (int r = first; r < first + lines; ++r) expected.push_back(record_line(file, r));
        } else if (parts.kind == 2 && p.state == "Exact") {
            // Kind 2 addressing is checked elsewhere; here only that a text of 64-character
            // records follows.
            EXPECT_FALSE(p.interpretation.empty()) << p.date << " " << p.text;
            for (const std::string& line : p.interpretation)
                EXPECT_TRUE(line.size() == 73u || line == std::string(33, ' ') + "or if negative") << line;
            ++checked;
            continue;
        } else {
            EXPECT_TRUE(p.interpretation.empty()) << p.date << " " << p.text;
            continue;
        }
        EXPECT_EQ(p.interpretation, expected) << p.date << " " << p.text;
        ++checked;
    }
    return checked;
}

int expect_aspects_match_wheel(const PrintedReport& report, const std::map<std::string, double>& natal,
                               double tolerance_minutes) {
    int checked = 0;
    for (const PrintedPhenomenon& p : report.phenomena) {
        const PhenomenonParts parts = phenomenon_parts(p.text);
        const int point = point_number(parts.other);
        // The Ascendant and Midheaven, points 12 and 13, are left out, having no code in the
        // table.
        if (parts.kind != 1 || point < 1 || point > 11 || p.state != "Exact") continue;
        const auto found = natal.find(codes[point - 1]);
        EXPECT_NE(found, natal.end()) << parts.other;
        // The expectation above does not leave the function, and ASSERT cannot be used where a
        // value is returned, so the missing entry is skipped by hand before it is read.
        if (found == natal.end()) continue;
        const auto transit = position_degrees(parts.position);
        EXPECT_TRUE(transit.has_value()) << p.text;
        if (!transit) continue;
        const double separation = angular_distance(*transit, found->second);
        // The tolerance comes in arc minutes and the angles are in degrees: 3 minutes allow 0.05
        // degree.
        EXPECT_NEAR(separation, default_aspect_angle(parts.aspect), tolerance_minutes / 60.0)
            << p.date << " " << p.time << p.text;
        ++checked;
    }
    return checked;
}

int expect_sun_positions(const PrintedReport& report, double zone_hours_west, double delta_t_seconds,
                         bool sidereal) {
    int checked = 0;
    for (const PrintedPhenomenon& p : report.phenomena) {
        const PhenomenonParts parts = phenomenon_parts(p.text);
        std::string sun_position;
        // The Sun may be named first or, in a pair of transiting bodies, second; its own position
        // text is taken in either case.
        if (parts.body == "Sun") sun_position = parts.position;
        else if (parts.kind == 2 && parts.other == "Sun") sun_position = parts.other_position;
        else continue;
        // The printed local time is the only record of the moment, so zone and delta T must be
        // those of the job for the computed Sun to agree.
        const double instant = report_instant_tt(p.date, p.time, zone_hours_west, delta_t_seconds);
        double expected = apparent_sun_longitude(instant);
        if (sidereal) expected += sidereal_offset_without_nutation(instant);
        const auto printed = position_degrees(sun_position);
        EXPECT_TRUE(printed.has_value()) << p.text;
        if (!printed) continue;
        // 0.01 degree of the low-precision Sun, the nutation left out of the sidereal offset,
        // and half an arc minute of the printed text.
        EXPECT_LT(angular_distance(*printed, expected), 0.035) << p.date << " " << p.time << p.text;
        ++checked;
    }
    return checked;
}

int expect_transit_pairs_exact(const PrintedReport& report) {
    int checked = 0;
    for (const PrintedPhenomenon& p : report.phenomena) {
        const PhenomenonParts parts = phenomenon_parts(p.text);
        if (parts.kind != 2 || p.state != "Exact") continue;
        const auto first = position_degrees(parts.position);
        const auto second = position_degrees(parts.other_position);
        EXPECT_TRUE(first && second) << p.text;
        if (!first || !second) continue;
        // Positions are printed in whole arc minutes, so the two texts must differ by the aspect
        // to the minute: 15Ar23 and 15Cn23 are 90 degrees apart. One minute off is about 0.017
        // degree and fails; 1e-9 leaves room only for rounding in the arithmetic.
        EXPECT_NEAR(angular_distance(*first, *second), default_aspect_angle(parts.aspect), 1e-9)
            << p.date << " " << p.text;
        ++checked;
    }
    return checked;
}
