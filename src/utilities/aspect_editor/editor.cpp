/*
 * Runs the editor's menu loop on a table held in memory. start supplies a table in the expected
 * form or ends the run; after that, add, delete and change touch only the memory copy, and choice
 * 4 is the one place in the loop that writes the file. Names typed for deletion or change pass
 * through editor_name, so they compare equal to the names load_aspect_list has prepared.
 */
#include "utilities/aspect_editor/editor.h"

#include <cmath>
#include <optional>
#include <string>

#include "utilities/aspect_editor/aspect_dialog.h"
#include "utilities/aspect_editor/aspect_list.h"
#include "common/files.h"
#include "common/number_form.h"
#include "formats/aspect_file.h"
#include "formats/file_names.h"

namespace {

const std::string cannot_write_notice = std::string("*** Cannot write ") + aspect_file_name + " ***";

// The table at start, or nothing when the default file cannot be written.
std::optional<AspectFile> start(Console& console) {
    if (!file_present(aspect_file_name) && !write_aspect_lines(default_aspect_lines())) {
        show_notice(console, cannot_write_notice);
        return std::nullopt;
    }
    // Two rounds at most: a file of unexpected form is replaced by the default lines and loaded
    // again, and if that fails as well, recreated stops the loop instead of rewriting forever.
    for (bool recreated = false;; recreated = true) {
        // A file that cannot be read is treated as empty text.
        const ListLoad load = load_aspect_list(read_whole_file(aspect_file_name).value_or(""));
        if (load.too_many)
            show_notice(console, std::string("*** Too many aspects in ") + aspect_file_name +
                                     " (max=15), extra ignored ***");
        if (load.form == ListForm::expected) return load.list;
        show_notice(console, std::string("*** File ") + aspect_file_name + " not in expected form, recreating it ***");
        if (recreated || !write_aspect_lines(default_aspect_lines())) {
            show_notice(console, cannot_write_notice);
            return std::nullopt;
        }
    }
}

void show_menu(Console& console, const AspectFile& list) {
    clear_screen(console);
    for (const std::string& line : displayed_aspect_lines(list)) show_line(console, line);
    show_line(console);
    show_line(console, "Please choose one of the following by number:");
    show_line(console, "  1. Add an aspect to the above list (15 aspects maximum)");
    show_line(console, "  2. Delete an aspect from the list");
    show_line(console, "  3. Change the attributes of an existing aspect");
    show_line(console, "  4. Finish up new aspect file and exit to system");
    show_line(console, "  5. Abandon job without altering existing aspect file");
}

// The menu choice, rounded to the nearest whole number; an empty line reads as 0.
double read_choice(Console& console) {
    for (;;) {
        const std::string text = read_line(console);
        if (text.find_first_not_of(' ') == std::string::npos) return 0.0;
        if (const std::optional<double> value = parse_number(text)) return std::floor(*value + 0.5);
    }
}

// Returns the first match, or 0 when there is none, which cannot be mistaken for an entry because
// they count from 1.
int find_entry(const AspectFile& list, const std::string& name) {
    for (int n = 1; n <= list.count; ++n)
        if (list.entries[n].name == name) return n;
    return 0;
}

void add_aspect(Console& console, AspectFile& list) {
    // Checked before the dialog, so the operator does not answer questions for an entry that has
    // no place.
    if (list.count == editor_most_aspects) {
        show_notice(console, "*** Exceeds maximum of 15 aspects ***");
        return;
    }
    const AspectEntry entry = aspect_data_dialog(console, DialogMode::add);
    // The count grows only after the dialog has returned, so input ending at a question adds no
    // half-filled entry.
    list.entries[++list.count] = entry;
}

void delete_aspect(Console& console, AspectFile& list) {
    const std::string name = editor_name(ask(console, "Name of aspect to delete? "));
    // An unknown name gives 0 and leaves the table unchanged, without a notice.
    if (const int n = find_entry(list, name)) remove_entry(list, n);
}

void change_aspect(Console& console, AspectFile& list) {
    show_line(console);
    const std::string name = editor_name(ask(console, "Name of aspect to change? "));
    const int n = find_entry(list, name);
    if (n == 0) {
        show_notice(console, "*** Not found ***");
        return;
    }
    show_line(console);
    show_line(console, "To leave an attribute as is, just hit RETURN");
    // The dialog reads the old entry while it asks; the table is overwritten only when all answers
    // are in.
    list.entries[n] = aspect_data_dialog(console, DialogMode::change, list.entries[n]);
}

}  // namespace

int run_aspect_editor(Console& console) {
    std::optional<AspectFile> started = start(console);
    if (!started) return 1;
    // A reference into started, so changes made by the menu actions last from one round to the
    // next.
    AspectFile& list = *started;
    for (;;) {
        show_menu(console, list);
        const double choice = read_choice(console);
        if (choice == 1.0)
            add_aspect(console, list);
        else if (choice == 2.0)
            delete_aspect(console, list);
        else if (choice == 3.0)
            change_aspect(console, list);
        else if (choice == 4.0) {
            // After a failed write the loop goes on with the table intact, so the operator can try
            // choice 4 again or leave with 5.
            if (write_aspect_lines(aspect_file_lines(list))) return 0;
            show_notice(console, cannot_write_notice);
        } else if (choice == 5.0) {
            return 0;
        }
    }
}
