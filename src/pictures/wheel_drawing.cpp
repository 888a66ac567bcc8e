/*
 * Turns a chart into a picture: a canvas is opened at the size the geometry asks for, the wheel is
 * painted on it ring by ring, and the finished canvas is returned. The drawing helpers share one
 * cairo context and one WheelGeometry, and longitudes become screen points through at_longitude,
 * turned so that the Ascendant lies on the left. Circles, signs, houses, angles and aspect lines
 * come first and the stacks of body glyphs after them, so the glyphs stay on top. Natal and
 * transiting bodies go through the same stacking code, which differs only in its radii, direction,
 * styles and amount of text.
 */
#include "pictures/wheel_drawing.h"

#include <algorithm>
#include <cmath>

#include "common/chart_points.h"
#include "common/number_form.h"
#include "pictures/chart_data.h"
#include "pictures/glyphs.h"
#include "pictures/text.h"

namespace pictures {

namespace {

constexpr double pi = 3.14159265358979323846;
const Colour black{0, 0, 0};
const Colour grey{0.45, 0.45, 0.45};
const Colour light{0.75, 0.75, 0.75};
// Fire, earth, air and water.
const Colour element_colours[4] = {{0.78, 0.16, 0.10}, {0.30, 0.45, 0.12}, {0.72, 0.55, 0.05}, {0.10, 0.33, 0.70}};

// Shared by the natal ring and body_glyph_picture, so that a glyph drawn alone has the same size
// and colour as on the wheel.
const TextStyle glyph_style{body_glyph_size, false, black};
const TextStyle label_style{9, false, {0.15, 0.15, 0.15}};
const TextStyle transit_glyph_style{14, false, {0.35, 0.10, 0.45}};
const TextStyle transit_label_style{8, false, {0.35, 0.10, 0.45}};

// The wheel also shows point 16, which has no direction here: it gives false and so never gets an
// R.
bool retrograde_at(const ChartRecord& chart, int point) { return point <= 11 && retrograde(chart, point); }

// A new path is started first because cairo_arc would otherwise join the arc to a current point
// left by earlier drawing with a straight line.
void circle(cairo_t* cr, const WheelGeometry& g, double radius, double width, const Colour& colour) {
    cairo_new_path(cr);
    cairo_arc(cr, g.cx, g.cy, radius, 0, 2 * pi);
    cairo_set_line_width(cr, width);
    set_colour(cr, colour);
    cairo_stroke(cr);
}

// Only adds a segment to the current path. The caller sets colour and width and strokes, which
// lets a whole set of lines go out in one stroke.
void radial_line(cairo_t* cr, const WheelGeometry& g, double longitude, double ascendant, double from, double to) {
    const Point a = at_longitude(g, longitude, ascendant, from);
    const Point b = at_longitude(g, longitude, ascendant, to);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
}

// A box centred on a point stays within this distance of it in every direction, so spacing based
// on it holds wherever on the circle the text stands.
double half_diagonal(const TextBox& box) { return std::hypot(box.width, box.height) / 2; }

// One body's texts from the outside in: its glyph, then its position's parts; the outer ring
// shows degrees and sign in one label, with R after them.
std::vector<std::string> stack_texts(int point, double longitude, bool retro, bool full_position) {
    // The full form gives four texts, or five with R, one for each radius draw_stacks prepares;
    // the short form always gives two and leaves the minutes out.
    const SignPosition p = sign_position(longitude);
    const std::string degrees = std::to_string(p.degrees) + "\u00B0";
    if (!full_position) return {point_glyph(point), degrees + sign_glyph(p.sign) + (retro ? " R" : "")};
    std::vector<std::string> texts{point_glyph(point), degrees, sign_glyph(p.sign), two_digits(p.minutes) + "'"};
    // R comes last, so a body without it leaves the innermost level empty and the other levels
    // keep their radii.
    if (retro) texts.emplace_back("R");
    return texts;
}

// The rings of bodies: their glyphs spread apart, each with its position stacked towards the
// centre (natal) or outwards (transits), a tick at the true place and a line to it from a
// glyph that had to move.
struct BodyStack {
    // draw_wheel fills these by position, so the order of the fields matters.
    int point = 0;
    double longitude = 0;
    bool retrograde = false;
};

// Works in two passes: the first measures all texts to find common radii and the angle neighbours
// need, the second draws. direction is -1 to stack towards the centre and +1 to stack outwards; it
// also decides on which side of true_radius the tick lies.
void draw_stacks(cairo_t* cr, const WheelGeometry& g, double ascendant, const std::vector<BodyStack>& bodies,
                 double glyph_radius, double direction, double true_radius, const TextStyle& glyph,
                 const TextStyle& label, bool full_position) {
    // The largest box of each level, as the half diagonal that holds it whatever the angle.
    double glyph_half = 0, label_half = 0;
    for (const BodyStack& b : bodies) {
        const std::vector<std::string> texts = stack_texts(b.point, b.longitude, b.retrograde, full_position);
        glyph_half = std::max(glyph_half, half_diagonal(measure_text(cr, texts[0], glyph)));
        for (std::size_t k = 1; k < texts.size(); ++k)
            label_half = std::max(label_half, half_diagonal(measure_text(cr, texts[k], label)));
    }
    // These counts must cover the longest list stack_texts can return, as the drawing loop stops
    // at the last radius.
    const int levels = full_position ? 5 : 2;
    std::vector<double> radii{glyph_radius};
    // The first step spans half a glyph and half a label, each later one a whole label. With
    // halves of 10 and 7, the natal radii run 268, 251, 237, 223, 209.
    radii.push_back(glyph_radius + direction * (glyph_half + label_half));
    for (int k = 2; k < levels; ++k) radii.push_back(radii.back() + direction * 2 * label_half);
    // One angle spans the least distance at the smallest radius, so a gap wide enough there is
    // wide enough for the whole stack.
    const double nearest = direction < 0 ? radii.back() : glyph_radius;
    const double widest = std::max(glyph_half, label_half);
    // The angle whose chord at the nearest radius is twice the widest half plus 6 percent. For a
    // half of 10 at radius 209, asin(10.6 / 209) is about 2.91 degrees, so the gap is about 5.81.
    // The cap at 1 keeps asin within its domain when the texts are large for the radius.
    const double gap = 2 * std::asin(std::min(1.0, widest * 1.06 / nearest)) * 180 / pi;

    std::vector<double> longitudes;
    for (const BodyStack& b : bodies) longitudes.push_back(b.longitude);
    // Comes back in the order given, so shown[i] belongs to bodies[i].
    const std::vector<double> shown = spread_longitudes(longitudes, gap);

    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const BodyStack& b = bodies[i];
        cairo_new_path(cr);
        set_colour(cr, glyph.colour);
        cairo_set_line_width(cr, 1.2);
        // The tick stands at the true longitude even when the glyph has moved: natal ticks run
        // from 292 in to 287, transit ticks from 330 out to 335.
        radial_line(cr, g, b.longitude, ascendant, true_radius, true_radius + direction * 5);
        cairo_stroke(cr);
        // A shift of 0.05 degrees is about a quarter of a point at the natal glyph radius, too
        // little to need a line. separation also keeps 359.99 and 0.01 from counting as far apart.
        if (separation(shown[i], b.longitude) > 0.05) {
            const Point from = at_longitude(g, b.longitude, ascendant, true_radius + direction * 5);
            // Ends at the edge of the glyph that faces the tick, not at its centre, so the line
            // does not run through the glyph.
            const Point to = at_longitude(g, shown[i], ascendant, glyph_radius - direction * glyph_half);
            cairo_set_line_width(cr, 0.6);
            cairo_move_to(cr, from.x, from.y);
            cairo_line_to(cr, to.x, to.y);
            cairo_stroke(cr);
        }
        const std::vector<std::string> texts = stack_texts(b.point, b.longitude, b.retrograde, full_position);
        for (std::size_t k = 0; k < texts.size() && k < radii.size(); ++k) {
            // All levels use the shifted longitude, so a position stays in line with its own
            // glyph.
            const Point at = at_longitude(g, shown[i], ascendant, radii[k]);
            draw_text_centred(cr, texts[k], k == 0 ? glyph : label, at.x, at.y);
        }
    }
}

void draw_signs(cairo_t* cr, const WheelGeometry& g, double ascendant) {
    cairo_new_path(cr);
    set_colour(cr, black);
    cairo_set_line_width(cr, 0.8);
    // Sign boundaries lie at the multiples of 30 degrees, from 0 to 330.
    for (int sign = 0; sign < 12; ++sign) radial_line(cr, g, sign * 30.0, ascendant, g.zodiac_inner, g.zodiac_outer);
    cairo_stroke(cr);
    // Degree ticks on the inside of the ring: every degree, longer every fifth and tenth.
    cairo_set_line_width(cr, 0.5);
    for (int degree = 0; degree < 360; ++degree) {
        // Ten is tested before five because every multiple of ten is also one of five.
        const double length = degree % 10 == 0 ? 9 : degree % 5 == 0 ? 6 : 3;
        radial_line(cr, g, degree, ascendant, g.zodiac_inner, g.zodiac_inner + length);
    }
    cairo_stroke(cr);
    // The glyphs are centred in the space the longest tick, 9, leaves free: (292 + 9 + 330) / 2 =
    // 315.5.
    const double middle = (g.zodiac_inner + 9 + g.zodiac_outer) / 2;
    for (int sign = 1; sign <= 12; ++sign) {
        const Point at = at_longitude(g, sign * 30.0 - 15.0, ascendant, middle);
        // Elements repeat every four signs, so signs 1, 5 and 9 all take the first colour.
        TextStyle style{16, false, element_colours[(sign - 1) % 4]};
        draw_text_centred(cr, sign_glyph(sign), style, at.x, at.y);
    }
}

void draw_houses(cairo_t* cr, const WheelGeometry& g, const ChartRecord& chart, double ascendant) {
    cairo_new_path(cr);
    set_colour(cr, grey);
    cairo_set_line_width(cr, 0.8);
    for (int k = 1; k <= house_count; ++k)
        radial_line(cr, g, static_cast<double>(chart.cusps[k]), ascendant, g.aspect_radius, g.zodiac_inner);
    cairo_stroke(cr);
    const TextStyle number{8, false, grey};
    for (int k = 1; k <= house_count; ++k) {
        const double start = static_cast<double>(chart.cusps[k]);
        // The house after the twelfth is the first. A house across 0 degrees gives a negative
        // width: from 350 to 20 is -330, corrected to 30, which puts the number at 365, the same
        // place as 5.
        double width = static_cast<double>(chart.cusps[k == 12 ? 1 : k + 1]) - start;
        if (width < 0) width += 360;
        const Point at = at_longitude(g, start + width / 2, ascendant, g.aspect_radius + 10);
        draw_text_centred(cr, std::to_string(k), number, at.x, at.y);
    }
}

void draw_angles(cairo_t* cr, const WheelGeometry& g, const ChartRecord& chart, double ascendant) {
    const double mc = static_cast<double>(chart.longitudes[13]);
    const struct {
        // Adding 180 may pass 360; at_longitude brings the angle back into the circle.
        double longitude;
        const char* label;
    } angles[] = {{ascendant, "Asc"}, {ascendant + 180, "Dsc"}, {mc, "MC"}, {mc + 180, "IC"}};
    cairo_new_path(cr);
    set_colour(cr, black);
    cairo_set_line_width(cr, 2.0);
    // The axes are drawn in two parts, inside and outside the zodiac ring, so that they do not
    // cross the sign glyphs. Being wider and drawn after the cusps, they cover a cusp line at the
    // same longitude.
    for (const auto& a : angles) radial_line(cr, g, a.longitude, ascendant, g.aspect_radius, g.zodiac_inner);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.2);
    for (const auto& a : angles) radial_line(cr, g, a.longitude, ascendant, g.zodiac_outer, g.outer_radius + 6);
    cairo_stroke(cr);
    const TextStyle style{10, true, black};
    for (const auto& a : angles) {
        const Point at = at_longitude(g, a.longitude, ascendant, g.angle_label_radius + 6);
        draw_text_centred(cr, a.label, style, at.x, at.y);
    }
}

