/*
 * Finds, names and clears the input and format files of a job in the working directory. A new
 * input file is paired with the chart file it makes outdated, and the caller passes that name back
 * for deletion after writing the natal data. Leftover temporaries are recognised by fixed names, a
 * suffix or a numbered prefix.
 */
#include "job_checks/job_files.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "common/files.h"
#include "formats/file_names.h"

std::string_view kind_word(FileKind kind) { return kind == FileKind::input ? "input" : "format"; }

std::string existing_file(FileKind kind, const std::string& name) {
    if (kind == FileKind::input) {
        // The chart file is tried first, so it wins when both files exist under one name.
        if (exists_removing_empty(name + chart_extension)) return name + chart_extension;
        if (exists_removing_empty(name + natal_extension)) return name + natal_extension;
        return {};
    }
    if (exists_removing_empty(name + format_extension)) return name + format_extension;
    return {};
}

std::string temporary_name(FileKind kind, int& counter) {
    const std::string_view prefix = kind == FileKind::input ? input_temporary_prefix : format_temporary_prefix;
    // The number is used before it is increased: a counter at 3 names this file with 3 and leaves
    // 4 for the next.
    return std::string(prefix) + std::to_string(counter++);
}

NewInputFile new_input_file(const std::string& name) {
    NewInputFile file{name + natal_extension, {}};
    if (exists_removing_empty(name + chart_extension)) file.stale_chart = name + chart_extension;
    return file;
}

bool delete_stale_chart(const std::string& stale_chart) {
    // A failed deletion still counts as success if the file is no longer there.
    return stale_chart.empty() || delete_file(stale_chart) || !file_present(stale_chart);
}

bool is_leftover_temporary(std::string_view name) {
    if (name == temporary_natal_name || name == temporary_chart_name) return true;
    const std::string_view suffix = replacement_temporary_suffix;
    // The strict comparison keeps a name that consists of the suffix alone from matching.
    if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix) return true;
    for (std::string_view prefix : {input_temporary_prefix, format_temporary_prefix})
        if (is_numbered_temporary(name, prefix)) return true;
    return false;
}

void delete_leftover_temporaries() {
    std::error_code error;
    // Names are gathered first and deleted after the loop, because the standard leaves open
    // whether an iterator notices entries removed during the walk.
    std::vector<std::string> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && is_leftover_temporary(name)) leftovers.push_back(name);
    }
    for (const std::string& name : leftovers) delete_file(name);
}
