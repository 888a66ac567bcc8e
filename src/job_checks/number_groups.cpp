/*
 * Splits a line into three digit runs and the text between them. The helpers share one index that
 * each moves forward, so their calls must follow the order of the line. Anything after the third
 * run is ignored.
 */
#include "job_checks/number_groups.h"

#include <cstdlib>

#include "common/console.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string take_digits(std::string_view line, std::size_t& i) {
    const std::size_t start = i;
    while (i < line.size() && is_digit(line[i])) ++i;
    return std::string(line.substr(start, i - start));
}

// Every character up to the next digit, blanks dropped.
std::string take_separator(std::string_view line, std::size_t& i) {
    std::string separator;
    while (i < line.size() && !is_digit(line[i])) {
        if (line[i] != ' ') separator += line[i];
        ++i;
    }
    return separator;
}

}  // namespace

NumberGroups parse_number_groups(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    NumberGroups result;
    // For "42N30" the groups are "42", "30" and an empty one, with N between the first two; the
    // values become 42, 30 and 0.
    result.groups[1] = take_digits(line, i);
    const std::string separator = upper_case(take_separator(line, i));
    result.groups[2] = take_digits(line, i);
    take_separator(line, i);
    result.groups[3] = take_digits(line, i);

    for (int g = 1; g <= 3; ++g)
        result.values[g] = result.groups[g].empty() ? 0.0 : std::strtod(result.groups[g].c_str(), nullptr);
    if (result.groups[1].empty()) result.groups[1] = " 0";
    if (result.groups[2].empty()) result.groups[2] = "00";
    if (result.groups[3].empty()) result.groups[3] = "00";
    // "5" becomes two blanks and 5; three or more digits stay as they are.
    if (result.groups[1].size() < 3) result.groups[1].insert(0, 3 - result.groups[1].size(), ' ');

    for (char c : separator)
        if (c == 'N' || c == 'E' || c == 'W' || c == 'S') result.letters += c;
    return result;
}
