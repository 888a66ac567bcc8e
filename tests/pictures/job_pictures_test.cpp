// The pictures of whole jobs run through QXJOB: the timeline against the job's spans in its JSON
// file (one row per span, each exact pass marked on its day), with the progressed and directed
// points' spans and the returns of a job that asks for them; the typeset report's fonts embedded
// and every printed phenomenon found in it in print order; the wheel and timeline drawn, and the
// wheel of each return chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "command_line/job_run.h"
#include "common/files.h"
#include "events/event_stream.h"
#include "pictures/timeline.h"
#include "pictures/typeset_report.h"
#include "tests/pictures/svg_reading.h"
#include "tests/support/work_dir.h"
#include "tools/delineations/delineation_compiler.h"

namespace {

using nlohmann::json;

// The file's lines end in CR LF, two heading lines come before the data, and the conjunction is
// stated as 360 degrees, not 0.
const char* const aspects_with_orbs =
    "Aspects: Conj. first, next 4 = remaining majors, max of 20, don't forget commas\r\n"
    "Aspect name    Aspect angle       Orb      Nice? ( -1=yes, 0=no, 2=both )\r\n"
    "conjunct,          360,            3,        2\r\n"
    "sextile,            60,            2,       -1\r\n"
    "square,             90,            2,        0\r\n"
    "trine,             120,            2,       -1\r\n"
    "opposed,           180,            2,        0\r\n";

// Call this after the TempWorkDir is made, because the files are written under relative names into
// the current folder. A failed ASSERT in here ends this function and marks the test as failed, but
// the calling test still goes on to its next line.
void prepare() {
    for (const char* name : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"})
        copy_into_work_dir(source_path(std::string("data/planets/") + name));
    write_file("ASPECT.DAT", aspects_with_orbs);
    write_file("TITLE.FIL", "Skyledger Test\r\n12 Any Street\r\n");
    ASSERT_EQ(compile_delineations(source_path("data/delineations"), ".").files_written, 32);
}

// Runs a job on one fixed birth inside the test process and returns its exit status. The extra
// options are appended after the fixed ones, and tests that give their own --from and --to rely on
// the later values counting. The errors of an earlier run are replaced, and the standard output is
// dropped.
int run(const std::vector<std::string>& extra, std::string& errors) {
    std::vector<std::string> arguments{"--name", "John Smith", "--birth-date", "6/14/1984", "--birth-time", "10:30",
                                       "--am-pm", "pm", "--birth-zone", "edt", "--place", "Boston, Mass.",
                                       "--latitude", "42n22", "--longitude", "71w04", "--from", "1/1/1985",
                                       "--to", "3/31/1985", "--zone", "est", "--houses", "--transits"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    const int status = command_line::run_command(arguments, out, err);
    errors = err.str();
    return status;
}

// Reads the date at the start of the text and ignores what follows it. Text that does not match
// leaves zeros in the fields instead of reporting a failure.
int64_t day_of(const std::string& iso_date) {
    int y = 0, m = 0, d = 0;
    std::sscanf(iso_date.c_str(), "%d-%d-%d", &y, &m, &d);
    return days_from_civil({y, m, d});
}
// A text without a date gives -1, which no day of these jobs can equal, as their periods lie in
// 1985 and later.
int64_t day_of_printed(const std::string& printed) {
    const std::optional<CivilDate> date = events::date_of_text(printed);
    return date ? days_from_civil(*date) : -1;
}

// A row as days: its first and last day and the days of its exact passes.
struct RowDays {
    // The order of the comparison, first day, last day, then exact passes, lets two lists be
    // sorted and compared whatever order rows with the same first day were drawn in.
    int64_t first = 0, last = 0;
    std::vector<int64_t> exact;
    bool operator<(const RowDays& o) const { return std::tie(first, last, exact) < std::tie(o.first, o.last, o.exact); }
    bool operator==(const RowDays& o) const = default;
};

// The presence of second_body is tested before it is read, because indexing a const json object
// with a missing key is undefined behaviour.
bool involves_moon(const json& span) {
    return span["body"]["number"] == 2 || (span.contains("second_body") && span["second_body"]["number"] == 2);
}
// A span of two bodies is slow when both have numbers of 6 or more: 6 with 9 is slow, 4 with 9 is
// fast.
bool slow(const json& span) {
    const auto slow_body = [](const json& b) { return b["number"].get<int>() >= 6; };
    return slow_body(span["body"]) && (!span.contains("second_body") || slow_body(span["second_body"]));
}

// The spans of the JSON file as rows: slow ones, then fast ones.
std::pair<std::vector<RowDays>, std::vector<RowDays>> json_rows(const json& doc, bool with_moon) {
    // A row starts out as the whole period and is narrowed by what the file reports. With a period
    // of 1/1 to 3/31, a span that enters on 1/10 and has no leaving runs from 1/10 to 3/31, and
    // one already under way on 1/1 keeps that first day.
    const int64_t first = day_of(doc["job"]["period"]["from"]), last = day_of(doc["job"]["period"]["to"]);
    // The pointers lead into doc, which is const here and outlives the map. Phenomena whose span
    // is not a string belong to no row and are left out.
    std::map<std::string, std::vector<const json*>> by_span;
    for (const json& p : doc["phenomena"])
        if (p["span"].is_string()) by_span[p["span"]].push_back(&p);
    std::vector<RowDays> slow_rows, fast_rows;
    for (const json& span : doc["spans"]) {
        if (!with_moon && involves_moon(span)) continue;
        RowDays row{first, last, {}};
        // A span without phenomena gets an empty list from the map here, so its row covers the
        // whole period without a mark.
        for (const json* p : by_span[span["uid"]]) {
            const int64_t day = day_of_printed((*p)["local"]["printed_date"]);
            if ((*p)["state"] == "entering") row.first = day;
            if ((*p)["state"] == "leaving") row.last = day;
            // A pass is marked at its instant: one printed at the midnight that ends its day
            // stands at the start of the next.
            if ((*p)["state"] == "exact")
                row.exact.push_back(day_of((*p)["local"]["time"].get<std::string>().substr(0, 10)));
        }
        // The passes read from the drawing are sorted too, so the two lists can be compared
        // element by element.
        std::sort(row.exact.begin(), row.exact.end());
        (slow(span) ? slow_rows : fast_rows).push_back(row);
    }
    return {slow_rows, fast_rows};
}

// The rows of the timeline's SVG: its bars from top to bottom, each with the marks on it.
std::vector<RowDays> svg_rows(const svg::Document& doc, const pictures::TimelineGeometry& g, int64_t first_day) {
    // The small addition guards the floor against rounding: a mark at the start of day 3 may be
    // computed as 2.9999999 and would otherwise fall on day 2.
    const auto day_at = [&](double x) { return first_day + static_cast<int64_t>(std::floor((x - g.plot_left) / g.day_width + 1e-6)); };
    struct Bar {
        double top, left, right;
    };
    std::vector<Bar> bars;
    std::vector<svg::Vertex> marks;
    for (const svg::Shape& s : doc.shapes) {
        // Bars and marks are both filled closed shapes of at least four corners, which leaves out
        // open lines and the three-cornered marks of the returns.
        if (!s.filled || !s.closed || s.vertices.size() < 4) continue;
        const auto [lo_y, hi_y] = std::minmax({s.vertices[0].y, s.vertices[1].y, s.vertices[2].y, s.vertices[3].y});
        const auto [lo_x, hi_x] = std::minmax({s.vertices[0].x, s.vertices[1].x, s.vertices[2].x, s.vertices[3].x});
        // A shape whose first side is level or upright may be a bar, and counts as one if it has
        // exactly the bar height. One whose first side slants is taken as a mark, placed at the
        // middle of its extent.
        const bool axis_aligned = s.vertices[0].x == s.vertices[1].x || s.vertices[0].y == s.vertices[1].y;
        if (axis_aligned && std::fabs(hi_y - lo_y - g.bar_height) < 1e-6) bars.push_back({lo_y, lo_x, hi_x});
        if (!axis_aligned) marks.push_back({(lo_x + hi_x) / 2, (lo_y + hi_y) / 2});
    }
    // The order from top to bottom lets the callers cut the list into its groups by counting rows.
    std::sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.top < b.top; });
    std::vector<RowDays> rows;
    for (const Bar& bar : bars) {
        // The edges are read half a day inwards, because the right edge stands at the end of the
        // last day. A bar for days 3 to 5 runs from 3.0 to 6.0; reading at 3.5 and 5.5 gives 3 and
        // 5, while 6.0 would give 6.
        RowDays row{day_at(bar.left + g.day_width / 2), day_at(bar.right - g.day_width / 2), {}};
        for (const svg::Vertex& m : marks)
            if (m.y > bar.top && m.y < bar.top + g.bar_height) row.exact.push_back(day_at(m.x));
        std::sort(row.exact.begin(), row.exact.end());
        rows.push_back(row);
    }
    return rows;
}

// The lists are taken by value because both are sorted here. The order of the drawn rows has to be
// checked before that, since sorting would hide a wrong one. Rows that share a first day may stand
// in either order.
void expect_same_rows(std::vector<RowDays> drawn, std::vector<RowDays> expected, const char* group) {
    // Within a group the rows stand in order of their first days.
    for (std::size_t r = 1; r < drawn.size(); ++r) EXPECT_LE(drawn[r - 1].first, drawn[r].first) << group << " row " << r;
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn.size(), expected.size()) << group;
    EXPECT_TRUE(drawn == expected) << group;
}

