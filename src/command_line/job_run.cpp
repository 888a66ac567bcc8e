#include "command_line/job_run.h"

#include <algorithm>
#include <tuple>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "command_line/job_entry.h"
#include "command_line/output_files.h"
#include "command_line/picture_module.h"
#include "command_line/return_wheels.h"
#include "command_line/run_record.h"
#include "command_line/transit_ring.h"
#include "common/checksum.h"
#include "common/files.h"
#include "common/printer.h"
#include "common/record_text.h"
#include "common/run_lock.h"
#include "common/stage_runner.h"
#include "events/event_files.h"
#include "events/event_stream.h"
#include "formats/chart_file.h"
#include "formats/ephemeris_cache.h"
#include "formats/event_journal.h"
#include "formats/format_file.h"
#include "formats/job_control_file.h"
#include "formats/natal_data_file.h"
#include "formats/title_file.h"
#include "formats/working_directory_files.h"
#include "job_checks/pair_selections.h"
#include "stages/stage_table.h"
#ifdef QX_HAVE_PDF
#include "utilities/lpt2pdf/conversion.h"
#endif

namespace command_line {

namespace {

namespace fs = std::filesystem;

Refusal bad_input(std::string message) { return Refusal{exit_bad_input, std::move(message)}; }
Refusal run_failed(std::string message) { return Refusal{exit_run_failed, std::move(message)}; }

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
    std::optional<OutputTarget> printer, pdf, ics, spans_ics, csv, json, wheel_svg, wheel_png, timeline_svg,
        timeline_png, report_pdf;
};

std::optional<Refusal> check_outputs(const JobRequest& r, Outputs& outputs) {
    const struct {
        const char* option;
        const std::optional<std::string>& path;
        std::optional<OutputTarget>& target;
    } asked[] = {{"--printer", r.printer_copy, outputs.printer}, {"--pdf", r.pdf, outputs.pdf},
                 {"--ics", r.ics, outputs.ics}, {"--spans-ics", r.spans_ics, outputs.spans_ics},
                 {"--csv", r.csv, outputs.csv}, {"--json", r.json, outputs.json},
                 {"--wheel-svg", r.wheel_svg, outputs.wheel_svg}, {"--wheel-png", r.wheel_png, outputs.wheel_png},
                 {"--timeline-svg", r.timeline_svg, outputs.timeline_svg},
                 {"--timeline-png", r.timeline_png, outputs.timeline_png},
                 {"--report-pdf", r.report_pdf, outputs.report_pdf}};
    std::vector<std::pair<std::string, const char*>> files;  // a file replaced, and its option
    for (const auto& a : asked) {
        if (!a.path) continue;
        const Outcome<OutputTarget> target = check_output_path(*a.path);
        if (!target) return bad_input(std::string(a.option) + " " + *a.path + ": it " + target.message);
        a.target = *target;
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
std::optional<Refusal> check_files_given_by_path(const JobRequest& r) {
    if (is_path(r.natal))
        if (const Outcome<std::string> read = natal_data_at(*r.natal); !read) return bad_input(read.message);
    if (is_path(r.format))
        if (const Outcome<std::string> read = format_file_at(*r.format); !read) return bad_input(read.message);
    return std::nullopt;
}

std::optional<Refusal> check_prepared(const JobRequest& r) {
    const std::vector<std::string> missing = missing_prepared_files();
    if (missing.empty()) return std::nullopt;
    const std::string directory = r.directory ? *r.directory : std::string(".");
    return bad_input("the directory " + directory + " is not a prepared working directory: " +
                     missing_files_text(missing) + ". Prepare it with 'QXSETUP " + directory +
                     "' (in the source tree: ./qx setup DIR), then run QXJOB again. Nothing was written.");
}

// The printer file's size; nothing when it is not a regular file (a device keeps no pages).
std::optional<long long> printer_file_size() {
    struct stat status {};
    if (::stat(printer_file_name, &status) != 0) return errno == ENOENT ? std::optional<long long>(0) : std::nullopt;
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return static_cast<long long>(status.st_size);
}

// The pages of a job: the bytes of the printer file from one size to another, read piece by
// piece wherever they go, so that a report of any length is copied in the same memory.
struct PageRange {
    long long from = 0;
    long long to = 0;
};

// The checksum of the pages; nothing when they are not all there.
std::optional<uint64_t> pages_checksum(const PageRange& pages) {
    uint64_t hash = fnv1a_64({});
    if (pages.to == pages.from) return hash;
    if (!read_file_pieces(printer_file_name, pages.from, pages.to,
                          [&](std::string_view piece) { hash = fnv1a_64(piece, hash); }))
        return std::nullopt;
    return hash;
}

// The drawn wheel needs the job's chart, which the run may make and delete again; the timeline
// and the typeset report are made from the event stream. The wheels of the return charts take the
// job's aspect table as the natal wheel does, and their names from the returns printed.
bool wants_return_wheels(const JobRequest& r) { return r.return_wheels_svg || r.return_wheels_png; }
bool wants_wheel(const JobRequest& r) {
    return r.wheel_svg || r.wheel_png || (r.report_pdf && !r.world) || wants_return_wheels(r);
}
bool wants_picture(const JobRequest& r) { return wants_wheel(r) || r.timeline_svg || r.timeline_png || r.report_pdf; }
bool wants_events(const JobRequest& r) {
    return r.ics || r.csv || r.json || r.timeline_svg || r.timeline_png || r.report_pdf || wants_return_wheels(r);
}
// The timeline, the typeset report and the return charts' wheels are drawn from the whole event
// stream in memory; the event files are written as the journal is read, record by record.
bool wants_stream(const JobRequest& r) {
    return r.timeline_svg || r.timeline_png || r.report_pdf || wants_return_wheels(r);
}

// What the pictures draw besides the event stream, taken while the run is under way: the chart
// file as the job interpreter found or made it, and the aspect table it loaded; and the picture
// module's table, opened before anything is written.
struct PictureInputs {
    std::optional<WheelInputs> chart;
    TitleFile titles;
    AspectFile aspects;
    const PictureDrawers* draw = nullptr;
};

AspectFile loaded_aspects(const StageStateBlock& block) {
    AspectFile table;
    table.count = std::min<int>(block.aspect_count, most_aspect_entries);
    for (int j = 1; j <= table.count; ++j)
        table.entries[j] = {without_surrounding_blanks(block.aspect_names[j]), block.aspect_angles[j], block.aspect_orbs[j],
                            block.aspect_qualities[j]};
    return table;
}

// The stages from the job interpreter on, until they would return to job entry. Their console
// reads nothing, so a notice that waits for a key goes on at once; what they show is kept. When
// the wheel is drawn, the run pauses where the report stage would start, the chart file and the
// loaded aspect table are taken, and it goes on with the same block.
int run_stages_quietly(std::string& shown, PictureInputs* inputs, std::string& chart_error) {
    std::istringstream no_input;
    std::ostringstream output;
    Console console{&no_input, &output, -1, 1};
    StageStateBlock block{};
    RunLimits limits;
    limits.stop_before = StageName::qxfront;
    StageName first = StageName::qxprep;
    if (inputs) {
        RunLimits until_report;
        until_report.stop_before = StageName::qxreport;
        const int status = run_stages(first, block, console, suite_stage_table(), until_report);
        if (status != 0) {
            shown = output.str();
            return status;
        }
        inputs->aspects = loaded_aspects(block);
        if (is_yes(block.compare_with_chart)) {
            const Outcome<ChartRecord> chart = read_chart_file(block.chart_file_name);
            if (chart) {
                inputs->chart = WheelInputs{*chart, inputs->titles, loaded_aspects(block), std::nullopt};
            } else {
                chart_error = chart.message;
            }
        }
        first = StageName::qxreport;
    }
    const int status = run_stages(first, block, console, suite_stage_table(), limits);
    shown = output.str();
    return status;
}

// A reminder at most four weeks ahead.
constexpr int longest_alarm = 40320;
std::optional<int> alarm_minutes(const std::string& typed) {
    if (typed.empty() || typed.size() > 5 || typed.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int minutes = std::stoi(typed);
    return minutes <= longest_alarm ? std::optional<int>(minutes) : std::nullopt;
}

std::optional<Refusal> write_to(const std::optional<OutputTarget>& target, const std::optional<std::string>& typed,
                                const std::string& bytes, std::ostream& out) {
    if (!target) return std::nullopt;
    if (const Outcome<Done> written = write_output(*target, bytes, out); !written)
        return run_failed(*typed + " cannot be written: " + written.message);
    return std::nullopt;
}

// The bytes of a file from offset `from` to `to` (to its end when negative) written to the target.
std::optional<Refusal> copy_to(const std::optional<OutputTarget>& target, const std::optional<std::string>& typed,
                               const std::string& file, long long from, long long to, std::ostream& out) {
    if (!target) return std::nullopt;
    OutputWriter writer;
    Outcome<Done> written = start_output(writer, *target, out);
    if (written && from != to &&
        !read_file_pieces(file, from, to, [&](std::string_view piece) { write_output_piece(writer, piece); }))
        written = failure(file + " cannot be read");
    if (written) written = finish_output(writer);
    if (!written) return run_failed(*typed + " cannot be written: " + written.message);
    return std::nullopt;
}

std::optional<Refusal> write_pdf(const JobRequest& r, const Outputs& outputs, const PageRange& printed,
                                 std::ostream& out) {
#ifdef QX_HAVE_PDF
    // The pages and the PDF are made in a folder of the run's own, then written where asked.
    std::error_code error;
    std::string folder = (fs::temp_directory_path(error) / "qxjob-XXXXXX").string();
    if (error || !::mkdtemp(folder.data())) return run_failed("no temporary folder for the PDF");
    struct FolderRemoval {
        std::string path;
        ~FolderRemoval() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removal{folder};
    const std::string pages = folder + "/pages.prn";
    const std::string pdf = folder + "/pages.pdf";
    FileReplacement copy;
    start_replacement(copy, pages);
    const bool read = printed.from == printed.to ||
                      read_file_pieces(printer_file_name, printed.from, printed.to,
                                       [&](std::string_view piece) { write_replacement(copy, piece); });
    if (!read) return run_failed(std::string(printer_file_name) + " cannot be read");
    if (!finish_replacement(copy)) return run_failed(pages + " cannot be written");
    const Outcome<Conversion> converted = convert_printer_file(pages, pdf, r.letter ? letter_paper : a4_paper);
    if (!converted) return run_failed(converted.message);
    return copy_to(outputs.pdf, r.pdf, pdf, 0, -1, out);
#else
    (void)r;
    (void)outputs;
    (void)printed;
    (void)out;
    return run_failed("this build has no PDF output");
#endif
}

std::optional<Refusal> write_picture(const std::optional<OutputTarget>& target, const std::optional<std::string>& typed,
                                     const DrawnPicture& picture, std::ostream& out) {
    if (!target) return std::nullopt;
    if (!picture) return run_failed(*typed + ": " + picture.message);
    return write_to(target, typed, *picture, out);
}

std::optional<Refusal> write_pictures(const JobRequest& r, const Outputs& outputs, const PictureInputs& inputs,
                                      const std::optional<events::EventStream>& stream, std::ostream& out) {
    if (!inputs.draw) return std::nullopt;
    const PictureDrawers& draw = *inputs.draw;
    if (inputs.chart) {
        if (r.wheel_svg)
            if (auto f = write_picture(outputs.wheel_svg, r.wheel_svg, draw.wheel(*inputs.chart, PictureFormat::svg),
                                       out))
                return f;
        if (r.wheel_png)
            if (auto f = write_picture(outputs.wheel_png, r.wheel_png, draw.wheel(*inputs.chart, PictureFormat::png),
                                       out))
                return f;
    }
    if (!stream) return std::nullopt;
    for (const auto& [option, folder, format] :
         {std::tuple{"--return-wheels-svg", &r.return_wheels_svg, PictureFormat::svg},
          {"--return-wheels-png", &r.return_wheels_png, PictureFormat::png}})
        if (*folder)
            if (const std::optional<std::string> failed =
                    write_return_wheels(option, **folder, format, return_chart_names(*stream), inputs.titles,
                                        inputs.aspects, draw, out))
                return Refusal{exit_run_failed, *failed};
    if (r.timeline_svg)
        if (auto f = write_picture(outputs.timeline_svg, r.timeline_svg,
                                   draw.timeline(*stream, r.timeline_moon, PictureFormat::svg), out))
            return f;
    if (r.timeline_png)
        if (auto f = write_picture(outputs.timeline_png, r.timeline_png,
                                   draw.timeline(*stream, r.timeline_moon, PictureFormat::png), out))
            return f;
    if (r.report_pdf)
        if (auto f = write_picture(outputs.report_pdf, r.report_pdf,
                                   draw.typeset_report(*stream, inputs.chart ? &*inputs.chart : nullptr,
                                                       r.timeline_moon),
                                   out))
            return f;
    return std::nullopt;
}

std::string journal_unreadable() {
    return std::string("the event journal ") + event_journal_file_name + " holds no report of the job";
}

// The calendar, CSV and JSON files, each written as the journal is read and finished, in that
// order, once all are complete.
std::optional<Refusal> write_event_files(const JobRequest& r, const Outputs& outputs, std::ostream& out) {
    struct File {
        const std::optional<OutputTarget>& target;
        const std::optional<std::string>& typed;
        std::optional<events::EventSink>& sink;
        OutputWriter writer;
    };
    events::EventFileSinks sinks;
    File files[] = {{outputs.ics, r.ics, sinks.calendar, {}},
                    {outputs.spans_ics, r.spans_ics, sinks.spans_calendar, {}},
                    {outputs.csv, r.csv, sinks.csv, {}},
                    {outputs.json, r.json, sinks.json, {}}};
    for (File& file : files) {
        if (!file.target) continue;
        if (const Outcome<Done> started = start_output(file.writer, *file.target, out); !started)
            return run_failed(*file.typed + " cannot be written: " + started.message);
        file.sink = events::EventSink{nullptr, [&writer = file.writer](std::string_view piece) {
                                          write_output_piece(writer, piece);
                                      }};
    }
    const events::Minutes now = static_cast<events::Minutes>(std::time(nullptr)) / 60;
    sinks.calendar_content.spans = !r.no_spans && !r.spans_ics;
    if (r.alarm) sinks.calendar_content.alarm_minutes = std::stoi(*r.alarm);  // checked before the run
    if (const Outcome<Done> written = events::write_event_files(event_journal_file_name, sinks, now); !written)
        return run_failed(written.message);
    for (File& file : files) {
        if (!file.target) continue;
        if (const Outcome<Done> finished = finish_output(file.writer); !finished)
            return run_failed(*file.typed + " cannot be written: " + finished.message);
    }
    return std::nullopt;
}

// The pictures, then the event files. Only the pictures drawn from the event stream hold it
// whole in memory.
std::optional<Refusal> write_pictures_and_events(const JobRequest& r, const Outputs& outputs,
                                                 const PictureInputs& inputs, std::ostream& out) {
    if (wants_stream(r)) {
        const std::optional<JournalReport> journal = read_event_journal(event_journal_file_name);
        if (!journal) return run_failed(journal_unreadable());
        const Outcome<events::EventStream> stream = events::event_stream(*journal);
        if (!stream) return run_failed("the event journal: " + stream.message);
        if (auto f = write_pictures(r, outputs, inputs, stream.value, out)) return f;
    } else {
        // A journal that cannot be read stops the command before any picture is written.
        JournalReader reader;
        if (wants_events(r) && !open_journal_report(reader, event_journal_file_name))
            return run_failed(journal_unreadable());
        if (auto f = write_pictures(r, outputs, inputs, std::nullopt, out)) return f;
    }
    if (r.ics || r.spans_ics || r.csv || r.json) return write_event_files(r, outputs, out);
    return std::nullopt;
}

// Every file asked for, from the job's printed pages and the event journal of the run that
// printed them.
std::optional<Refusal> write_outputs(const JobRequest& r, const Outputs& outputs, const PictureInputs& inputs,
                                     const PageRange& printed, std::ostream& out) {
    if (auto f = copy_to(outputs.printer, r.printer_copy, printer_file_name, printed.from, printed.to, out)) return f;
    if (r.pdf)
        if (auto f = write_pdf(r, outputs, printed, out)) return f;
    return write_pictures_and_events(r, outputs, inputs, out);
}

// What a run printed and wrote, for --summary: the pages and where they stand, then each file.
void tell_written(const JobRequest& r, const PageRange& printed, std::ostream& errors) {
    if (!r.summary) return;
    long long pages = 0;
    read_file_pieces(printer_file_name, printed.from, printed.to,
                     [&](std::string_view piece) { pages += std::count(piece.begin(), piece.end(), '\f'); });
    std::error_code error;
    errors << "QXJOB: " << pages << (pages == 1 ? " page" : " pages") << " of the job at the end of "
           << (fs::current_path(error) / printer_file_name).string() << "\n";
    const struct {
        const char* what;
        const std::optional<std::string>& path;
    } files[] = {{"printed pages", r.printer_copy}, {"PDF", r.pdf}, {"calendar", r.ics}, {"calendar of the spans", r.spans_ics},
                 {"CSV", r.csv}, {"JSON", r.json}, {"wheel", r.wheel_svg}, {"wheel", r.wheel_png},
                 {"timeline", r.timeline_svg}, {"timeline", r.timeline_png}, {"typeset report", r.report_pdf}};
    for (const auto& f : files)
        if (f.path && *f.path != "-") errors << "QXJOB: wrote the " << f.what << " " << *f.path << "\n";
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

// What a run of the same command, stopped after its job was printed, left: where its pages stand,
// all there. Nothing when this command is new, or that run's pages are gone, or its journal when
// this command asks for event files.
std::optional<PageRange> pages_of_the_same_command(const JobRequest& r, uint64_t key, std::ostream& errors) {
    const std::optional<RunRecord> earlier = read_run_record();
    if (!earlier || earlier->key != key) return std::nullopt;
    const std::string twice = "; it is printed again, so " + std::string(printer_file_name) + " holds it twice.\n";
    const std::string not_again = "QXJOB: a stopped run of this command had printed the job whole (" +
                                  std::string(printer_file_name) + " from byte " +
                                  std::to_string(earlier->printed_from) +
                                  "); it is not printed again, and the files asked for are made from those pages.\n";
    if (!earlier->printed) {
        // Stopped before the job was done: the job is printed again from its start, once.
        if (exists_removing_empty(job_control_file_name)) return std::nullopt;
        // Stopped after the job left the job control file, before its end was noted: its pages
        // end where the printer file ends when nothing printed since, which the journal shows,
        // for every job printed while the journal is there adds its record to it.
        JournalReader journal;
        const bool job_in_journal = open_journal_report(journal, event_journal_file_name).has_value();
        const std::optional<long long> size = printer_file_size();
        if (job_in_journal && journal.job_records == 1 && size && *size >= earlier->printed_from) {
            const PageRange pages{earlier->printed_from, *size};
            if (pages_checksum(pages)) {
                errors << not_again;
                return pages;
            }
        }
        errors << "QXJOB: a stopped run of this command had printed the job whole from byte "
               << earlier->printed_from << " of " << printer_file_name
               << ", but what was printed after it cannot be told apart" << twice;
        return std::nullopt;
    }
    const PageRange pages{earlier->printed_from, earlier->printed_to};
    if (pages_checksum(pages) != earlier->pages_checksum) {
        errors << "QXJOB: a stopped run of this command had printed the job, but its pages are no longer in "
               << printer_file_name << twice;
        return std::nullopt;
    }
    // The journal as it was when the job was printed, for the event files.
    JournalReader journal;
    if (!restore_journal_of_record(*earlier) ||
        (wants_events(r) && !open_journal_report(journal, event_journal_file_name))) {
        errors << "QXJOB: a stopped run of this command had printed the job, but its event journal "
               << "cannot be taken up again" << twice;
        return std::nullopt;
    }
    errors << not_again;
    return pages;
}

// Paths of the caller made absolute and the cache folder checked, before the run changes into
// the working directory.
std::optional<Refusal> take_paths(JobRequest& r) {
    if (r.alarm && !alarm_minutes(*r.alarm))
        return bad_input("--alarm " + *r.alarm + ": the minutes before each exact event, a whole number from 0 to " +
                         std::to_string(longest_alarm));
    for (std::optional<std::string>* path : {&r.printer_copy, &r.pdf, &r.ics, &r.spans_ics, &r.csv, &r.json,
                                             &r.wheel_svg, &r.wheel_png, &r.timeline_svg, &r.timeline_png,
                                             &r.report_pdf, &r.return_wheels_svg, &r.return_wheels_png})
        make_absolute(*path);
    if (is_path(r.natal)) make_absolute(r.natal);
    if (is_path(r.format)) make_absolute(r.format);
    if (r.cache) {
        r.cache = cache_folder_of(*r.cache);
        if (const Outcome<Done> sound = check_cache_folder(*r.cache); !sound)
            return bad_input("--cache " + *r.cache + ": " + sound.message);
    }
    return std::nullopt;
}

// Everything that can refuse the command, looked at before anything is written: the directory,
// the outputs, the files given by path, the title file and the instant of a bi-wheel.
std::optional<Refusal> check_before_writing(const JobRequest& r, Outputs& outputs, PictureInputs& inputs,
                                            std::optional<UtcMinute>& bi_wheel) {
    if (auto f = check_prepared(r)) return f;
    if (auto f = check_outputs(r, outputs)) return f;
    for (const auto& [option, folder] : {std::pair{"--return-wheels-svg", &r.return_wheels_svg},
                                         {"--return-wheels-png", &r.return_wheels_png}})
        if (*folder)
            if (const std::optional<std::string> refusal = return_wheel_folder_refusal(**folder))
                return bad_input(std::string(option) + " " + **folder + ": it " + *refusal);
    if (auto f = check_files_given_by_path(r)) return f;
    if (wants_picture(r)) {
        const Outcome<const PictureDrawers*> drawers = picture_drawers();
        if (!drawers) return run_failed(drawers.message + ". Nothing was written.");
        inputs.draw = *drawers;
    }
    if (wants_wheel(r)) {
        const Outcome<TitleFile> titles = read_title_file();
        if (!titles) return bad_input(titles.message);
        inputs.titles = *titles;
    }
    if (r.bi_wheel) {
        bi_wheel = parse_utc_minute(*r.bi_wheel);
        if (!bi_wheel)
            return bad_input("--bi-wheel " + *r.bi_wheel +
                             ": an instant in UTC from 1801 to 2100 is written YYYY-MM-DDTHH:MM");
    }
    return std::nullopt;
}

// A new run: a record left by a stopped run of another command, or of this one that this run
// does not take up, goes before anything else changes; then the job and the directory's
// settings are written.
std::optional<Refusal> enter_new_run(const JobRequest& r, std::ostream& errors) {
    if (!drop_run_record())
        return run_failed(std::string("the run record ") + run_record_file + " cannot be deleted");
    if (std::optional<Refusal> refusal = enter_job(r)) return refusal;
    if (r.mode && !write_ephemeris_mode("", *r.mode))
        return run_failed(std::string(ephemeris_mode_file) + " cannot be written");
    if (r.cache)
        if (const Outcome<std::string> used = use_ephemeris_cache("", *r.cache); !used)
            return run_failed(used.message);
    if (r.no_cache && !remove_ephemeris_cache(""))
        return run_failed(std::string(ephemeris_cache_file) + " cannot be removed");
    warn_of_no_printable_pair(r, errors);
    return std::nullopt;
}

// The stages run on the job entered; where its pages stand in the printer file goes to printed.
// The journal is kept for every run, so that a repeat of a stopped command can make any event
// file from what was printed; the printer file is the same with it and without it.
std::optional<Refusal> print_job(const JobRequest& r, uint64_t key, PictureInputs& inputs, PageRange& printed,
                                 std::ostream& errors) {
    RunRecord record;
    record.key = key;
    record.printed_from = printer_file_size().value_or(0);
    if (!start_event_journal(event_journal_file_name) || !write_run_record(record))
        return run_failed(std::string("the run record ") + run_record_file + " or the event journal " +
                          event_journal_file_name + " cannot be written");
    std::string shown;
    std::string chart_error;
    const int status = run_stages_quietly(shown, wants_wheel(r) ? &inputs : nullptr, chart_error);
    if (status != 0) {
        errors << shown;
        forget_run();
        return run_failed(std::string("the run stopped; the job stays in ") + job_control_file_name);
    }
    // A notice of phenomena left out is worth seeing even when the run went well.
    if (shown.find("Too many phenomena") != std::string::npos) errors << shown;

    // The pages of this job: the printer file from its size before the run on (none when it has
    // shrunk since, or cannot be read).
    printed = PageRange{record.printed_from, record.printed_from};
    if (const std::optional<long long> size = printer_file_size(); size && *size >= record.printed_from) {
        printed.to = *size;
        std::optional<uint64_t> checksum = pages_checksum(printed);
        if (!checksum) {
            printed.to = printed.from;
            checksum = pages_checksum(printed);
        }
        record.printed = true;
        record.printed_to = printed.to;
        record.pages_checksum = *checksum;
        // A record that cannot be written only costs a repeat of this command its shortcut.
        write_run_record(record);
    }
    if (!chart_error.empty()) {
        forget_run();
        return run_failed("the wheel cannot be drawn: " + chart_error);
    }
    return std::nullopt;
}

// The transiting bodies of the bi-wheel's instant, on the outer ring of the drawn chart.
std::optional<Refusal> add_transit_ring(const JobRequest& r, const UtcMinute& instant, WheelInputs& chart) {
    const Outcome<TransitRing> ring = transit_ring(instant, (chart.chart.flags & 16) != 0);
    if (!ring) {
        forget_run();
        return run_failed("--bi-wheel " + *r.bi_wheel + ": " + ring.message);
    }
    chart.transits = *ring;
    return std::nullopt;
}

std::optional<Refusal> run_job(JobRequest r, std::ostream& out, std::ostream& errors) {
    if (auto f = take_paths(r)) return f;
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
    if (!lock.held()) return Refusal{exit_directory_busy, lock.refusal};
    Outputs outputs;
    PictureInputs inputs;
    std::optional<UtcMinute> bi_wheel;
    if (auto f = check_before_writing(r, outputs, inputs, bi_wheel)) return f;

    // A drawn wheel needs the chart as the run makes it, so a command that asks for one is run
    // again in full rather than taken up from a stopped run's pages.
    const uint64_t key = command_key(r);
    if (!wants_wheel(r))
        if (const std::optional<PageRange> pages = pages_of_the_same_command(r, key, errors)) {
            if (auto f = write_outputs(r, outputs, inputs, *pages, out)) return f;
            forget_run();
            tell_written(r, *pages, errors);
            return std::nullopt;
        }

    if (auto f = enter_new_run(r, errors)) return f;
    PageRange printed;
    if (auto f = print_job(r, key, inputs, printed, errors)) return f;
    if (inputs.chart && bi_wheel)
        if (auto f = add_transit_ring(r, *bi_wheel, *inputs.chart)) return f;
    if (auto f = write_outputs(r, outputs, inputs, printed, out)) return f;
    forget_run();
    tell_written(r, printed, errors);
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
    if (std::optional<Refusal> refusal = run_job(parsed.request, out, errors)) {
        errors << "QXJOB: " << refusal->message << "\n";
        return refusal->status;
    }
    return exit_done;
}

}  // namespace command_line
