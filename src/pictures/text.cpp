/*
 * Sets, measures and draws text through Pango on a cairo context. Measuring and drawing both go
 * through make_layout, which swaps a sextile for an object character with a shape attribute; Pango
 * then calls draw_sextile when the layout is shown. Since both use the same layout code and the
 * same Pango context, a measured box agrees with what is drawn later. Callers place a text by the
 * top of its logical box, not by its baseline.
 */
#include "pictures/text.h"

#include <memory>

#include <pango/pangocairo.h>

namespace pictures {

namespace {

constexpr const char* font_family = "DejaVu Sans";
constexpr std::string_view sextile = "\u26B9";
constexpr std::string_view object_replacement = "\uFFFC";
// The sextile's place in ems: its advance, and its box from the baseline up.
constexpr double sextile_advance_em = 0.8;
// The box reaches from 0.72 em above the baseline to 0.2 em below it (0.92 - 0.72).
constexpr double sextile_ascent_em = 0.72;
constexpr double sextile_height_em = 0.92;

struct LayoutCloser {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutCloser>;

// Six arms from the centre, the strokes an eighth of an em wide; the place's width is
// sextile_advance_em, so the em follows from it.
void draw_sextile(cairo_t* cr, PangoAttrShape* attr, gboolean do_path, gpointer) {
    // Pango sets do_path when it collects outlines instead of painting; the strokes are painted
    // only, so they add nothing then.
    if (do_path) return;
    double x = 0, y = 0;
    // The current point is the shape's left end on the baseline and must be read before
    // cairo_new_path clears it. At size 10 the width is 8192 Pango units, so em is 8192 / 1024 /
    // 0.8 = 10, the centre lies 4 to the right and 3.6 up, and an arm is 3.4 long.
    cairo_get_current_point(cr, &x, &y);
    const double em = attr->logical_rect.width / static_cast<double>(PANGO_SCALE) / sextile_advance_em;
    const double cx = x + em * sextile_advance_em / 2;
    const double cy = y - em * 0.36;
    const double arm = em * 0.34;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_set_line_width(cr, em * 0.085);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double c60 = 0.5, s60 = 0.8660254037844386;
    cairo_move_to(cr, cx, cy - arm);
    cairo_line_to(cr, cx, cy + arm);
    cairo_move_to(cr, cx - arm * s60, cy - arm * c60);
    cairo_line_to(cr, cx + arm * s60, cy + arm * c60);
    cairo_move_to(cr, cx - arm * s60, cy + arm * c60);
    cairo_line_to(cr, cx + arm * s60, cy - arm * c60);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// One Pango context per cairo context, kept with it as its user data, so that the texts of one
// drawing share their fonts; its font options and the sextile's renderer are set once.
const cairo_user_data_key_t pango_context_key{};

// The pointer is borrowed: the cairo context holds the reference and drops it when it is
// destroyed, so a caller must not unref it.
PangoContext* pango_context_of(cairo_t* cr) {
    auto* context = static_cast<PangoContext*>(cairo_get_user_data(cr, &pango_context_key));
    if (!context) {
        context = pango_cairo_create_context(cr);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_shape_renderer(context, draw_sextile, nullptr, nullptr);
        cairo_set_user_data(cr, &pango_context_key, context, [](void* c) { g_object_unref(c); });
    } else {
        // The transformation may have changed since the last text, as when the report scales the
        // wheel, and Pango has to be told of it.
        pango_cairo_update_context(cr, context);
    }
    return context;
}

// The text with every sextile replaced by an object character that holds its shape.
Layout make_layout(cairo_t* cr, const std::string& text, const TextStyle& style) {
    Layout layout(pango_layout_new(pango_context_of(cr)));

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, font_family);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is taken in the drawing's own units. The plain size call would convert by
    // the font map's resolution and enlarge a 10-point text at 96 dpi.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);

    std::string shown;
    PangoAttrList* attributes = pango_attr_list_new();
    const int em = static_cast<int>(style.size * PANGO_SCALE);
    // Pango's y runs downwards from the baseline, hence the negative top. For size 10, em is 10240
    // and the box is 8192 wide, 9420 high, with its top at -7372.
    PangoRectangle box{0, -static_cast<int>(sextile_ascent_em * em), static_cast<int>(sextile_advance_em * em),
                       static_cast<int>(sextile_height_em * em)};
    // Comparing bytes is enough, as a UTF-8 sequence cannot begin inside another character. The
    // attribute's range counts bytes of shown, the string given to Pango, not of text.
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, sextile.size(), sextile) == 0) {
            PangoAttribute* shape = pango_attr_shape_new(&box, &box);
            shape->start_index = static_cast<guint>(shown.size());
            shown += object_replacement;
            shape->end_index = static_cast<guint>(shown.size());
            // The list takes over the attribute, so it is not freed here; the layout keeps its own
            // reference to the list.
            pango_attr_list_insert(attributes, shape);
            at += sextile.size();
        } else {
            shown += text[at++];
        }
    }
    pango_layout_set_text(layout.get(), shown.c_str(), static_cast<int>(shown.size()));
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);
    return layout;
}

TextBox logical_box(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double scale = PANGO_SCALE;
    return {logical.x / scale, logical.y / scale, logical.width / scale, logical.height / scale};
}

}  // namespace

void set_colour(cairo_t* cr, const Colour& colour) {
    cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

TextBox measure_text(cairo_t* cr, const std::string& text, const TextStyle& style) {
    const Layout layout = make_layout(cr, text, style);
    return logical_box(layout.get());
}

TextBox draw_text(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
                  Anchor anchor) {
    const Layout layout = make_layout(cr, text, style);
    TextBox box = logical_box(layout.get());
    double left = x;
    // With x = 100 and a width of 40, the left edge is 80 when centred and 60 when right-aligned.
    if (anchor == Anchor::centre) left = x - box.width / 2;
    if (anchor == Anchor::right) left = x - box.width;
    cairo_save(cr);
    set_colour(cr, style.colour);
    // Taking off the box's own offset puts its top left corner exactly at (left, y). cairo_restore
    // does not bring back the path, so a current point remains afterwards; shapes drawn later
    // start with cairo_new_path.
    cairo_move_to(cr, left - box.x, y - box.y);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
    box.x = left;
    box.y = y;
    return box;
}

TextBox draw_text_centred(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y) {
    const TextBox box = measure_text(cr, text, style);
    return draw_text(cr, text, style, x, y - box.height / 2, Anchor::centre);
}

double draw_paragraph(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
                      double width, bool draw) {
    const Layout layout = make_layout(cr, text, style);
    // The width has to be set before the box is taken, or the height would be that of unwrapped
    // text. A word too long for a line is broken between characters.
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    const TextBox box = logical_box(layout.get());
    if (draw) {
        cairo_save(cr);
        set_colour(cr, style.colour);
        cairo_move_to(cr, x, y - box.y);
        pango_cairo_show_layout(cr, layout.get());
        cairo_restore(cr);
    }
    return box.height;
}

}  // namespace pictures

namespace pictures {

std::string readable_text(const std::string& bytes) {
    // The choice holds for the whole string: one invalid sequence makes every byte from 0x80 up
    // count as Latin-1.
    if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) return bytes;
    std::string text;
    // The byte must be unsigned, or values from 0x80 up could be negative and pass as ASCII. Such
    // a byte becomes two: 0xE9 gives 0xC3 0xA9.
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

}  // namespace pictures