// Goes through the job twice, without and with the Moon's spans, each time in a fresh folder. The
// expected rows come from the JSON file and the drawn ones from the SVG, where the slow group
// stands above the fast one.
TEST(JobPictures, TheTimelineHasARowPerSpanWithEachExactPassOnItsDay) {
    for (bool with_moon : {false, true}) {
        TempWorkDir dir;
        prepare();
        std::vector<std::string> options{"--json", "job.json", "--timeline-svg", "timeline.svg", "--timeline-png",
                                         "timeline.png", "--all-pairs"};
        if (with_moon) options.push_back("--timeline-moon");
        std::string errors;
        ASSERT_EQ(run(options, errors), 0) << errors;
        const json doc = json::parse(read_file("job.json"));
        const auto [slow_rows, fast_rows] = json_rows(doc, with_moon);
        ASSERT_FALSE(slow_rows.empty());
        ASSERT_FALSE(fast_rows.empty());
        pictures::Timeline period;
        period.first_day = day_of(doc["job"]["period"]["from"]);
        period.last_day = day_of(doc["job"]["period"]["to"]);
        // Gives the left edge of the plot and the width of a day for the same period, which
        // svg_rows needs to turn positions back into days.
        const pictures::TimelineGeometry g = pictures::timeline_geometry(period, 0, 0);
        const svg::Document svg_doc = svg::read(read_file("timeline.svg"));
        ASSERT_TRUE(svg_doc.parsed);
        const std::vector<RowDays> rows = svg_rows(svg_doc, g, period.first_day);
        // This has to stop the test on a mismatch: the iterator ranges below are cut by the
        // expected counts and would run past the end of a shorter list.
        ASSERT_EQ(rows.size(), slow_rows.size() + fast_rows.size());
        expect_same_rows({rows.begin(), rows.begin() + static_cast<long>(slow_rows.size())}, slow_rows, "slow");
        expect_same_rows({rows.begin() + static_cast<long>(slow_rows.size()), rows.end()}, fast_rows, "fast");
        // A PNG file begins with one byte that is not text, followed by the letters PNG, so the
        // comparison starts at the second byte.
        EXPECT_EQ(read_file("timeline.png").substr(1, 3), "PNG");
        // This needs rsvg-convert on the path; without it the shell returns a status other than 0
        // and the check fails.
        EXPECT_EQ(std::system("rsvg-convert -o rendered.png timeline.svg"), 0);
        if (!with_moon) {
            // Shows that the job has spans of the Moon to leave out; otherwise the run without
            // them would prove nothing.
            std::size_t moon_spans = 0;
            for (const json& span : doc["spans"]) moon_spans += involves_moon(span) ? 1 : 0;
            EXPECT_GT(moon_spans, 0u);
        }
    }
}

