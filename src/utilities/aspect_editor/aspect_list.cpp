/*
 * Turns the text of the aspect file into the editor's table, checks its form, formats the table
 * for the screen and removes entries. File names and typed names are both put in lower case and
 * cut by cut_name, which lets the editor find an entry by plain comparison. Entries count from 1
 * to list.count.
 */
#include "utilities/aspect_editor/aspect_list.h"

#include "common/record_text.h"

namespace {

// Spelled as cut names, since the check in load_aspect_list runs after the cut: "CONJUNCTION"
// becomes "conjunct" and matches.
const char* const major_aspects[5] = {"conjunct", "sextile", "square", "trine", "opposed"};

std::string padded_right(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

std::string lower_case(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string editor_name(std::string_view typed) {
    std::size_t first = 0;
    while (first < typed.size() && typed[first] == ' ') ++first;
    // For a line of blanks first has reached the end already, so this loop stops at once and the
    // name is empty.
    std::size_t end = typed.size();
    while (end > first && typed[end - 1] == ' ') --end;
    return cut_name(lower_case(typed.substr(first, end - first)));
}

ListLoad load_aspect_list(std::string bytes) {
    ListLoad load;
    AspectFileParse parse = parse_aspect_file(std::move(bytes), editor_most_aspects);
    // Without entries the list stays empty and the form alone tells the caller to recreate the
    // file.
    if (!parse.has_entries) {
        load.form = ListForm::not_expected;
        return load;
    }
    load.list = std::move(parse.file);
    load.too_many = parse.more_entries;
    for (int n = 1; n <= load.list.count; ++n) {
        std::string& name = load.list.entries[n].name;
        // What the console shows and the file gets back holds no control character.
        for (std::size_t at; (at = first_control_character(name)) != std::string::npos;) name[at] = ' ';
        name = cut_name(lower_case(name));
    }
    // The count is tested first, so a list of fewer than five entries fails without a look at
    // unused ones. Entries after the fifth may have other names.
    for (int n = 1; n <= 5; ++n)
        if (n > load.list.count || load.list.entries[n].name != major_aspects[n - 1])
            load.form = ListForm::not_expected;
    return load;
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

std::vector<std::string> displayed_aspect_lines(const AspectFile& list) {
    std::vector<std::string> lines = {"ASPECT NAME    ASPECT ANGLE    ORB    QUALITY "};
    for (int n = 1; n <= list.count; ++n) {
        const AspectEntry& e = list.entries[n];
        // The columns add up to 18 + 5 + 7 + 4 + 4 = 38, which starts the quality text under
        // QUALITY in the heading.
        lines.push_back(padded_right(e.name, 18) + one_decimal(e.angle, 5) + std::string(7, ' ') +
                        one_decimal(e.orb, 4) + std::string(4, ' ') + quality_text(e.quality));
    }
    return lines;
}

// n must lie between 1 and list.count. Later entries move down one place, which keeps their order,
// and the freed last place is reset before the count drops.
void remove_entry(AspectFile& list, int n) {
    for (int i = n; i < list.count; ++i) list.entries[i] = list.entries[i + 1];
    list.entries[list.count] = AspectEntry{};
    --list.count;
}