void draw_aspects(cairo_t* cr, const WheelGeometry& g, const WheelChart& chart, double ascendant) {
    // Both ends lie on the aspect circle at the true longitudes, not the spread ones, so moving
    // glyphs apart never bends an aspect line.
    for (const NatalAspect& a : natal_aspects(chart.chart.longitudes, chart.aspects)) {
        const AspectLineStyle style = aspect_line_style(chart.aspects.entries[a.aspect].quality);
        const Point from = at_longitude(g, static_cast<double>(chart.chart.longitudes[a.first]), ascendant, g.aspect_radius);
        const Point to = at_longitude(g, static_cast<double>(chart.chart.longitudes[a.second]), ascendant, g.aspect_radius);
        cairo_new_path(cr);
        set_colour(cr, style.colour);
        cairo_set_line_width(cr, 1.0);
        // A single dash length makes cairo use it for both the strokes and the spaces between
        // them.
        if (style.dash > 0) cairo_set_dash(cr, &style.dash, 1, 0);
        cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, to.x, to.y);
        cairo_stroke(cr);
        // The dash pattern stays in the context after a stroke, so it is cleared here; otherwise
        // the next solid line would be dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

// y is a cursor that moves down the column as each item is drawn, so inserting a row shifts
// everything below it.
void draw_panel(cairo_t* cr, const WheelGeometry& g, const WheelChart& chart) {
    double y = 40;
    const double x = g.panel_x;
    const TextStyle title{10, false, grey};
    for (int line = 1; line <= title_line_count; ++line) {
        const std::string text = readable_text(chart.titles.lines[line]);
        if (!text.empty()) draw_text(cr, text, title, x, y);
        // Advances for an empty title line too, which keeps the blocks below at the same height
        // whatever the titles hold.
        y += 14;
    }
    y += 12;
    y += draw_text(cr, chart_name(chart.chart), TextStyle{15, true, black}, x, y).height + 8;
    const TextStyle label{9, true, grey};
    const TextStyle value{10, false, black};
    for (const LabelledValue& item : chart_data(chart.chart)) {
        draw_text(cr, item.label, label, x, y);
        y += 12;
        // The height draw_text returns moves the cursor, so a taller value pushes the next label
        // down.
        y += draw_text(cr, item.value, value, x, y).height + 5;
    }
    y += 10;
    draw_text(cr, "Positions", label, x, y);
    y += 14;
    for (int point : wheel_glyph_points) {
        // The list shows the true longitude, independent of where the glyph ended up on the wheel.
        const double longitude = static_cast<double>(chart.chart.longitudes[point]);
        draw_text(cr, point_glyph(point), TextStyle{12, false, black}, x, y - 1);
        draw_text(cr, position_text(longitude, retrograde_at(chart.chart, point)), value, x + 22, y);
        draw_text(cr, "house " + std::to_string(house_of(longitude, chart.chart.cusps)), TextStyle{9, false, grey},
                  x + 120, y + 1);
        y += 15;
    }
    if (chart.transits) {
        y += 10;
        draw_text(cr, "Outer ring", label, x, y);
        y += 12;
        draw_text(cr, "Transits " + chart.transits->label, value, x, y);
    }
}

}  // namespace