// Local days since 1970 with the fraction of the minute, from '2024-04-08T18:17:00'.
double fractional_day(const std::string& text) {
    int y = 0, m = 0, d = 0, hours = 0, minutes = 0;
    // The seconds are not read. For 18:17 the fraction is (18 * 60 + 17) / 1440 = 1097 / 1440,
    // about 0.762 of a day.
    std::sscanf(text.c_str(), "%d-%d-%dT%d:%d", &y, &m, &d, &hours, &minutes);
    return static_cast<double>(days_from_civil({y, m, d})) + (hours * 60 + minutes) / 1440.0;
}

// Compares positions to the minute rather than to the day. The drawn shapes are sorted by form and
// height into contact bars, void bars and marks, and the marks that lie on no contact bar are then
// matched row by row with the events of the JSON file.
TEST(JobPictures, TheTimelineShowsTheSkyEventsInAGroupOfTheirOwn) {
    TempWorkDir dir;
    prepare();
    std::ostringstream out, err;
    ASSERT_EQ(command_line::run_command({"--world", "--from", "4/1/2024", "--to", "4/30/2024", "--zone", "ut",
                                         "--sky-events", "--no-interpretations", "--json", "job.json",
                                         "--timeline-svg", "timeline.svg"},
                                        out, err),
              0)
        << err.str();
    const json doc = json::parse(read_file("job.json"));
    const int64_t first_day = day_of(doc["job"]["period"]["from"]);
    const int64_t last_day = day_of(doc["job"]["period"]["to"]);
    // From the JSON file (the zone is UT, so local times are UTC): a row of marks for each body's
    // stations in body order, one for the lunations and eclipses, then the void Moon's bars.
    std::map<int, std::vector<double>> stations;
    std::vector<double> moons;
    std::vector<std::pair<double, double>> voids;
    for (const json& p : doc["phenomena"]) {
        const double at = fractional_day(p["local"]["time"]);
        if (p["kind"] == "station") stations[p["body"]["number"].get<int>()].push_back(at);
        if (p["kind"] == "lunation" || p["kind"] == "eclipse") moons.push_back(at);
        // A void that lasts beyond the period is expected to be drawn to the midnight after the
        // last day, hence the limit of last_day + 1.
        if (p["kind"] == "void-of-course")
            voids.emplace_back(at, std::min(fractional_day(p["until"]), static_cast<double>(last_day + 1)));
    }
    // The order matters, because the rows are matched by position from the top: the map yields the
    // stations by rising body number, and the lunations and eclipses follow as one row.
    std::vector<std::vector<double>> expected;
    for (const auto& [body, days] : stations) expected.push_back(days);
    expected.push_back(moons);
    ASSERT_FALSE(stations.empty());  // Mercury turns retrograde on April 1 or 2
    ASSERT_GE(moons.size(), 5u);     // four lunations and the eclipse of April 8
    ASSERT_GE(voids.size(), 10u);

    pictures::Timeline period;
    period.first_day = first_day;
    period.last_day = last_day;
    const pictures::TimelineGeometry g = pictures::timeline_geometry(period, 0, 0);
    // Unlike the conversion in svg_rows, this one keeps the fraction of the day.
    const auto day_at = [&](double x) { return static_cast<double>(first_day) + (x - g.plot_left) / g.day_width; };
    const svg::Document svg_doc = svg::read(read_file("timeline.svg"));
    ASSERT_TRUE(svg_doc.parsed);
    std::vector<std::pair<double, double>> contact_bars;  // top and bottom
    std::vector<svg::Vertex> marks;
    // The key is rounded so that bars of one row meet in one entry despite tiny differences. A bar
    // from 300 to 304 has its middle at 302, and (300 + 304) * 50 gives 30200.
    std::map<long, std::vector<std::pair<double, double>>> void_bars;  // by the bar's middle, in hundredths
    for (const svg::Shape& s : svg_doc.shapes) {
        if (!s.filled || !s.closed || s.vertices.size() < 4) continue;
        const auto [lo_y, hi_y] = std::minmax({s.vertices[0].y, s.vertices[1].y, s.vertices[2].y, s.vertices[3].y});
        const auto [lo_x, hi_x] = std::minmax({s.vertices[0].x, s.vertices[1].x, s.vertices[2].x, s.vertices[3].x});
        const bool axis_aligned = s.vertices[0].x == s.vertices[1].x || s.vertices[0].y == s.vertices[1].y;
        if (!axis_aligned) marks.push_back({(lo_x + hi_x) / 2, (lo_y + hi_y) / 2});
        else if (std::fabs(hi_y - lo_y - g.bar_height) < 1e-6) contact_bars.emplace_back(lo_y, hi_y);
        else if (std::fabs(hi_y - lo_y - g.void_bar_height) < 1e-6)
            void_bars[std::lround((lo_y + hi_y) * 50)].emplace_back(day_at(lo_x), day_at(hi_x));
    }
    ASSERT_FALSE(contact_bars.empty());
    // In an SVG y grows downwards, so the lowest bar is the one with the greatest bottom value.
    double lowest_contact = 0;
    for (const auto& [top, bottom] : contact_bars) lowest_contact = std::max(lowest_contact, bottom);
    // The marks on no contact's bar are the sky events', in rows below every contact.
    std::map<long, std::vector<double>> sky_rows;
    // A mark within the height of a contact bar is an exact pass and is passed over. The others
    // are grouped by height in hundredths, and the map then holds their rows from top to bottom.
    for (const svg::Vertex& m : marks) {
        bool on_bar = false;
        for (const auto& [top, bottom] : contact_bars) on_bar = on_bar || (m.y > top && m.y < bottom);
        if (on_bar) continue;
        EXPECT_GT(m.y, lowest_contact);
        sky_rows[std::lround(m.y * 100)].push_back(day_at(m.x));
    }
    // The loop below takes an expected row for each drawn one by index, so unequal counts must end
    // the test here.
    ASSERT_EQ(sky_rows.size(), expected.size());
    // One minute is the finest step of the times read from the JSON file, as fractional_day drops
    // the seconds.
    const double minute = 1.0 / 1440;
    std::size_t r = 0;
    for (auto& [y, days] : sky_rows) {
        std::sort(days.begin(), days.end());
        // The index moves on here, so the row numbers in the failure messages count from 1.
        std::vector<double>& want = expected[r++];
        std::sort(want.begin(), want.end());
        ASSERT_EQ(days.size(), want.size()) << "row " << r;
        for (std::size_t n = 0; n < days.size(); ++n) EXPECT_NEAR(days[n], want[n], minute) << "row " << r;
    }
    // The void Moon: one row of short bars, the last, from each beginning to each end.
    ASSERT_EQ(void_bars.size(), 1u);
    // Both keys are heights in hundredths and can be compared directly; the last key of sky_rows
    // is its lowest row.
    EXPECT_GT(void_bars.begin()->first, sky_rows.rbegin()->first);
    std::vector<std::pair<double, double>>& drawn = void_bars.begin()->second;
    std::sort(drawn.begin(), drawn.end());
    std::sort(voids.begin(), voids.end());
    ASSERT_EQ(drawn.size(), voids.size());
    for (std::size_t n = 0; n < drawn.size(); ++n) {
        EXPECT_NEAR(drawn[n].first, voids[n].first, minute) << "void " << n;
        EXPECT_NEAR(drawn[n].second, voids[n].second, minute) << "void " << n;
    }
}

