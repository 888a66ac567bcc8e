/*
 * Turns the text of the aspect table into a list the editor can change, and that list back into
 * file lines or a screen table. Loading skips two headings, reads the entries in turn and then
 * judges their form; the caller learns of trouble from fields of the result. Entries are numbered
 * from 1 to count. Names read from a file and names typed get the same lower-casing and cutting,
 * so they can be compared directly.
 */
#include "aspect_editor/aspect_list.h"

#include <cmath>
#include <cstdio>

namespace {

const char* const major_aspects[5] = {"conjunct", "sextile", "square", "trine", "opposed"};

std::string padded_right(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string right_aligned(const std::string& text, std::size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

}  // namespace

std::vector<std::string> default_aspect_lines() {
    return {
        "Aspects: Conj. first, next 4 = remaining majors, max of 20, don't forget commas",
        "Aspect name    Aspect angle       Orb      Nice? ( -1=yes, 0=no, 2=both )",
        "conjunct,          360,            0,        2",
        "sextile,            60,            0,       -1",
        "square,             90,            0,        0",
        "trine,             120,            0,       -1",
        "opposed,           180,            0,        0",
    };
}

std::string lower_case(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string editor_name(std::string_view typed) {
    // Blanks go before the cut, so that they do not use up the kept characters: "  Trine " gives
    // first 2 and end 7, hence "trine". A name of blanks alone becomes empty.
    std::size_t first = 0;
    while (first < typed.size() && typed[first] == ' ') ++first;
    std::size_t end = typed.size();
    while (end > first && typed[end - 1] == ' ') --end;
    return cut_name(lower_case(typed.substr(first, end - first)));
}

ListLoad load_aspect_list(std::string bytes) {
    ListLoad load;
    AspectFileText file = aspect_file_text(std::move(bytes));
    // Text that ends with or before the second heading returns at once with an empty list.
    for (int heading = 1; heading <= 2; ++heading) {
        skip_line(file);
        if (!more_remains(file)) {
            load.form = ListForm::not_expected;
            return load;
        }
    }
    while (more_remains(file)) {
        // Tested before the next read, so a table of exactly 15 entries does not set the flag;
        // something must remain after them.
        if (load.list.count == editor_most_aspects) {
            load.too_many = true;
            break;
        }
        AspectEntry entry = read_aspect_entry(file).entry;
        entry.name = cut_name(lower_case(entry.name));
        load.list.entries[++load.list.count] = entry;
    }
    // The count is tested first, so a short list fails without a look at unfilled entries. The
    // entries read stay in the list even when the form is not the expected one.
    for (int n = 1; n <= 5; ++n)
        if (n > load.list.count || load.list.entries[n].name != major_aspects[n - 1])
            load.form = ListForm::not_expected;
    return load;
}

std::string one_decimal(float value, int width) {
    // Halves go up: 2.25 gives floor(23.0) / 10 = 2.3, where printf alone would show 2.2, and
    // -2.25 gives -2.2.
    const double rounded = std::floor(10.0 * static_cast<double>(value) + 0.5) / 10.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%*.1f", width, rounded + 0.0);
    return buffer;
}

std::vector<std::string> written_aspect_lines(const AspectList& list) {
    std::vector<std::string> lines = {
        "Aspects: Conj. first, next 4 = remaining majors, max of 15, don't forget commas",
        "Aspect name    Aspect angle    Orb    Nice? ( -1=yes, 0=no, 2=both )",
    };
    for (int n = 1; n <= list.count; ++n) {
        const AspectEntry& e = list.entries[n];
        // The widths add up to 18 + 5 + 1 + 6 + 4 + 1 + 4 + 2 = 41; the comma after the name
        // counts within the 18.
        lines.push_back(padded_right(e.name + ",", 18) + one_decimal(e.angle, 5) + "," +
                        std::string(6, ' ') + one_decimal(e.orb, 4) + "," + std::string(4, ' ') +
                        right_aligned(std::to_string(e.quality), 2));
    }
    return lines;
}

std::string quality_text(int quality) {
    switch (quality) {
        case -1:
            return "generally harmonious";
        case 0:
            return "generally discordant";
        case 2:
            return "may be either harmonious or discordant";
        default:
            return "Internal error -- contact Quillonsoft";
    }
}

std::vector<std::string> displayed_aspect_lines(const AspectList& list) {
    std::vector<std::string> lines = {"ASPECT NAME    ASPECT ANGLE    ORB    QUALITY "};
    for (int n = 1; n <= list.count; ++n) {
        const AspectEntry& e = list.entries[n];
        lines.push_back(padded_right(e.name, 18) + one_decimal(e.angle, 5) + std::string(7, ' ') +
                        one_decimal(e.orb, 4) + std::string(4, ' ') + quality_text(e.quality));
    }
    return lines;
}

void remove_entry(AspectList& list, int n) {
    // n must lie between 1 and count. Later entries move down one place, which keeps their order,
    // and the vacated last one is reset while count still points at it.
    for (int i = n; i < list.count; ++i) list.entries[i] = list.entries[i + 1];
    list.entries[list.count] = AspectEntry{};
    --list.count;
}
