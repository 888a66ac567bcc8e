/*
 * Settles which file a job uses and whether its contents still have to be entered. file_dialog
 * loops over the choice of an existing, a named or a temporary file, and a missing file or a
 * declined overwrite leads back to its first question. Nothing is written here: the caller acts on
 * the returned FileChoice, including its stale chart.
 */
#include "stages/front/file_dialog.h"

#include "common/files.h"
#include "stages/front/answers.h"

namespace {

bool overwrite_confirmed(Console& console, std::string_view kind, const std::string& name) {
    for (;;) {
        ring_bell(console);
        show_line(console, "    " + std::string(kind) + " file " + name + " already exists.  If you " +
                               "continue, you will destroy");
        const std::string answer =
            ask(console, "    the previous contents.    Do you wish to proceed? (Y/N) ");
        // Only the first letter counts, in either case; any other non-empty answer declines, and
        // an empty one rings the bell and repeats the warning.
        if (!answer.empty()) return upper_case(answer.substr(0, 1)) == "Y";
    }
}

// The new file under the operator's name; empty when the operator declined to overwrite.
std::optional<FileChoice> named_new_file(Console& console, FileKind kind, const std::string& name) {
    const std::string_view word = kind_word(kind);
    FileChoice choice;
    choice.new_data = true;
    if (kind == FileKind::format) {
        choice.name = name + format_extension;
        // The question comes up only when the file is found. It shows the name as typed, without
        // the extension.
        if (exists_removing_empty(choice.name) && !overwrite_confirmed(console, word, name)) return std::nullopt;
        return choice;
    }
    // The chart goes when its natal data are written anew, so that it is computed again; until
    // then nothing of the old chart is lost.
    const NewInputFile file = new_input_file(name);
    choice.name = file.name;
    choice.stale_chart = file.stale_chart;
    // A chart left from earlier natal data is reason enough to ask, even when the input file
    // itself is gone.
    const bool replaces = !file.stale_chart.empty() || exists_removing_empty(file.name);
    if (replaces && !overwrite_confirmed(console, word, name)) return std::nullopt;
    return choice;
}

}  // namespace

std::string next_temporary_name(FrontSession& session, FileKind kind) {
    // Input and format files draw on the same session number, so it must not be reset between the
    // two dialogs.
    return temporary_name(kind, session.temporary_number);
}

FileChoice file_dialog(Console& console, FrontSession& session, FileKind kind) {
    const std::string word(kind_word(kind));
    for (;;) {
        show_line(console);
        const bool use_existing = ask_yes_no(console, "Do you wish to use an existing " + word + " file? (Y/N) ");
        if (use_existing) {
            const std::string name = ask_file_name(console, "Name of " + word + " file? ");
            const std::string found = existing_file(kind, name);
            if (!found.empty()) return FileChoice{found, false, false, {}};
            ring_bell(console);
            show_line(console, "    " + word + " file " + name + " does not exist");
            continue;
        }
        if (!ask_yes_no(console, "Do you wish to save this " + word + " file? (Y/N) ")) {
            FileChoice choice;
            choice.name = next_temporary_name(session, kind);
            choice.new_data = true;
            choice.temporary = true;
            return choice;
        }
        const std::string name = ask_file_name(console, "    Under what name? ");
        // An empty result means the overwrite was declined, so the loop starts over instead of
        // returning a half-made choice.
        if (auto choice = named_new_file(console, kind, name)) return *choice;
    }
}
