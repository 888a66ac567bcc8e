// The drawn wheel read back from its SVG: every body's glyph at its longitude seen from the
// Ascendant, or moved aside with a line to its true place; no two glyphs' boxes overlapping,
// also on crowded charts and in every house system; the cusp lines where the chart file puts the
// cusps; an aspect line for exactly the pairs within orb, hard and soft ones told apart; and a
// second program that renders the document.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "common/files.h"
#include "formats/chart_file.h"
#include "pictures/wheel_drawing.h"
#include "pictures/wheel_layout.h"
#include "tests/pictures/chart_fixtures.h"
#include "tests/pictures/svg_reading.h"
#include "tests/support/work_dir.h"

namespace {

using fixtures::ChartCase;
// Used to turn the radians of atan2 into degrees.
constexpr double pi = 3.14159265358979323846;

// The shorter way round the circle between two angles in degrees: 359 and 1 differ by 358, which
// becomes 2. Either angle may lie outside 0 to 360, so callers need not normalise first.
double difference(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// What the glyph of a point looks like: its outline and where its origin lies from the centre
// it is drawn about, learnt from the glyph drawn alone.
struct GlyphShape {
    std::string outline;
    double dx = 0, dy = 0;
};
// Draws the glyph about (100, 100) and reads back where its origin landed; an origin at x 96 gives
// dx -4. The offset lets a centre be worked out from any later placement of the same outline.
GlyphShape glyph_shape(int point) {
    const pictures::Picture alone = pictures::body_glyph_picture(point, 100, 100);
    const svg::Document doc = svg::read(*alone);
    EXPECT_EQ(doc.glyphs.size(), 1u) << point;
    if (doc.glyphs.empty()) return {};
    return {doc.glyphs[0].outline, doc.glyphs[0].x - 100, doc.glyphs[0].y - 100};
}

struct FoundGlyph {
    int point = 0;
    double cx = 0, cy = 0;  // the centre it was drawn about
    svg::Box box;
};

// Finds each point's glyph by comparing outline strings exactly, then subtracts the learnt offset
// to get the centre it was drawn about. With dx -4, an origin at x 296 means a centre at 300.
std::vector<FoundGlyph> body_glyphs(const svg::Document& doc) {
    std::vector<FoundGlyph> found;
    for (int point : pictures::wheel_glyph_points) {
        const GlyphShape shape = glyph_shape(point);
        int uses = 0;
        for (const svg::PlacedGlyph& g : doc.glyphs) {
            if (g.outline != shape.outline) continue;
            // The list of positions beside the wheel draws the glyphs smaller: other outlines.
            ++uses;
            // The outline is relative to the glyph's origin, so its box has to be shifted by the
            // placement before boxes can be compared with each other.
            svg::Box box = svg::outline_box(g.outline);
            box.left += g.x, box.right += g.x, box.top += g.y, box.bottom += g.y;
            found.push_back({point, g.x - shape.dx, g.y - shape.dy, box});
        }
        // None means the body was not drawn at the wheel's size, more than one that it was drawn
        // twice.
        EXPECT_EQ(uses, 1) << "glyph of point " << point;
    }
    return found;
}

// Degrees counted anticlockwise from the right, in 0 to 360. SVG's y grows downwards, hence cy -
// y: a point straight below the centre gives -90, returned as 270.
double angle_of(const pictures::WheelGeometry& g, double x, double y) {
    double a = std::atan2(g.cy - y, x - g.cx) * 180 / pi;
    return a < 0 ? a + 360 : a;
}
double radius_of(const pictures::WheelGeometry& g, const svg::Vertex& v) { return std::hypot(v.x - g.cx, v.y - g.cy); }

// Straight lines of two vertices that are stroked.
std::vector<svg::Shape> segments(const svg::Document& doc) {
    std::vector<svg::Shape> lines;
    for (const svg::Shape& s : doc.shapes)
        if (!s.filled && s.vertices.size() == 2 && !s.closed) lines.push_back(s);
    return lines;
}

// Draws the chart, reads it back and checks every glyph's place and that no boxes overlap. The
// name labels failures and also selects a check at the end. The ASSERT macros return from this
// helper only, so a calling test goes on to its next chart.
void expect_glyphs_at_their_places(const pictures::WheelChart& chart, const std::string& name) {
    const pictures::Picture picture = pictures::wheel_picture(chart, pictures::PictureFormat::svg);
    ASSERT_EQ(picture.message, "");
    const svg::Document doc = svg::read(*picture);
    ASSERT_TRUE(doc.parsed);
    const pictures::WheelGeometry g = pictures::wheel_geometry(false);
    const double ascendant = static_cast<double>(chart.chart.longitudes[12]);
    const std::vector<FoundGlyph> glyphs = body_glyphs(doc);
    ASSERT_EQ(glyphs.size(), std::size(pictures::wheel_glyph_points)) << name;
    const std::vector<svg::Shape> lines = segments(doc);
    int moved = 0;
    for (const FoundGlyph& glyph : glyphs) {
        const double longitude = static_cast<double>(chart.chart.longitudes[glyph.point]);
        // The Ascendant stands at 180, the left of the wheel, and longitudes run anticlockwise
        // from it. Longitude 10 with the Ascendant at 350 gives 560, so 200. Adding 720 keeps the
        // sum positive, since fmod would keep a minus sign.
        const double expected = std::fmod(180.0 + longitude - ascendant + 720.0, 360.0);
        const double shown = angle_of(g, glyph.cx, glyph.cy);
        // Within half a degree the glyph counts as being at its true place and needs no joining
        // line.
        if (difference(shown, expected) <= 0.5) continue;
        ++moved;
        // Moved aside: a line from the true place, just inside the ring of signs, to the glyph.
        const double reach = 1.5 * std::hypot(glyph.box.right - glyph.box.left, glyph.box.bottom - glyph.box.top) / 2 + 2;
        // One line is enough, but it must meet all the conditions at once: right angle, right ring
        // and an end near this glyph.
        bool joined = false;
        for (const svg::Shape& line : lines) {
            // A line may have been drawn from either end, so both directions are tried.
            for (int end = 0; end < 2; ++end) {
                const svg::Vertex& at_place = line.vertices[static_cast<std::size_t>(end)];
                const svg::Vertex& at_glyph = line.vertices[static_cast<std::size_t>(1 - end)];
                if (difference(angle_of(g, at_place.x, at_place.y), expected) <= 0.5 &&
                    radius_of(g, at_place) > g.glyph_radius && radius_of(g, at_place) <= g.zodiac_inner + 0.5 &&
                    std::hypot(at_glyph.x - glyph.cx, at_glyph.y - glyph.cy) <= reach)
                    joined = true;
            }
        }
        EXPECT_TRUE(joined) << name << ": point " << glyph.point << " drawn at " << shown << " for " << expected;
    }
    // Each pair is tested once; boxes that merely touch do not count as overlapping.
    for (std::size_t a = 0; a < glyphs.size(); ++a)
        for (std::size_t b = a + 1; b < glyphs.size(); ++b)
            EXPECT_FALSE(glyphs[a].box.overlaps(glyphs[b].box))
                << name << ": glyphs of points " << glyphs[a].point << " and " << glyphs[b].point << " overlap";
    // Proves that the crowded charts do exercise the moving aside: without it, a chart with no
    // moved glyph would pass and leave the joining lines untested. The check depends on the word
    // "crowded" in the name, so renaming a case can switch it off.
    if (name.find("crowded") != std::string::npos) {
        EXPECT_GT(moved, 0) << name;
    }
}

// Well spread bodies: the closest two, 221.7 and 231.0, are 9.3 degrees apart.
const std::vector<float> ordinary{83.5f, 200.2f, 70.1f, 100.3f, 231.0f, 282.9f, 221.7f, 251.0f, 270.5f, 209.8f, 23.0f};
// Five bodies within ten degrees, among them the Sun and Moon; two more on the far side.
const std::vector<float> crowded{121.0f, 124.5f, 119.2f, 128.9f, 126.0f, 300.0f, 301.5f, 45.0f, 47.0f, 210.0f, 123.0f};
// The crowd sits across 0 Aries.
const std::vector<float> crowded_at_zero{357.0f, 359.5f, 1.0f, 3.2f, 355.8f, 180.0f, 90.0f, 270.0f, 2.0f, 358.6f, 120.0f};

TEST(Wheel, GlyphsStandAtTheirLongitudesOrAreJoinedToThem) {
    const struct {
        const char* name;
        ChartCase chart;
    } cases[] = {
        {"ordinary", {2, 100, 42.4f, ordinary, {7, 11}}},
        {"crowded", {2, 100, 42.4f, crowded, {3}}},
        {"crowded at 0 Aries", {1, 250, -33.9f, crowded_at_zero, {}}},
        {"polar, Porphyry after the fallback", {2, 200, 69.6f, crowded, {8, 9}}},
    };
    for (const auto& c : cases)
        expect_glyphs_at_their_places(fixtures::wheel_chart(c.chart, fixtures::aspect_table(8, 4, 6, 6, 8)), c.name);
}

// Sixteen charts: eight house systems, each with both crowds. The name passed on contains
// "crowded", so each of them must also have at least one moved glyph.
TEST(Wheel, CrowdedChartsInEveryHouseSystem) {
    for (int system = 1; system <= 8; ++system) {
        for (const auto& bodies : {crowded, crowded_at_zero}) {
            ChartCase c{system, 320, 51.5f, bodies, {5}};
            expect_glyphs_at_their_places(fixtures::wheel_chart(c, fixtures::aspect_table(8, 4, 6, 6, 8)),
                                          "crowded, house system " + std::to_string(system));
        }
    }
}

// The chart is written to a file and read back before drawing, so the lines are held against the
// cusps as the file stores them, not against those computed in memory.
TEST(Wheel, CuspLinesStandAtTheChartFilesCusps) {
    TempWorkDir dir;
    for (int system = 1; system <= 8; ++system) {
        const ChartRecord written = fixtures::chart_record({system, 35, 40.7f, ordinary, {}});
        ASSERT_TRUE(write_chart_file("CUSPS.CHT", written));
        const Outcome<ChartRecord> read = read_chart_file("CUSPS.CHT");
        ASSERT_TRUE(read) << read.message;
        pictures::WheelChart chart;
        chart.chart = *read;
        const svg::Document doc = svg::read(*pictures::wheel_picture(chart, pictures::PictureFormat::svg));
        const pictures::WheelGeometry g = pictures::wheel_geometry(false);
        const double ascendant = static_cast<double>(read->longitudes[12]);
        const std::vector<svg::Shape> lines = segments(doc);
        for (int k = 1; k <= 12; ++k) {
            // The same turn as for the glyphs: the Ascendant's longitude comes out at 180.
            const double expected = std::fmod(180.0 + static_cast<double>(read->cusps[k]) - ascendant + 720.0, 360.0);
            bool found = false;
            for (const svg::Shape& line : lines) {
                const svg::Vertex& a = line.vertices[0];
                const svg::Vertex& b = line.vertices[1];
                // Sorting the two radii makes the check independent of the direction in which the
                // line was drawn.
                const double inner = std::min(radius_of(g, a), radius_of(g, b));
                const double outer = std::max(radius_of(g, a), radius_of(g, b));
                // Both ends must lie at the cusp's angle, which makes the line radial, and it must
                // span from the aspect circle to the inner edge of the signs. The angle is held to
                // 0.02 degrees, far closer than a glyph's 0.5.
                if (difference(angle_of(g, a.x, a.y), expected) < 0.02 && difference(angle_of(g, b.x, b.y), expected) < 0.02 &&
                    std::fabs(inner - g.aspect_radius) < 0.5 && std::fabs(outer - g.zodiac_inner) < 0.5)
                    found = true;
            }
            EXPECT_TRUE(found) << "house system " << system << ", cusp " << k;
        }
    }
}

// Compares two sets of point pairs: those read from chords in the drawing, and those worked out
// here from the longitudes and the aspect table.
TEST(Wheel, AnAspectLineForExactlyThePairsWithinOrb) {
    // Orbs of -1 (never), 0 (only exact) and wider ones.
    const AspectFile table = fixtures::aspect_table(8, -1, 5, 4, 0);
    for (const auto& bodies : {ordinary, crowded}) {
        const pictures::WheelChart chart = fixtures::wheel_chart({2, 100, 42.4f, bodies, {}}, table);
        const svg::Document doc = svg::read(*pictures::wheel_picture(chart, pictures::PictureFormat::svg));
        const pictures::WheelGeometry g = pictures::wheel_geometry(false);
        const Table<float, 16>& longitude = chart.chart.longitudes;
        const double ascendant = static_cast<double>(longitude[12]);
        // The natal point a chord's end stands at.
        const auto point_at = [&](const svg::Vertex& v) {
            // Returns the first point within 0.01 degrees, or 0 if there is none. Points nearer to
            // each other than that could not be told apart, so new test longitudes should keep
            // them distinct.
            for (int p = 1; p <= 13; ++p)
                if (difference(angle_of(g, v.x, v.y), 180.0 + static_cast<double>(longitude[p]) - ascendant) < 0.01) return p;
            return 0;
        };
        std::set<std::pair<int, int>> drawn;
        std::map<bool, std::set<std::string>> styles;  // dashed or not -> colours
        for (const svg::Shape& line : segments(doc)) {
            // An aspect line has both ends on the aspect circle; a cusp line has only its inner
            // end there and is skipped.
            if (std::fabs(radius_of(g, line.vertices[0]) - g.aspect_radius) > 0.5 ||
                std::fabs(radius_of(g, line.vertices[1]) - g.aspect_radius) > 0.5)
                continue;
            const int a = point_at(line.vertices[0]), b = point_at(line.vertices[1]);
            ASSERT_NE(a, 0);
            ASSERT_NE(b, 0);
            // The smaller number goes first, so a line from 5 to 2 and one from 2 to 5 are the
            // same pair, and the second insertion reports a repeat.
            EXPECT_TRUE(drawn.insert({std::min(a, b), std::max(a, b)}).second) << a << "-" << b << " drawn twice";
            styles[line.dashed].insert(line.colour);
        }
        std::set<std::pair<int, int>> within;
        for (int a = 1; a <= 13; ++a) {
            for (int b = a + 1; b <= 13; ++b) {
                // Separation the short way round: 350 and 20 differ by 330, which becomes 30.
                double s = std::fmod(std::fabs(static_cast<double>(longitude[a]) - static_cast<double>(longitude[b])), 360.0);
                if (s > 180) s = 360 - s;
                for (int j = 1; j <= table.count; ++j) {
                    const AspectEntry& e = table.entries[j];
                    // Separations never exceed 180, so table angles are folded to match: 240
                    // becomes 120, and 360 or more becomes 0.
                    const double angle = e.angle >= 360 ? 0 : e.angle > 180 ? 360 - static_cast<double>(e.angle) : static_cast<double>(e.angle);
                    // An orb of 0 passes only when the separation equals the angle exactly. Being
                    // a set, this holds a pair once even if several table entries fit it, as the
                    // drawing must.
                    if (e.orb >= 0 && std::fabs(s - angle) <= static_cast<double>(e.orb)) within.insert({a, b});
                }
            }
        }
        // Guards the comparison below, which two empty sets would also pass.
        EXPECT_FALSE(within.empty());
        // Equality catches both a missing line and one drawn without an aspect in orb.
        EXPECT_EQ(drawn, within);
        // Harmonious lines solid, discordant ones dashed, each in a colour of its own.
        if (styles.count(false) && styles.count(true)) {
            for (const std::string& colour : styles[false]) EXPECT_FALSE(styles[true].count(colour)) << colour;
        }
    }
}

// Needs rsvg-convert on the path. Its error output goes to a file that must stay empty, so a
// warning fails the test even when the exit status is 0.
TEST(Wheel, ASecondProgramRendersTheDocuments) {
    TempWorkDir dir;
    pictures::WheelChart chart = fixtures::wheel_chart({2, 100, 42.4f, crowded, {3, 11}}, fixtures::aspect_table(8, 4, 6, 6, 8));
    ASSERT_TRUE(replace_file("wheel.svg", *pictures::wheel_picture(chart, pictures::PictureFormat::svg)));
    pictures::TransitRing ring;
    ring.label = "1985-03-01 12:00 UTC";
    // Gives 29, 58 and so on up to 319, eleven distinct longitudes.
    for (int i = 1; i <= 11; ++i) ring.longitudes[i] = static_cast<float>(i * 29 % 360);
    // The chart is otherwise unchanged: setting the transits is what makes the next drawing a
    // bi-wheel.
    chart.transits = ring;
    ASSERT_TRUE(replace_file("bi-wheel.svg", *pictures::wheel_picture(chart, pictures::PictureFormat::svg)));
    for (const char* name : {"wheel", "bi-wheel"}) {
        const std::string command = std::string("rsvg-convert -o ") + name + ".png " + name + ".svg 2> errors.txt";
        EXPECT_EQ(std::system(command.c_str()), 0) << read_file("errors.txt");
        // A PNG file begins with one non-text byte followed by the letters PNG, hence the three
        // characters from position 1.
        EXPECT_EQ(read_file(std::string(name) + ".png").substr(1, 3), "PNG");
        EXPECT_EQ(read_file("errors.txt"), "");
    }
    // The transits are still set, so this is the bi-wheel drawn directly as PNG, without the
    // second program.
    const pictures::Picture png = pictures::wheel_picture(chart, pictures::PictureFormat::png);
    EXPECT_EQ(png->substr(1, 3), "PNG");
}

// The cases cover a tight cluster, one lying across 0 degrees, identical longitudes, and bodies
// too far apart to need moving. Results are matched to inputs by index.
TEST(WheelLayout, SpreadingKeepsTheGapAndTheOrder) {
    const struct {
        std::vector<double> longitudes;
        double gap;
    } cases[] = {
        {{10, 11, 12, 13, 14}, 8},
        {{358, 359, 0.5, 1, 200}, 6},
        {{0, 0, 0, 0}, 10},
        {{5, 100, 250}, 8},
    };
    for (const auto& c : cases) {
        const std::vector<double> shown = pictures::spread_longitudes(c.longitudes, c.gap);
        ASSERT_EQ(shown.size(), c.longitudes.size());
        for (std::size_t a = 0; a < shown.size(); ++a) {
            // The small allowance absorbs floating point rounding in glyphs set exactly one gap
            // apart.
            for (std::size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_GE(pictures::separation(shown[a], shown[b]), c.gap - 1e-6) << a << " " << b;
            // Far from any other, a glyph stays where it is.
            bool alone = true;
            // Alone means at least three gaps from every other input. With a gap of 6 the limit is
            // 18, so 200 in the second case must not move, while the four around 0 may.
            for (std::size_t b = 0; b < shown.size(); ++b)
                if (b != a && pictures::separation(c.longitudes[a], c.longitudes[b]) < 3 * c.gap) alone = false;
            if (alone) {
                EXPECT_NEAR(shown[a], c.longitudes[a], 1e-9);
            }
        }
    }
    // More than fit: evenly round the circle.
    const std::vector<double> full = pictures::spread_longitudes({1, 2, 3, 4}, 100);
    // Four gaps of 100 would need 400 degrees, so each neighbour is expected at 360 / 4 = 90
    // instead of at the gap asked for.
    for (std::size_t a = 0; a + 1 < full.size(); ++a) EXPECT_NEAR(pictures::separation(full[a], full[a + 1]), 90, 1e-9);
}

}  // namespace
