#pragma once
// The editor's aspect table of at most 15 entries, its form check and the table display.
#include <string>
#include <string_view>
#include <vector>

#include "formats/aspect_file.h"

inline constexpr int editor_most_aspects = 15;

enum class ListForm { expected, not_expected };

struct ListLoad {
    AspectFile list;  // at most 15 entries
    ListForm form = ListForm::expected;
    bool too_many = false;  // more than 15 entries were there; the first 15 are kept
};

// Reads the file text: names turned to lower case and cut to 8 characters, a control character
// in a name made a blank, a number field that is not a number (or is missing) read as 0; other
// values are kept as they are, to be shown and mended. Then the check of the two heading lines
// and the five major aspects in order.
ListLoad load_aspect_list(std::string bytes);

// The menu's table: the heading, then one line per entry.
std::vector<std::string> displayed_aspect_lines(const AspectFile& list);

// Quality texts by quality value; a value other than -1, 0, 1, 2 shows the text of 1.
std::string quality_text(int quality);

// ASCII letters A to Z turned to lower case, nothing else changed.
std::string lower_case(std::string_view text);

// A name as the editor keeps it: blanks around it dropped, lower case, first 8 characters.
std::string editor_name(std::string_view typed);

void remove_entry(AspectFile& list, int n);
