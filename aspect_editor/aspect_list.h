#pragma once
// The editor's aspect table of at most 15 entries, the default file, the written file form and
// the table display.
#include <string>
#include <string_view>
#include <vector>

#include "common/table.h"
#include "prep/aspect_file.h"

inline constexpr int editor_most_aspects = 15;

struct AspectList {
    Table<AspectEntry, editor_most_aspects> entries;
    int count = 0;
    bool operator==(const AspectList&) const = default;
};

enum class ListForm { expected, not_expected };

struct ListLoad {
    AspectList list;
    ListForm form = ListForm::expected;
    bool too_many = false;  // more than 15 entries were there; the first 15 are kept
};

// The seven lines written when the file is missing, empty or not in the expected form.
std::vector<std::string> default_aspect_lines();

// Reads the file text: names turned to lower case and cut to 8 characters, a number field that
// is not a number (or is missing) read as 0, then the check of the two heading lines and the
// five major aspects in order.
ListLoad load_aspect_list(std::string bytes);

// "Finish" form: two heading lines and one line per entry, 41 characters for fields that fit.
std::vector<std::string> written_aspect_lines(const AspectList& list);

// The menu's table: the heading, then one line per entry.
std::vector<std::string> displayed_aspect_lines(const AspectList& list);

// Quality texts by quality value; a value other than -1, 0, 1, 2 shows the text of 1.
std::string quality_text(int quality);

// ASCII letters A to Z turned to lower case, nothing else changed.
std::string lower_case(std::string_view text);

// A name as the editor keeps it: blanks around it dropped, lower case, first 8 characters.
std::string editor_name(std::string_view typed);

// A value rounded to one decimal, right-aligned in width columns (wider when it needs more).
std::string one_decimal(float value, int width);

void remove_entry(AspectList& list, int n);
