/*
 * Builds the job entry banner as a list of lines and prints it. The list is made apart from the
 * console, so the mode alone decides its content; show_banner supplies the mode of the working
 * directory.
 */
#include "stages/front/banner.h"

namespace {

constexpr std::size_t box_width = 79;

// A text centred between the asterisks of columns 1 and 79; a half column is rounded up, so an
// odd blank goes to the left.
std::string box_line(const std::string& text) {
    // The text may have at most 77 characters, because these subtractions are unsigned. The 36
    // characters of the line printer title get (77 - 36 + 1) / 2 = 21 blanks on the left and 20 on
    // the right.
    const std::size_t inside = box_width - 2;
    const std::size_t left = (inside - text.size() + 1) / 2;
    return "*" + std::string(left, ' ') + text + std::string(inside - left - text.size(), ' ') + "*";
}

}  // namespace

std::vector<std::string> banner_lines(EphemerisMode mode) {
    const std::string frame(box_width, '*');
    std::vector<std::string> lines{
        "",
        frame,
        box_line(""),
        box_line("ORBWRIGHT Skyledger"),
        box_line(""),
        box_line("Transit reports for the line printer"),
        box_line(""),
    };
    if (mode == EphemerisMode::precise) {
        lines.push_back(box_line("Precise times: positions from the Swiss Ephemeris"));
        lines.push_back(box_line(""));
    }
    for (const std::string& line : {frame, std::string(), std::string("o   Ctrl-R to restart an interrupted job"),
                                    std::string("o   Ctrl-C to exit to system"),
                                    std::string("o   Any other key to continue")})
        lines.push_back(line);
    return lines;
}

void show_banner(Console& console) {
    for (const std::string& line : banner_lines(working_directory_mode())) show_line(console, line);
}
