#include "front/banner.h"

namespace {

constexpr std::size_t box_width = 79;

// A text centred between the asterisks of columns 1 and 79; a half column is rounded up, so an
// odd blank goes to the left.
std::string box_line(const std::string& text) {
    // 77 columns remain inside. A text of 36 characters gets (77 - 36 + 1) / 2 = 21 blanks on the
    // left and 20 on the right. The text must not exceed 77 characters, because the unsigned
    // subtraction would wrap around.
    const std::size_t inside = box_width - 2;
    const std::size_t left = (inside - text.size() + 1) / 2;
    return "*" + std::string(left, ' ') + text + std::string(inside - left - text.size(), ' ') + "*";
}

}  // namespace

std::vector<std::string> banner_lines() {
    const std::string frame(box_width, '*');
    return {
        "",
        frame,
        box_line(""),
        box_line("ORBWRIGHT Skyledger"),
        box_line(""),
        box_line("Transit reports for the line printer"),
        box_line(""),
        frame,
        "",
        "o   Ctrl-R to restart an interrupted job",
        "o   Ctrl-C to exit to system",
        "o   Any other key to continue",
    };
}

void show_banner(Console& console) {
    for (const std::string& line : banner_lines()) show_line(console, line);
}
