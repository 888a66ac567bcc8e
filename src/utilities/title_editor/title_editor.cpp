/*
 * Asks for the title lines one after another and hands them to write_title_file in a single call.
 * ask_title_line repeats a question until the answer passes both of its tests, so run_title_editor
 * holds only accepted lines. The write comes last, and its result alone decides between exit
 * status 0 and 1.
 */
#include "utilities/title_editor/title_editor.h"

#include <string>

#include "common/record_text.h"
#include "common/table.h"
#include "formats/file_names.h"
#include "common/utf8_text.h"
#include "formats/title_file.h"

namespace {

void show_at(Console& console, int column, const std::string& text) {
    move_to_column(console, column);
    show_line(console, text);
}

std::string ask_title_line(Console& console, const char* which) {
    for (;;) {
        show_at(console, 5, std::string(24, ' ') + "Enter " + which + " line.");
        move_to_column(console, 28);
        std::string line = read_line(console);
        // The length counts characters, not bytes, so an accented letter stored as two UTF-8 bytes
        // counts once. A line of exactly title_width characters passes.
        if (character_count(line) > title_width) {
            show_at(console, 32, "Too long!");
        } else if (has_control_character(line)) {
            // A tab or an escape typed would reach the printer; the wheel refuses such a file.
            show_at(console, 32, "Not printable!");
        } else {
            show_at(console, 32, "Accepted!");
            return line;
        }
    }
}

}  // namespace

int run_title_editor(Console& console) {
    clear_screen(console);
    show_at(console, 5, "This program allows the user to enter or alter the name and address at");
    show_at(console, 5, "the top of each chart wheel.  You are limited to three lines with each");
    show_at(console, 5, "               no more than 24 characters per line.");

    const Table<const char*, 3> ordinals{{"first", "second", "third"}};
    TitleFile titles;
    // Both tables are indexed from 1, so i = 1 pairs "first" with the first title line.
    for (int i = 1; i <= title_line_count; ++i) titles.lines[i] = ask_title_line(console, ordinals[i]);

    clear_screen(console);
    show_line(console, "File being written");
    show_line(console);
    for (int i = 1; i <= title_line_count; ++i) show_at(console, 28, titles.lines[i]);
    if (!write_title_file(titles)) {
        show_line(console);
        show_line(console, std::string(title_file_name) + " could not be written; the old file is unchanged.");
        return 1;
    }
    show_line(console);
    show_at(console, 32, "Finished");
    return 0;
}
