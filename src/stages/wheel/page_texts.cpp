/*
 * Builds the wheel page as a list of text lines. wheel_page derives the points and their layout,
 * has draw_wheel combine the layout with the centre texts, and then joins header, picture and
 * legend in print order. Header and legend lines are composed by column through put_at. Trailing
 * blanks are dropped only when a finished line joins the page.
 */
#include "stages/wheel/page_texts.h"

#include "common/utf8_text.h"
#include "formats/title_file.h"
#include "stages/wheel/sign_texts.h"
#include "stages/wheel/wheel_layout.h"

namespace wheel {

namespace {

// The text placed from column (counted from 1) onto line, which is padded with blanks up to it.
void put_at(std::string& line, int column, const std::string& text) {
    // The column must be at least 1, because the offset is unsigned.
    const std::size_t start = static_cast<std::size_t>(column - 1);
    if (line.size() < start) line.resize(start, ' ');
    // Everything from the column onward is replaced, so the parts of a line must be placed from
    // left to right; a later text at a smaller column would erase those beyond it.
    line.replace(start, std::string::npos, text);
}

std::string without_trailing_blanks(std::string text) {
    const std::size_t last = text.find_last_not_of(' ');
    // A line of blanks only has no last character to keep and is erased whole.
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

}  // namespace

std::string centred(const std::string& text, int width) {
    const std::string t = trimmed(text);
    // Width is counted in characters, not bytes, so a UTF-8 letter of two bytes still takes one
    // column.
    const int length = static_cast<int>(character_count(t));
    if (length >= width) return t;
    const int spare = width - length;
    // Integer halving puts the odd blank in front: a text of 4 in a width of 15 leaves 11 spare, 5
    // after it and 6 before.
    const int after = spare / 2;
    return std::string(static_cast<std::size_t>(spare - after), ' ') + t +
           std::string(static_cast<std::size_t>(after), ' ');
}

Table<std::string, 3> header_lines(const WheelChart& chart, const Table<std::string, 3>& titles) {
    Table<std::string, 3> lines;
    const bool sidereal = is_sidereal(chart.flags);
    lines[1] = sidereal ? "Sidereal Zodiac" : "Tropical Zodiac";
    if (sidereal) lines[2] = vernal_point_text(chart.svp);
    lines[3] = house_system_heading(house_system_of(chart.flags));
    for (int i = 1; i <= 3; ++i) {
        const std::string title = centred(std::string(first_characters(titles[i], title_width)), title_field_width);
        if (!trimmed(title).empty()) put_at(lines[i], title_column, title);
    }
    return lines;
}

Table<std::string, centre_row_count> centre_texts(const WheelChart& chart) {
    Table<std::string, centre_row_count> text;
    text[2] = "ORBWRIGHT";
    text[4] = printed_name(chart);
    text[8] = "DATA OF CHART";
    text[9] = date_time_text(chart.month, chart.day, chart.year, chart.clock_time, chart.am_pm,
                             chart.zone_abbreviation);
    text[10] = hours_minutes_seconds(chart.sidereal_time) + " S.T.  RAMS " +
               hours_minutes_seconds(chart.second_sidereal);
    text[14] = "PLACE";
    text[15] = printed_place(chart);
    text[16] = longitude_latitude_text(chart.geo_longitude, chart.geo_latitude);
    text[18] = delta_t_text(chart.delta_t);
    // Rows without a text become blanks of their full row width. A text longer than its row is not
    // cut here.
    for (int r = 1; r <= centre_row_count; ++r) text[r] = centred(text[r], centre_row_widths()[r]);
    return text;
}

Table<std::string, 10> legend_lines() {
    static const char* const columns[8][3] = {
        {"SU=Sun", "NE=Neptune", "VI=Virgo"},      {"MO=Moon", "PL=Pluto", "LI=Libra"},
        {"ME=Mercury", "AR=Aries", "SC=Scorpio"},  {"VE=Venus", "TA=Taurus", "SA=Sagittarius"},
        {"MA=Mars", "GE=Gemini", "CP=Capricorn"},  {"JU=Jupiter", "CN=Cancer", "AQ=Aquarius"},
        {"SA=Saturn", "LE=Leo", "PI=Pisces"},      {"UR=Uranus", "NO=North Node", "PF=Pars Fortuna"},
    };
    Table<std::string, 10> lines;
    put_at(lines[1], 33, "Abbreviations");
    for (int i = 0; i < 8; ++i) {
        std::string& line = lines[3 + i];
        put_at(line, 1, columns[i][0]);
        put_at(line, 35, columns[i][1]);
        put_at(line, 66, columns[i][2]);
    }
    return lines;
}

std::vector<std::string> wheel_page(const WheelChart& chart, const Table<std::string, 3>& titles) {
    const Table<ChartPoint, 16> points = chart_points(chart);
    const WheelLayout layout = lay_out_wheel(points, chart.cusps);
    const Table<std::string, wheel_line_count> wheel = draw_wheel(layout, centre_texts(chart));
    const Table<std::string, 3> header = header_lines(chart, titles);
    const Table<std::string, 10> legend = legend_lines();

    std::vector<std::string> page;
    for (int i = 1; i <= 3; ++i) page.push_back(without_trailing_blanks(header[i]));
    for (int i = 1; i <= wheel_line_count; ++i) page.push_back(without_trailing_blanks(wheel[i]));
    for (int i = 1; i <= 10; ++i) page.push_back(without_trailing_blanks(legend[i]));
    // The form feed ends the page, and the page count shown after a run is a count of these
    // characters.
    page.push_back("\f");
    return page;
}

}  // namespace wheel
