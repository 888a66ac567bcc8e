#pragma once
// The input and format files a job names: an existing file found by its name, a new file under a
// name of the operator's, or a temporary one numbered by a counter that the run's jobs share; and
// the temporary files an abandoned run may have left.
#include <string>
#include <string_view>

enum class FileKind { input, format };

// "input" or "format", as the questions and messages name the kind.
std::string_view kind_word(FileKind kind);
// The file of an existing name: for input NAME.CHT, else NAME.NAT; for format NAME.FMT. Empty
// when there is none.
std::string existing_file(FileKind kind, const std::string& name);
// The kind's prefix and the counter, which then increases by 1.
std::string temporary_name(FileKind kind, int& counter);

// A new natal data file NAME.NAT, and the chart file NAME.CHT that its new birth data make
// stale (empty when there is none): it is deleted once the natal data are written.
struct NewInputFile {
    std::string name;
    std::string stale_chart;
};
NewInputFile new_input_file(const std::string& name);
// Deletes the stale chart of a new natal data file, once its natal data are written, so that the
// job is not run against the old one (nothing to do when the name is empty). False when it is
// still there.
bool delete_stale_chart(const std::string& stale_chart);

// The temporary files an abandoned run may have left: "D$A$T$A$.NAT", "D$A$T$A$.CHT", the
// prefixes followed by a number, and unfinished replacements.
bool is_leftover_temporary(std::string_view name);
void delete_leftover_temporaries();
