#include "stages/front/file_dialog.h"

#include <filesystem>
#include <system_error>

#include "common/files.h"
#include "stages/front/answers.h"

namespace {

std::string kind_word(FileKind kind) { return kind == FileKind::input ? "input" : "format"; }

bool overwrite_confirmed(Console& console, const std::string& kind, const std::string& name) {
    for (;;) {
        ring_bell(console);
        show_line(console, "    " + kind + " file " + name + " already exists.  If you " +
                               "continue, you will destroy");
        const std::string answer =
            ask(console, "    the previous contents.    Do you wish to proceed? (Y/N) ");
        if (!answer.empty()) return upper_case(answer.substr(0, 1)) == "Y";
    }
}

// The new file under the operator's name; empty when the operator declined to overwrite.
std::optional<FileChoice> named_new_file(Console& console, FileKind kind, const std::string& name) {
    const std::string word = kind_word(kind);
    FileChoice choice;
    choice.new_data = true;
    if (kind == FileKind::format) {
        choice.name = name + ".FMT";
        if (file_exists(choice.name) && !overwrite_confirmed(console, word, name)) return std::nullopt;
        return choice;
    }
    choice.name = name + ".NAT";
    if (file_exists(name + ".CHT")) {
        if (!overwrite_confirmed(console, word, name)) return std::nullopt;
        // The chart goes when its natal data are written anew, so that it is computed again;
        // until then nothing of the old chart is lost.
        choice.stale_chart = name + ".CHT";
        return choice;
    }
    if (file_exists(choice.name) && !overwrite_confirmed(console, word, name)) return std::nullopt;
    return choice;
}

}  // namespace

std::string existing_file(FileKind kind, const std::string& name) {
    if (kind == FileKind::input) {
        if (file_exists(name + ".CHT")) return name + ".CHT";
        if (file_exists(name + ".NAT")) return name + ".NAT";
        return {};
    }
    if (file_exists(name + ".FMT")) return name + ".FMT";
    return {};
}

std::string next_temporary_name(FrontSession& session, FileKind kind) {
    const std::string_view prefix =
        kind == FileKind::input ? input_temporary_prefix : format_temporary_prefix;
    return std::string(prefix) + std::to_string(session.temporary_number++);
}

FileChoice file_dialog(Console& console, FrontSession& session, FileKind kind) {
    const std::string word = kind_word(kind);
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
        if (auto choice = named_new_file(console, kind, name)) return *choice;
    }
}

bool is_leftover_temporary(std::string_view name) {
    if (name == temporary_natal_name || name == temporary_chart_name) return true;
    const std::string_view suffix = replacement_temporary_suffix;
    if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix) return true;
    for (std::string_view prefix : {input_temporary_prefix, format_temporary_prefix})
        if (is_numbered_temporary(name, prefix)) return true;
    return false;
}

void delete_leftover_temporaries() {
    std::error_code error;
    std::vector<std::string> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && is_leftover_temporary(name)) leftovers.push_back(name);
    }
    for (const std::string& name : leftovers) delete_file(name);
}
