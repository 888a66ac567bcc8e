#include "command_line/job_run.h"

#include <ctime>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "command_line/job_entry.h"
#include "command_line/output_files.h"
#include "command_line/run_record.h"
#include "common/checksum.h"
#include "common/files.h"
#include "common/printer.h"
#include "common/run_lock.h"
#include "common/stage_runner.h"
#include "events/event_files.h"
#include "events/event_stream.h"
#include "formats/event_journal.h"
#include "formats/format_file.h"
#include "formats/job_control_file.h"
#include "formats/natal_data_file.h"
#include "formats/working_directory_files.h"
#include "stages/front/format_file.h"
#include "stages/front/job_review.h"
#include "stages/stage_table.h"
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

Failure bad_input(std::string message) { return Failure{exit_bad_input, std::move(message)}; }

// Paths of the caller are made absolute before the run changes into the working directory.
void make_absolute(std::optional<std::string>& path) {
    if (path && *path != "-") path = fs::absolute(*path).string();
}

bool is_path(const std::optional<std::string>& typed) { return typed && typed->find('/') != std::string::npos; }

// The working directory the run changed into is left again at the end, whatever happens.
struct DirectoryVisit {
    fs::path previous;
    bool changed = false;
    ~DirectoryVisit() {
        std::error_code ignored;
        if (changed) fs::current_path(previous, ignored);
    }
};

// The files asked for, each checked before the job runs.
struct Outputs {
    std::optional<OutputTarget> printer, pdf, ics, csv, json;
};

std::optional<Failure> check_outputs(const JobRequest& r, Outputs& outputs) {
    const struct {
        const char* option;
        const std::optional<std::string>& path;
        std::optional<OutputTarget>& target;
    } asked[] = {{"--printer", r.printer_copy, outputs.printer}, {"--pdf", r.pdf, outputs.pdf},
                 {"--ics", r.ics, outputs.ics}, {"--csv", r.csv, outputs.csv}, {"--json", r.json, outputs.json}};
    std::vector<std::pair<std::string, const char*>> files;  // a file replaced, and its option
    for (const auto& a : asked) {
        if (!a.path) continue;
        const OutputCheck check = check_output_path(*a.path);
        if (!check.target) return bad_input(std::string(a.option) + " " + *a.path + ": it " + check.refusal);
        a.target = check.target;
        if (a.target->kind != OutputKind::file) continue;
        for (const auto& [file, option] : files)
            if (file == a.target->path)
                return bad_input(std::string(option) + " and " + a.option + " name the same file " + file +
                                 "; one would replace the other");
        files.emplace_back(a.target->path, a.option);
    }
    return std::nullopt;
}

// A natal data or format file named by a path is looked at before anything is written.
std::optional<Failure> check_files_given_by_path(const JobRequest& r) {
    if (is_path(r.natal))
        if (const Outcome<std::string> read = natal_data_at(*r.natal); !read) return bad_input(read.message);
    if (is_path(r.format))
        if (const Outcome<std::string> read = format_file_at(*r.format); !read) return bad_input(read.message);
    return std::nullopt;
}

std::optional<Failure> check_prepared(const JobRequest& r) {
    const std::vector<std::string> missing = missing_prepared_files();
    if (missing.empty()) return std::nullopt;
    const std::string directory = r.directory ? *r.directory : std::string(".");
    std::string what = missing.front() + " is missing";
    if (missing.size() == 2) what += " (and 1 other data file)";
    if (missing.size() > 2) what += " (and " + std::to_string(missing.size() - 1) + " other data files)";
    return bad_input("the directory " + directory + " is not a prepared working directory: " + what +
                     ". Prepare it with 'QXSETUP " + directory + "' (in the source tree: ./qx setup DIR), "
                     "then run QXJOB again. Nothing was written.");
}

// The printer file's size; nothing when it is not a regular file (a device keeps no pages).
std::optional<long long> printer_file_size() {
    struct stat status {};
    if (::stat(printer_file_name, &status) != 0) return errno == ENOENT ? std::optional<long long>(0) : std::nullopt;
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return static_cast<long long>(status.st_size);
}

