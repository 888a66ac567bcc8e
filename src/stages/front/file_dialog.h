#pragma once
// The file dialog of a job's input and format files: an existing file, a new file under the
// operator's name (with the overwrite confirmation), or a temporary file with a run-wide number.
#include <string>
#include <string_view>

#include "common/console.h"
#include "stages/front/job.h"
#include "formats/file_names.h"

enum class FileKind { input, format };


struct FileChoice {
    std::string name;
    bool new_data = false;   // the natal data dialog or the format entry must make the file
    bool temporary = false;
    std::string stale_chart; // a chart file to delete once its natal data are written anew
};

// The file of an existing name: for input NAME.CHT, else NAME.NAT; for format NAME.FMT. Empty
// when there is none.
std::string existing_file(FileKind kind, const std::string& name);
// The prefix and the run's temporary number, which then increases by 1.
std::string next_temporary_name(FrontSession& session, FileKind kind);
FileChoice file_dialog(Console& console, FrontSession& session, FileKind kind);

// The temporary files an abandoned run may have left: "D$A$T$A$.NAT", "D$A$T$A$.CHT" and the
// prefixes followed by a number.
bool is_leftover_temporary(std::string_view name);
void delete_leftover_temporaries();