// Returns what the command writes to its standard output. Its exit status is dropped, so a tool
// that is not installed shows up as empty text, and the callers notice it because what they look
// for is not found.
std::string command_output(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    // The count from fread is passed on to append, so a short last block is taken at its true
    // length and zero bytes are kept.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
    return output;
}

// Judges the PDF through two outside tools, pdffonts for the embedding and pdftotext for the
// words, and takes the expected phenomena from the JSON file of the same run.
TEST(JobPictures, TheTypesetReportEmbedsItsFontsAndPrintsEveryPhenomenonInOrder) {
    TempWorkDir dir;
    prepare();
    std::string errors;
    ASSERT_EQ(run({"--json", "job.json", "--report-pdf", "report.pdf", "--wheel-svg", "wheel.svg", "--wheel-png",
                   "wheel.png", "--bi-wheel", "1985-03-01T12:00"},
                  errors),
              0)
        << errors;
    const std::string fonts = command_output("pdffonts report.pdf");
    std::istringstream lines(fonts);
    int font_lines = 0;
    std::size_t emb = std::string::npos;  // the column of "emb" in the heading
    for (std::string line; std::getline(lines, line);) {
        // The heading line comes first and fixes the column. The search includes the blanks around
        // "emb", and 1 is added to step over the leading one, so that the same column can be cut
        // out of the font lines.
        if (line.rfind("name", 0) == 0) emb = line.find(" emb ") + 1;
        if (line.rfind("name", 0) == 0 || line.rfind("----", 0) == 0 || line.empty()) continue;
        ++font_lines;
        ASSERT_NE(emb, std::string::npos) << fonts;
        EXPECT_EQ(line.substr(emb, 3), "yes") << line;
    }
    // An empty font list would pass through the loop without a single check, so at least one font
    // line is required.
    EXPECT_GT(font_lines, 0) << fonts;

    const std::string text = command_output("pdftotext report.pdf -");
    const std::size_t day_by_day = text.find(pictures::day_by_day_heading);
    ASSERT_NE(day_by_day, std::string::npos);
    // The chart page comes first, with the chart's data.
    EXPECT_LT(text.find("John Smith"), day_by_day);
    // A text that is missing gives npos, the greatest value, so these comparisons fail for an
    // absent text as well as for one that comes too late.
    EXPECT_LT(text.find("Boston, Mass."), day_by_day);
    EXPECT_LT(text.find("Timeline"), day_by_day);
    const json doc = json::parse(read_file("job.json"));
    ASSERT_GT(doc["phenomena"].size(), 50u);
    // The search begins at the heading, so a summary that also stands on an earlier page does not
    // count. After each find it goes on behind the text found, which makes the order count and
    // requires two equal summaries to be printed twice.
    std::size_t at = day_by_day;
    for (const json& p : doc["phenomena"]) {
        const std::string summary = p["summary"];
        const std::size_t found = text.find(summary, at);
        ASSERT_NE(found, std::string::npos) << summary << " (" << p["local"]["printed_date"] << ")";
        at = found + summary.size();
    }
    EXPECT_TRUE(svg::read(read_file("wheel.svg")).parsed);
    EXPECT_EQ(read_file("wheel.png").substr(1, 3), "PNG");
}

