#include "command_line/job_run.h"

#include <ctime>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <system_error>

#include "command_line/job_entry.h"
#include "formats/event_journal.h"
#include "common/files.h"
#include "common/printer.h"
#include "common/run_lock.h"
#include "common/stage_runner.h"
#include "stages/stage_table.h"
#include "events/event_files.h"
#ifdef QX_HAVE_PDF
#include "utilities/lpt2pdf/conversion.h"
#endif

namespace command_line {

namespace {

namespace fs = std::filesystem;

struct Failure {
    int status = exit_run_failed;
    std::string message;
};

// Paths of the caller are made absolute before the run changes into the working directory.
void make_absolute(std::optional<std::string>& path) {
    if (path) path = fs::absolute(*path).string();
}

bool wants_events(const JobRequest& r) { return r.ics || r.csv || r.json; }

// The working directory the run changed into is left again at the end, whatever happens.
struct DirectoryVisit {
    fs::path previous;
    bool changed = false;
    ~DirectoryVisit() {
        std::error_code ignored;
        if (changed) fs::current_path(previous, ignored);
    }
};

long file_size_or_zero(const std::string& name) {
    std::error_code error;
    const auto size = fs::file_size(name, error);
    return error ? 0 : static_cast<long>(size);
}

// The stages from the job interpreter on, until they would return to job entry. Their console
// reads nothing, so a notice that waits for a key goes on at once; what they show is kept.
int run_stages_quietly(std::string& shown) {
    std::istringstream no_input;
    std::ostringstream output;
    Console console{&no_input, &output, -1, 1};
    StageStateBlock block{};
    RunLimits limits;
    limits.stop_before = StageName::qxfront;
    const int status = run_stages(StageName::qxprep, block, console, suite_stage_table(), limits);
    shown = output.str();
    return status;
}

// The pages this job appended to the printer file, from offset `from` on (nothing when the file
// is shorter), copied piece by piece into a file replaced once complete.
std::optional<Failure> copy_printed_pages(long from, const std::string& path) {
    const FileHandle printer(std::fopen(printer_file_name, "rb"));
    FileReplacement copy;
    start_replacement(copy, path);
    if (printer && std::fseek(printer.get(), from, SEEK_SET) == 0) {
        std::string piece(65536, '\0');
        std::size_t got = 0;
        while ((got = std::fread(piece.data(), 1, piece.size(), printer.get())) > 0)
            write_replacement(copy, std::string_view(piece.data(), got));
        if (std::ferror(printer.get())) return Failure{exit_run_failed, std::string(printer_file_name) + " cannot be read"};
    }
    if (!finish_replacement(copy)) return Failure{exit_run_failed, path + " cannot be written"};
    return std::nullopt;
}

std::optional<Failure> write_pdf(const JobRequest& r, long from) {
#ifdef QX_HAVE_PDF
    const std::string pages = *r.pdf + ".prn.tmp";
    if (std::optional<Failure> f = copy_printed_pages(from, pages)) return f;
    const ConversionResult result = convert_printer_file(pages, *r.pdf, r.letter ? letter_paper : a4_paper);
    delete_file(pages);
    if (result.status != 0) return Failure{exit_run_failed, result.message};
    return std::nullopt;
#else
    (void)r;
    (void)from;
    return Failure{exit_run_failed, "this build has no PDF output"};
#endif
}

std::optional<Failure> write_event_files(const JobRequest& r) {
    const events::Minutes now = static_cast<events::Minutes>(std::time(nullptr)) / 60;
    const std::string failure = events::write_event_files(event_journal_file_name, {r.ics, r.csv, r.json}, now);
    if (failure.empty()) return std::nullopt;
    return Failure{exit_run_failed, failure};
}

std::optional<Failure> run_job(JobRequest r, std::ostream& errors) {
    for (std::optional<std::string>* path : {&r.printer_copy, &r.pdf, &r.ics, &r.csv, &r.json})
        make_absolute(*path);
    if (r.natal && r.natal->find('/') != std::string::npos) make_absolute(r.natal);
    if (r.format && r.format->find('/') != std::string::npos) make_absolute(r.format);

    DirectoryVisit visit;
    if (r.directory) {
        std::error_code error;
        visit.previous = fs::current_path(error);
        fs::current_path(*r.directory, error);
        if (error) return Failure{exit_bad_input, "the working directory " + *r.directory + " cannot be entered"};
        visit.changed = true;
    }
    // Held until the run ends: no other program of the suite works in the directory meanwhile.
    const RunLock lock = lock_working_directory();
    if (!lock.held()) return Failure{exit_directory_busy, lock.refusal};
    if (std::optional<Refusal> refusal = enter_job(r)) return Failure{refusal->status, refusal->message};
    if (r.mode && !write_ephemeris_mode("", *r.mode))
        return Failure{exit_run_failed, std::string(ephemeris_mode_file) + " cannot be written"};

    // The journal is kept only for a run that asks for event files.
    if (wants_events(r)) {
        if (!start_event_journal(event_journal_file_name))
            return Failure{exit_run_failed, std::string(event_journal_file_name) + " cannot be written"};
    } else if (file_exists(event_journal_file_name)) {
        delete_file(event_journal_file_name);
    }
    const long printed_before = file_size_or_zero(printer_file_name);
    std::string shown;
    const int status = run_stages_quietly(shown);
    if (status != 0) {
        errors << shown;
        if (wants_events(r)) delete_file(event_journal_file_name);
        return Failure{exit_run_failed, "the run stopped; the job stays in I!FCF"};
    }
    // A notice of phenomena left out is worth seeing even when the run went well.
    if (shown.find("Too many phenomena") != std::string::npos) errors << shown;

    // The pages of this job: the printer file from its size before the run on (none when it has
    // shrunk since).
    if (r.printer_copy)
        if (auto f = copy_printed_pages(printed_before, *r.printer_copy)) return f;
    if (r.pdf)
        if (auto f = write_pdf(r, printed_before)) return f;
    if (wants_events(r)) {
        std::optional<Failure> f = write_event_files(r);
        delete_file(event_journal_file_name);
        if (f) return f;
    }
    return std::nullopt;
}

}  // namespace

int run_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    const ParsedCommandLine parsed = parse_command_line(arguments);
    if (parsed.help) {
        out << help_text();
        return exit_done;
    }
    if (parsed.version) {
        out << version_text();
        return exit_done;
    }
    if (parsed.error) {
        errors << "QXJOB: " << *parsed.error << "\n(QXJOB --help lists the options)\n";
        return exit_usage;
    }
#ifndef QX_HAVE_PDF
    if (parsed.request.pdf) {
        errors << "QXJOB: --pdf: this build has no PDF output (it needs cairo, libcairo2-dev)\n";
        return exit_usage;
    }
#endif
    if (std::optional<Failure> failure = run_job(parsed.request, errors)) {
        errors << "QXJOB: " << failure->message << "\n";
        return failure->status;
    }
    return exit_done;
}

}  // namespace command_line