// The bytes of the printer file from one size to another; nothing when they are not all there.
std::optional<std::string> printed_pages(long long from, long long to) {
    const int descriptor = ::open(printer_file_name, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return from == to ? std::optional<std::string>("") : std::nullopt;
    std::string bytes(static_cast<std::size_t>(to - from), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(descriptor, bytes.data() + done, bytes.size() - done,
                                  static_cast<off_t>(from) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(descriptor);
    if (done != bytes.size()) return std::nullopt;
    return bytes;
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

std::optional<Failure> write_to(const std::optional<OutputTarget>& target, const std::optional<std::string>& typed,
                                const std::string& bytes, std::ostream& out) {
    if (!target) return std::nullopt;
    if (const std::optional<std::string> failed = write_output(*target, bytes, out))
        return Failure{exit_run_failed, *typed + " cannot be written: " + *failed};
    return std::nullopt;
}

std::optional<Failure> write_pdf(const JobRequest& r, const Outputs& outputs, const std::string& printed,
                                 std::ostream& out) {
#ifdef QX_HAVE_PDF
    // The pages and the PDF are made in a folder of the run's own, then written where asked.
    std::error_code error;
    std::string folder = (fs::temp_directory_path(error) / "qxjob-XXXXXX").string();
    if (error || !::mkdtemp(folder.data())) return Failure{exit_run_failed, "no temporary folder for the PDF"};
    struct FolderRemoval {
        std::string path;
        ~FolderRemoval() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removal{folder};
    const std::string pages = folder + "/pages.prn";
    const std::string pdf = folder + "/pages.pdf";
    if (!replace_file(pages, printed)) return Failure{exit_run_failed, pages + " cannot be written"};
    const ConversionResult result = convert_printer_file(pages, pdf, r.letter ? letter_paper : a4_paper);
    if (result.status != 0) return Failure{exit_run_failed, result.message};
    const std::optional<std::string> bytes = read_whole_file(pdf);
    if (!bytes) return Failure{exit_run_failed, pdf + " cannot be read"};
    return write_to(outputs.pdf, r.pdf, *bytes, out);
#else
    (void)r;
    (void)outputs;
    (void)printed;
    (void)out;
    return Failure{exit_run_failed, "this build has no PDF output"};
#endif
}

bool wants_events(const JobRequest& r) { return r.ics || r.csv || r.json; }

std::optional<Failure> write_event_files(const JobRequest& r, const Outputs& outputs, std::ostream& out) {
    const std::optional<JournalReport> journal = read_event_journal(event_journal_file_name);
    if (!journal)
        return Failure{exit_run_failed, std::string("the event journal ") + event_journal_file_name +
                                            " holds no report of the job"};
    const events::StreamResult stream = events::event_stream(*journal);
    if (!stream.stream) return Failure{exit_run_failed, "the event journal: " + stream.error};
    const events::Minutes now = static_cast<events::Minutes>(std::time(nullptr)) / 60;
    if (auto f = write_to(outputs.ics, r.ics, r.ics ? events::calendar_text(*stream.stream, now) : "", out)) return f;
    if (auto f = write_to(outputs.csv, r.csv, r.csv ? events::csv_text(*stream.stream) : "", out)) return f;
    if (auto f = write_to(outputs.json, r.json, r.json ? events::json_text(*stream.stream) : "", out)) return f;
    return std::nullopt;
}

// Every file asked for, from the job's printed pages and the event journal of the run that
// printed them.
std::optional<Failure> write_outputs(const JobRequest& r, const Outputs& outputs, const std::string& printed,
                                     std::ostream& out) {
    if (auto f = write_to(outputs.printer, r.printer_copy, printed, out)) return f;
    if (r.pdf)
        if (auto f = write_pdf(r, outputs, printed, out)) return f;
    if (wants_events(r))
        if (auto f = write_event_files(r, outputs, out)) return f;
    return std::nullopt;
}

// The run is over. The record goes last: a run stopped before it is a stopped run whose pages
// and journal a repeat of the command still finds in it.
void forget_run() {
    delete_file(event_journal_file_name);
    drop_run_record();
}

// A world job prints only the transit-transit pairs its format file selects; the job review
// warns when there are none, and so does QXJOB.
void warn_of_no_printable_pair(const JobRequest& r, std::ostream& errors) {
    const Outcome<JobRecord> job = read_first_job();
    if (!job || job->compare_with_chart != 0) return;
    if (selects_transit_transit_pair(job->format_file_name) != false) return;
    const std::string shown = is_path(r.format) ? *r.format : job->format_file_name;
    errors << "QXJOB: warning: " << no_printable_pair_warning(shown) << "\n";
}

// What a run of the same command, stopped after its job was printed, left: its pages, whole.
// Nothing when this command is new, or that run's pages are gone, or its journal when this
// command asks for event files.
std::optional<std::string> pages_of_the_same_command(const JobRequest& r, uint64_t key, std::ostream& errors) {
    const std::optional<RunRecord> earlier = read_run_record();
    if (!earlier || earlier->key != key) return std::nullopt;
    const std::string twice = "; it is printed again, so " + std::string(printer_file_name) + " holds it twice.\n";
    const std::string not_again = "QXJOB: a stopped run of this command had printed the job whole (" +
                                  std::string(printer_file_name) + " from byte " +
                                  std::to_string(earlier->printed_from) +
                                  "); it is not printed again, and the files asked for are made from those pages.\n";
    if (!earlier->printed) {
        // Stopped before the job was done: the job is printed again from its start, once.
        if (file_exists(job_control_file_name)) return std::nullopt;
        // Stopped after the job left the job control file, before its end was noted: its pages
        // end where the printer file ends when nothing printed since, which the journal shows,
        // for every job printed while the journal is there adds its record to it.
        const std::optional<JournalReport> journal = read_event_journal(event_journal_file_name);
        const std::optional<long long> size = printer_file_size();
        if (journal && journal->job_records == 1 && size && *size >= earlier->printed_from)
            if (std::optional<std::string> pages = printed_pages(earlier->printed_from, *size)) {
                errors << not_again;
                return pages;
            }
        errors << "QXJOB: a stopped run of this command had printed the job whole from byte "
               << earlier->printed_from << " of " << printer_file_name
               << ", but what was printed after it cannot be told apart" << twice;
        return std::nullopt;
    }
    const std::optional<std::string> pages = printed_pages(earlier->printed_from, earlier->printed_to);
    if (!pages || fnv1a_64(*pages) != earlier->pages_checksum) {
        errors << "QXJOB: a stopped run of this command had printed the job, but its pages are no longer in "
               << printer_file_name << twice;
        return std::nullopt;
    }
    // The journal as it was when the job was printed, for the event files.
    if (!replace_file(event_journal_file_name, earlier->journal) ||
        (wants_events(r) && !read_event_journal(event_journal_file_name))) {
        errors << "QXJOB: a stopped run of this command had printed the job, but its event journal "
               << "cannot be taken up again" << twice;
        return std::nullopt;
    }
    errors << not_again;
    return pages;
}

std::optional<Failure> run_job(JobRequest r, std::ostream& out, std::ostream& errors) {
    for (std::optional<std::string>* path : {&r.printer_copy, &r.pdf, &r.ics, &r.csv, &r.json})
        make_absolute(*path);
    if (is_path(r.natal)) make_absolute(r.natal);
    if (is_path(r.format)) make_absolute(r.format);

    DirectoryVisit visit;
    if (r.directory) {
        std::error_code error;
        visit.previous = fs::current_path(error);
        fs::current_path(*r.directory, error);
        if (error) return bad_input("the working directory " + *r.directory + " cannot be entered");
        visit.changed = true;
    }
    // Held until the run ends: no other program of the suite works in the directory meanwhile.
    const RunLock lock = lock_working_directory();
    if (!lock.held()) return Failure{exit_directory_busy, lock.refusal};
    // Everything that can refuse the command is looked at before anything is written.
    if (auto f = check_prepared(r)) return f;
    Outputs outputs;
    if (auto f = check_outputs(r, outputs)) return f;
    if (auto f = check_files_given_by_path(r)) return f;

    const uint64_t key = command_key(r);
    if (const std::optional<std::string> pages = pages_of_the_same_command(r, key, errors)) {
        if (auto f = write_outputs(r, outputs, *pages, out)) return f;
        forget_run();
        return std::nullopt;
    }

    // A new run: a record left by a stopped run of another command, or of this one that this run
    // does not take up, goes before anything else changes.
    if (!drop_run_record())
        return Failure{exit_run_failed, std::string("the run record ") + run_record_file + " cannot be deleted"};
    if (std::optional<Refusal> refusal = enter_job(r)) return Failure{refusal->status, refusal->message};
    if (r.mode && !write_ephemeris_mode("", *r.mode))
        return Failure{exit_run_failed, std::string(ephemeris_mode_file) + " cannot be written"};
    warn_of_no_printable_pair(r, errors);

    // The journal is kept for every run, so that a repeat of a stopped command can make any event
    // file from what was printed; the printer file is the same with it and without it.
    RunRecord record;
    record.key = key;
    record.printed_from = printer_file_size().value_or(0);
    if (!start_event_journal(event_journal_file_name) || !write_run_record(record))
        return Failure{exit_run_failed, std::string("the run record ") + run_record_file + " or the event journal " +
                                            event_journal_file_name + " cannot be written"};
    std::string shown;
    const int status = run_stages_quietly(shown);
    if (status != 0) {
        errors << shown;
        forget_run();
        return Failure{exit_run_failed, "the run stopped; the job stays in I!FCF"};
    }
    // A notice of phenomena left out is worth seeing even when the run went well.
    if (shown.find("Too many phenomena") != std::string::npos) errors << shown;

    std::string printed;
    if (const std::optional<long long> size = printer_file_size(); size && *size >= record.printed_from) {
        printed = printed_pages(record.printed_from, *size).value_or("");
        record.printed = true;
        record.printed_to = record.printed_from + static_cast<long long>(printed.size());
        record.pages_checksum = fnv1a_64(printed);
        record.journal = read_whole_file(event_journal_file_name).value_or("");
        // A record that cannot be written only costs a repeat of this command its shortcut.
        write_run_record(record);
    }
    if (auto f = write_outputs(r, outputs, printed, out)) return f;
    forget_run();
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
    if (std::optional<Failure> failure = run_job(parsed.request, out, errors)) {
        errors << "QXJOB: " << failure->message << "\n";
        return failure->status;
    }
    return exit_done;
}

}  // namespace command_line