// The triangles of the timeline's returns, row by row from the top (a row by its marks' top), each
// as the days of its marks.
std::vector<std::vector<int64_t>> svg_return_rows(const svg::Document& doc, const pictures::TimelineGeometry& g,
                                                  int64_t first_day, double& top_of_first) {
    // Marks share a row when their first corners have exactly the same height. That corner is read
    // as the apex, and its x gives the day of the return.
    std::map<double, std::vector<int64_t>> rows;
    for (const svg::Shape& s : doc.shapes) {
        if (!s.filled || !s.closed || s.vertices.size() != 3) continue;
        const svg::Vertex& apex = s.vertices[0];
        rows[apex.y].push_back(first_day + static_cast<int64_t>(std::floor((apex.x - g.plot_left) / g.day_width + 1e-6)));
    }
    std::vector<std::vector<int64_t>> out;
    for (auto& [top, days] : rows) {
        // Set from the first key, the topmost row. A drawing without triangles leaves the caller's
        // value as it was.
        if (out.empty()) top_of_first = top;
        std::sort(days.begin(), days.end());
        out.push_back(days);
    }
    return out;
}

// The timeline is expected in five parts from top to bottom: slow transits, fast transits, the
// spans of progressions and directions, the solar returns and the lunar returns.
TEST(JobPictures, AProgressionJobsTimelineHasItsTechniquesSpansAndItsReturns) {
    TempWorkDir dir;
    prepare();
    std::string errors;
    ASSERT_EQ(run({"--from", "1/1/1990", "--to", "12/31/1991", "--progressions", "--directions", "--solar-returns",
                   "--lunar-returns", "--json", "job.json", "--timeline-svg", "timeline.svg"},
                  errors),
              0)
        << errors;
    const json doc = json::parse(read_file("job.json"));
    // The spans of the transits as the timeline of any job shows them, then those of the
    // progressed and directed points, the progressed Moon's among them.
    json transits = doc, techniques = doc;
    // Both copies keep the job and all phenomena and differ in their spans alone, so json_rows can
    // work on either; phenomena of spans that a copy lacks go unused.
    transits["spans"] = techniques["spans"] = json::array();
    for (const json& span : doc["spans"])
        (span["kind"] == "progression" || span["kind"] == "direction" ? techniques : transits)["spans"].push_back(span);
    // The Moon's spans are left out of the transits, as --timeline-moon is not given, but are kept
    // for the techniques.
    const auto [slow_rows, fast_rows] = json_rows(transits, false);
    const auto [technique_rows, none] = json_rows(techniques, true);
    ASSERT_GT(technique_rows.size() + none.size(), 10u);
    // json_rows splits by speed, which the drawing does not do for these spans, so the two halves
    // are joined into one group again.
    std::vector<RowDays> expected_techniques = technique_rows;
    expected_techniques.insert(expected_techniques.end(), none.begin(), none.end());
    std::size_t moon_rows = 0;
    for (const json& span : techniques["spans"]) moon_rows += span["body"]["number"] == 2 ? 1 : 0;
    EXPECT_GT(moon_rows, 0u);

    pictures::Timeline period;
    period.first_day = day_of(doc["job"]["period"]["from"]);
    period.last_day = day_of(doc["job"]["period"]["to"]);
    const pictures::TimelineGeometry g = pictures::timeline_geometry(period, 0, 0);
    const svg::Document svg_doc = svg::read(read_file("timeline.svg"));
    ASSERT_TRUE(svg_doc.parsed);
    const std::vector<RowDays> rows = svg_rows(svg_doc, g, period.first_day);
    ASSERT_EQ(rows.size(), slow_rows.size() + fast_rows.size() + expected_techniques.size());
    // Copies count rows beginning at from. The total was asserted above, so the three cuts stay
    // within the list.
    const auto group = [&](std::size_t from, std::size_t count) {
        return std::vector<RowDays>(rows.begin() + static_cast<long>(from), rows.begin() + static_cast<long>(from + count));
    };
    expect_same_rows(group(0, slow_rows.size()), slow_rows, "slow");
    expect_same_rows(group(slow_rows.size(), fast_rows.size()), fast_rows, "fast");
    expect_same_rows(group(slow_rows.size() + fast_rows.size(), expected_techniques.size()), expected_techniques,
                     "techniques");

    // A row of solar returns above one of lunar returns, below every bar, a mark at each return.
    std::vector<int64_t> solar, lunar;
    // The days are not sorted here, while the drawn ones are, so the comparison also requires the
    // returns to stand in time order in the JSON file.
    for (const json& p : doc["phenomena"])
        if (p["kind"] == "return")
            (p["return"] == "solar" ? solar : lunar).push_back(day_of(p["local"]["time"].get<std::string>().substr(0, 10)));
    ASSERT_FALSE(solar.empty());
    // With unequal counts, two rows drawn in the wrong order cannot pass the comparisons below.
    ASSERT_GT(lunar.size(), solar.size());
    double returns_top = 0;
    const std::vector<std::vector<int64_t>> marks = svg_return_rows(svg_doc, g, period.first_day, returns_top);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0], solar);
    EXPECT_EQ(marks[1], lunar);
    // The height of the first corner is enough for this comparison, as the returns have to stand
    // below the filled shapes of four or more corners.
    double lowest_bar = 0;
    for (const svg::Shape& s : svg_doc.shapes)
        if (s.filled && s.vertices.size() >= 4) lowest_bar = std::max(lowest_bar, s.vertices[0].y);
    EXPECT_GT(returns_top, lowest_bar);
}

