#include "formats/format_file.h"

#include <cmath>
#include <string_view>

#include "common/chart_points.h"
#include "common/files.h"
#include "common/number_form.h"

namespace {

std::string read_line_or_empty(const std::vector<std::string>& lines, std::size_t& next) {
    return next < lines.size() ? lines[next++] : (++next, std::string());
}

}  // namespace

std::string flag_pair(Flag flag) { return flag != 0 ? "-1" : " 0"; }

std::string abbreviation_heading(int count) {
    std::string line = "    ";
    for (int body = 1; body <= count; ++body) line += std::string(point_code(body)) + " ";
    return line;
}

std::string transit_natal_row(const TransitNatalTable& table, int body) {
    std::string line = std::string(point_code(body)) + ": ";
    for (int point = 1; point <= natal_point_count; ++point) {
        if (point > 1) line += ",";
        line += flag_pair(table[body][point]);
    }
    return line;
}

std::string transit_transit_row(const TransitTransitTable& table, int body) {
    std::string line = std::string(point_code(body)) + ": ";
    for (int other = 1; other < body; ++other) {
        if (other > 1) line += ",";
        line += flag_pair(table[body][other]);
    }
    return line;
}

std::vector<std::string> format_file_lines(const TransitNatalTable& transit_natal,
                                           const TransitTransitTable& transit_transit) {
    std::vector<std::string> lines;
    lines.push_back("Which transit-natal pairs to delineate?  (transit down, natal across)");
    lines.push_back(abbreviation_heading(natal_point_count));
    for (int body = 1; body <= transiting_body_count; ++body)
        lines.push_back(transit_natal_row(transit_natal, body));
    lines.push_back("Which transit-transit pairs to delineate?");
    lines.push_back(abbreviation_heading(10));
    for (int body = 2; body <= transiting_body_count; ++body)
        lines.push_back(transit_transit_row(transit_transit, body));
    return lines;
}

bool write_format_file(const std::string& file_name, const TransitNatalTable& transit_natal,
                       const TransitTransitTable& transit_transit) {
    return replace_file(file_name, crlf_text(format_file_lines(transit_natal, transit_transit)));
}

int16_t selection_flag(const std::string& line, int column) {
    const std::size_t start = static_cast<std::size_t>(3 * column + 2 - 1);
    if (start >= line.size()) return 0;
    // The two forms the writer produces, read without the general number reader.
    const std::string_view field = std::string_view(line).substr(start, 2);
    if (field == "-1") return -1;
    if (field == " 0") return 0;
    const double value = leading_number(field);
    // Two characters hold at most "99" or "-9", so the value fits the field.
    return static_cast<int16_t>(std::floor(value + 0.5));
}

Outcome<PairSelections> read_format_file(const std::string& file_name, bool with_transit_transit) {
    const std::optional<std::vector<std::string>> lines = read_text_lines(file_name);
    if (!lines) return failure("Format file " + file_name + " cannot be read; job stopped.");
    if (lines->empty()) return failure("Format file " + file_name + " is empty; job stopped.");
    PairSelections selections{};
    std::size_t next = 2;
    for (int i = 1; i <= 11; ++i) {
        const std::string line = read_line_or_empty(*lines, next);
        for (int j = 1; j <= 13; ++j) selections.transit_natal[i][j] = selection_flag(line, j);
    }
    if (with_transit_transit) {
        next += 2;
        for (int i = 2; i <= 11; ++i) {
            const std::string line = read_line_or_empty(*lines, next);
            for (int k = 1; k <= i - 1; ++k) selections.transit_transit[i][k] = selection_flag(line, k);
        }
    }
    return selections;
}
