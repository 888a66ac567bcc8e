#pragma once
// The files QXJOB writes where its caller names them. "-" is standard output. A terminal, a
// character device such as /dev/null, a FIFO or a pipe (/dev/stdout) is written as a stream and
// never replaced. A regular file is replaced whole: the bytes go to a temporary of its own beside
// it (a new name, created exclusively, so never a file anybody holds), which is flushed and
// renamed over it. A symbolic link to a file is followed, so the file it leads to is replaced and
// the link stays. Everything else is refused before the job runs: a directory, a block device, a
// socket, a link that leads nowhere, a folder that is not there, and any file of the working
// directory that the suite keeps (printer file, job files, year files, tables, delineation files,
// the atlas, its temporaries), however the path reaches it.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "common/outcome.h"

namespace command_line {

enum class OutputKind { standard_output, stream, file };

struct OutputTarget {
    OutputKind kind = OutputKind::file;
    // A stream: the path as given; a file: the file replaced (where a link leads), absolute.
    std::string path;
};

// Where an output named by path goes, or why it is refused ("is a directory": the caller puts
// "it" before it); path is "-" or absolute, and the current directory is the working directory
// of the run.
Outcome<OutputTarget> check_output_path(const std::string& path);

// Writes the bytes to the target, standard output being the stream given; a failure gives the
// reason.
Outcome<Done> write_output(const OutputTarget& target, const std::string& bytes, std::ostream& standard_output);

// The same writing piece by piece, for an output too long to hold in memory. A file's pieces go
// to its temporary as they come, renamed over it when the output is finished. A stream's (and
// standard output's) wait in a spool file of the run's own and are written to it when the output
// is finished, so that outputs made side by side still reach their streams one after the other,
// each whole. One dropped unfinished leaves its target as it was.
struct OutputWriter {
    OutputTarget target;
    std::ostream* standard_output = nullptr;
    int descriptor = -1;    // the file's temporary, or the spool
    std::string temporary;  // the file's temporary beside it
    std::string pending;    // written in pieces of 64 KB
    int error = 0;          // the first error of a write, as errno
    OutputWriter() = default;
    OutputWriter(const OutputWriter&) = delete;
    OutputWriter& operator=(const OutputWriter&) = delete;
    ~OutputWriter();
};
// A failure says why no temporary (or spool) can be made.
Outcome<Done> start_output(OutputWriter& writer, const OutputTarget& target, std::ostream& standard_output);
void write_output_piece(OutputWriter& writer, std::string_view bytes);
// A failure says which write, flush or rename failed.
Outcome<Done> finish_output(OutputWriter& writer);

// A name of the working directory that belongs to the suite, compared without case.
bool is_suite_file_name(std::string_view name);

}  // namespace command_line