// The charts of the returns are named in the JSON file. Each is then used as the natal chart of a
// second job, whose wheel must match the one drawn for the return.
TEST(JobPictures, TheDrawnWheelOfEachReturnChart) {
    TempWorkDir dir;
    prepare();
    ASSERT_TRUE(std::filesystem::create_directory("wheels"));
    std::string errors;
    ASSERT_EQ(run({"--save", "smith", "--from", "5/20/1985", "--to", "7/10/1985", "--solar-returns", "--lunar-returns",
                   "--return-wheels-svg", "wheels", "--return-wheels-png", "wheels", "--json", "job.json"},
                  errors),
              0)
        << errors;
    const json doc = json::parse(read_file("job.json"));
    std::vector<std::string> charts;
    for (const json& p : doc["phenomena"])
        if (p["kind"] == "return") {
            // The name of the return's chart is the last word of the text, so it is cut out behind
            // the last blank.
            const std::string text = p["text"];
            charts.push_back(text.substr(text.rfind(' ') + 1));
        }
    ASSERT_EQ(charts.size(), 3u);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("wheels")) files += entry.is_regular_file() ? 1 : 0;
    // Two files for each chart, an SVG and a PNG, and no further file in the folder.
    EXPECT_EQ(files, 2 * charts.size());
    for (const std::string& chart : charts) {
        // The same drawing as the wheel of a job on the return chart itself.
        std::ostringstream out, err;
        ASSERT_EQ(command_line::run_command({"--natal", chart, "--from", "1/1/1986", "--to", "1/2/1986", "--zone", "est",
                                             "--wheel-svg", "natal.svg", "--wheel-png", "natal.png"},
                                            out, err),
                  0)
            << err.str();
        // The SVG texts are compared after their surface numbers are taken out, the PNG files byte
        // for byte. Comparing inside EXPECT_TRUE keeps the contents of whole files out of a
        // failure message.
        EXPECT_TRUE(svg::without_surface_numbers(read_file("wheels/" + chart + ".svg")) ==
                    svg::without_surface_numbers(read_file("natal.svg")))
            << chart;
        EXPECT_TRUE(read_file("wheels/" + chart + ".png") == read_file("natal.png")) << chart;
        // Guards against two drawings that are equal because both are empty.
        EXPECT_NE(read_file("natal.svg").find("<svg"), std::string::npos);
    }

    // A folder that is not there is refused before anything is written; wheels of returns not
    // asked for are a usage error.
    const std::string printed = read_file("LPT1.PRN");
    // Status 3 stands for a value that is refused and 2 for options that do not go together. The
    // printed report, read before these two runs, must be unchanged after them.
    EXPECT_EQ(run({"--solar-returns", "--return-wheels-svg", "nowhere"}, errors), 3);
    EXPECT_NE(errors.find("nowhere: it is a folder that is not there"), std::string::npos) << errors;
    EXPECT_EQ(run({"--progressions", "--return-wheels-png", "wheels"}, errors), 2);
    EXPECT_NE(errors.find("--return-wheels-svg and --return-wheels-png draw the charts of"), std::string::npos);
    EXPECT_EQ(read_file("LPT1.PRN"), printed);
    EXPECT_FALSE(file_present("I!FCF"));
}