AspectLineStyle aspect_line_style(int quality) {
    if (quality == -1) return {{0.12, 0.35, 0.80}, 0};
    if (quality == 0) return {{0.82, 0.12, 0.12}, 5};
    // Reached by every quality other than -1 and 0, so an unexpected value still gets a visible
    // line.
    return {{0.15, 0.55, 0.25}, 2};
}

// g must come from wheel_geometry with the flag that matches chart.transits: the geometry without
// transits has a transit radius of 0, where the outer stacks have no room.
void draw_wheel(cairo_t* cr, const WheelChart& chart, const WheelGeometry& g, bool with_data) {
    const ChartRecord& c = chart.chart;
    // Turns the whole wheel: every longitude is placed relative to this one.
    const double ascendant = static_cast<double>(c.longitudes[12]);
    // Paired with the restore at the end, so the caller's line width, colour, cap and dash come
    // back unchanged.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    circle(cr, g, g.zodiac_outer, 1.2, black);
    circle(cr, g, g.zodiac_inner, 1.0, black);
    circle(cr, g, g.aspect_radius, 0.8, grey);
    if (chart.transits) circle(cr, g, g.outer_radius, 0.8, light);
    draw_signs(cr, g, ascendant);
    draw_houses(cr, g, c, ascendant);
    draw_angles(cr, g, c, ascendant);
    draw_aspects(cr, g, chart, ascendant);

    std::vector<BodyStack> natal;
    for (int point : wheel_glyph_points)
        natal.push_back({point, static_cast<double>(c.longitudes[point]), retrograde_at(c, point)});
    // Stacks inwards from the glyph radius, with ticks hanging from the inner edge of the zodiac
    // ring.
    draw_stacks(cr, g, ascendant, natal, g.glyph_radius, -1, g.zodiac_inner, glyph_style, label_style, true);
    if (chart.transits) {
        std::vector<BodyStack> transiting;
        for (int point = 1; point <= transiting_body_count; ++point)
            transiting.push_back({point, static_cast<double>(chart.transits->longitudes[point]),
                                  chart.transits->retrograde[point]});
        draw_stacks(cr, g, ascendant, transiting, g.transit_radius, +1, g.zodiac_outer, transit_glyph_style,
                    transit_label_style, false);
    }
    if (with_data) draw_panel(cr, g, chart);
    cairo_restore(cr);
}

Picture wheel_picture(const WheelChart& chart, PictureFormat format) {
    const WheelGeometry g = wheel_geometry(chart.transits.has_value());
    Canvas canvas = open_canvas(format, g.width, g.height);
    // Leaves with_data at its default of true, so the data column fills the width the geometry
    // reserves beside the wheel.
    draw_wheel(canvas.cr(), chart, g);
    return finish_canvas(canvas);
}

Picture body_glyph_picture(int point, double x, double y) {
    // Twice x by twice y puts the glyph in the middle of the canvas.
    Canvas canvas = open_canvas(PictureFormat::svg, 2 * x, 2 * y);
    draw_text_centred(canvas.cr(), point_glyph(point), glyph_style, x, y);
    return finish_canvas(canvas);
}

}  // namespace pictures
