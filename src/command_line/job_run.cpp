#include "command_line/job_run.h"

#include <ctime>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <system_error>

#include "command_line/job_entry.h"
#include "formats/ephemeris_cache.h"
#include "formats/event_journal.h"
#include "common/files.h"
#include "common/printer.h"
#include "common/run_lock.h"
#include "common/stage_runner.h"
#include "stages/stage_table.h"
#include "events/event_files.h"
#include "events/event_stream.h"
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

std::optional<Failure> write_output(const std::string& path, const std::string& bytes) {
    if (replace_file(path, bytes)) return std::nullopt;
    return Failure{exit_run_failed, path + " cannot be written"};
}

std::optional<Failure> write_pdf(const JobRequest& r, const std::string& printed) {
#ifdef QX_HAVE_PDF
    const std::string pages = *r.pdf + ".prn.tmp";
    if (!replace_file(pages, printed)) return Failure{exit_run_failed, pages + " cannot be written"};
    const ConversionResult result = convert_printer_file(pages, *r.pdf, r.letter ? letter_paper : a4_paper);
    delete_file(pages);
    if (result.status != 0) return Failure{exit_run_failed, result.message};
    return std::nullopt;
#else
    (void)r;
    (void)printed;
    return Failure{exit_run_failed, "this build has no PDF output"};
#endif
}

std::optional<Failure> write_event_files(const JobRequest& r) {
    const std::optional<JournalReport> journal = read_event_journal(event_journal_file_name);
    if (!journal)
        return Failure{exit_run_failed, std::string("the event journal ") + event_journal_file_name +
                                            " holds no report of the job"};
    const events::StreamResult stream = events::event_stream(*journal);
    if (!stream.stream) return Failure{exit_run_failed, "the event journal: " + stream.error};
    const events::Minutes now = static_cast<events::Minutes>(std::time(nullptr)) / 60;
    if (r.ics)
        if (auto f = write_output(*r.ics, events::calendar_text(*stream.stream, now))) return f;
    if (r.csv)
        if (auto f = write_output(*r.csv, events::csv_text(*stream.stream))) return f;
    if (r.json)
        if (auto f = write_output(*r.json, events::json_text(*stream.stream))) return f;
    return std::nullopt;
}

std::optional<Failure> run_job(JobRequest r, std::ostream& errors) {
    for (std::optional<std::string>* path : {&r.printer_copy, &r.pdf, &r.ics, &r.csv, &r.json})
        make_absolute(*path);
    if (r.natal && r.natal->find('/') != std::string::npos) make_absolute(r.natal);
    if (r.format && r.format->find('/') != std::string::npos) make_absolute(r.format);
    if (r.cache) {
        r.cache = cache_folder_of(*r.cache);
        if (const std::string fault = cache_folder_fault(*r.cache); !fault.empty())
            return Failure{exit_bad_input, "--cache " + *r.cache + ": " + fault};
    }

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
    if (r.cache)
        if (const Outcome<std::string> used = use_ephemeris_cache("", *r.cache); !used)
            return Failure{exit_run_failed, used.message};
    if (r.no_cache && !remove_ephemeris_cache(""))
        return Failure{exit_run_failed, std::string(ephemeris_cache_file) + " cannot be removed"};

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

    const std::optional<std::string> printer = read_whole_file(printer_file_name);
    const std::string printed =
        printer && static_cast<long>(printer->size()) >= printed_before ? printer->substr(static_cast<std::size_t>(printed_before)) : "";
    if (r.printer_copy)
        if (auto f = write_output(*r.printer_copy, printed)) return f;
    if (r.pdf)
        if (auto f = write_pdf(r, printed)) return f;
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