// A wheel needs a chart, so asking for one in a world job is a usage error, while the report and
// the timeline can be had without it.
TEST(JobPictures, AWorldJobHasNoWheel) {
    TempWorkDir dir;
    prepare();
    std::ostringstream out, err;
    const std::vector<std::string> world{"--world", "--from", "1/1/1985", "--to", "1/31/1985", "--zone", "est"};
    std::vector<std::string> with_wheel = world;
    with_wheel.insert(with_wheel.end(), {"--wheel-svg", "wheel.svg"});
    EXPECT_EQ(command_line::run_command(with_wheel, out, err), 2);
    EXPECT_NE(err.str().find("need a chart"), std::string::npos) << err.str();
    std::vector<std::string> with_report = world;
    with_report.insert(with_report.end(), {"--report-pdf", "world.pdf", "--timeline-svg", "world.svg"});
    // The error stream is not emptied between the two runs, so a failure message here also shows
    // the refusal of the first.
    EXPECT_EQ(command_line::run_command(with_report, out, err), 0) << err.str();
    EXPECT_EQ(read_file("world.pdf").substr(0, 5), "%PDF-");
    const std::string text = command_output("pdftotext world.pdf -");
    // The heading of the positions must be absent from a world report, while the day by day part
    // is still there.
    EXPECT_EQ(text.find("Positions"), std::string::npos);
    EXPECT_NE(text.find(pictures::day_by_day_heading), std::string::npos);
}

TEST(JobPictures, ABiWheelInstantIsChecked) {
    TempWorkDir dir;
    prepare();
    // The instants fail in different ways: a day the calendar does not have, a missing time, the
    // year 1700, and an hour of 24. The refusal states the expected form for all four.
    for (const char* instant : {"1985-02-30T12:00", "1985-03-01", "1700-01-01T00:00", "1985-03-01T24:00"}) {
        std::string errors;
        EXPECT_EQ(run({"--wheel-svg", "wheel.svg", "--bi-wheel", instant}, errors), 3) << instant;
        EXPECT_NE(errors.find("YYYY-MM-DDTHH:MM"), std::string::npos) << errors;
        EXPECT_FALSE(file_present("I!FCF"));
    }
}

}  // namespace
