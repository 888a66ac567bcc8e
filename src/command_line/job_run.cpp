#include "command_line/job_run.h"

#include <algorithm>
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
#include "common/record_text.h"
#include "common/run_lock.h"
#include "common/stage_runner.h"
#include "stages/stage_table.h"
#include "command_line/transit_ring.h"
#include "events/event_files.h"
#include "events/event_stream.h"
#include "formats/chart_file.h"
#include "formats/title_file.h"
#include "pictures/timeline.h"
#include "pictures/typeset_report.h"
#include "pictures/wheel_drawing.h"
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

// The drawn wheel needs the job's chart, which the run may make and delete again; the timeline
// and the typeset report are made from the event stream.
bool wants_wheel(const JobRequest& r) { return r.wheel_svg || r.wheel_png || (r.report_pdf && !r.world); }
bool wants_events(const JobRequest& r) {
    return r.ics || r.csv || r.json || r.timeline_svg || r.timeline_png || r.report_pdf;
}

// What the pictures draw besides the event stream, taken while the run is under way: the chart
// file as the job interpreter found or made it, and the aspect table it loaded.
struct PictureInputs {
    std::optional<pictures::WheelChart> chart;
    TitleFile titles;
};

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
        if (is_yes(block.compare_with_chart)) {
            const Outcome<ChartRecord> chart = read_chart_file(block.chart_file_name);
            if (chart) {
                inputs->chart = pictures::WheelChart{*chart, inputs->titles, loaded_aspects(block), std::nullopt};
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

std::optional<Failure> write_picture(const std::optional<std::string>& path, const pictures::Picture& picture) {
    if (!path) return std::nullopt;
    if (!picture.error.empty()) return Failure{exit_run_failed, *path + ": " + picture.error};
    return write_output(*path, picture.bytes);
}

std::optional<Failure> write_pictures(const JobRequest& r, const PictureInputs& inputs,
                                      const std::optional<events::EventStream>& stream) {
    using pictures::PictureFormat;
    if (inputs.chart) {
        if (r.wheel_svg)
            if (auto f = write_picture(r.wheel_svg, pictures::wheel_picture(*inputs.chart, PictureFormat::svg))) return f;
        if (r.wheel_png)
            if (auto f = write_picture(r.wheel_png, pictures::wheel_picture(*inputs.chart, PictureFormat::png))) return f;
    }
    if (!stream) return std::nullopt;
    if (r.timeline_svg || r.timeline_png) {
        const pictures::Timeline timeline = pictures::timeline_of(*stream, r.timeline_moon);
        if (r.timeline_svg)
            if (auto f = write_picture(r.timeline_svg, pictures::timeline_picture(timeline, PictureFormat::svg))) return f;
        if (r.timeline_png)
            if (auto f = write_picture(r.timeline_png, pictures::timeline_picture(timeline, PictureFormat::png))) return f;
    }
    if (r.report_pdf)
        if (auto f = write_picture(r.report_pdf, pictures::typeset_report(*stream, inputs.chart, r.timeline_moon)))
            return f;
    return std::nullopt;
}

std::optional<Failure> write_event_files(const JobRequest& r, const PictureInputs& inputs) {
    const std::optional<JournalReport> journal = read_event_journal(event_journal_file_name);
    if (!journal)
        return Failure{exit_run_failed, std::string("the event journal ") + event_journal_file_name +
                                            " holds no report of the job"};
    const events::StreamResult stream = events::event_stream(*journal);
    if (!stream.stream) return Failure{exit_run_failed, "the event journal: " + stream.error};
    if (auto f = write_pictures(r, inputs, stream.stream)) return f;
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
    for (std::optional<std::string>* path : {&r.printer_copy, &r.pdf, &r.ics, &r.csv, &r.json, &r.wheel_svg,
                                             &r.wheel_png, &r.timeline_svg, &r.timeline_png, &r.report_pdf})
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
    // The title file and the instant of a bi-wheel are checked before anything is written.
    PictureInputs inputs;
    if (wants_wheel(r)) {
        const Outcome<TitleFile> titles = read_title_file();
        if (!titles) return Failure{exit_bad_input, titles.message};
        inputs.titles = *titles;
    }
    std::optional<UtcMinute> bi_wheel;
    if (r.bi_wheel) {
        bi_wheel = parse_utc_minute(*r.bi_wheel);
        if (!bi_wheel)
            return Failure{exit_bad_input, "--bi-wheel " + *r.bi_wheel +
                                               ": an instant in UTC from 1801 to 2100 is written YYYY-MM-DDTHH:MM"};
    }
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
    std::string chart_error;
    const int status = run_stages_quietly(shown, wants_wheel(r) ? &inputs : nullptr, chart_error);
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
    if (!chart_error.empty()) {
        if (wants_events(r)) delete_file(event_journal_file_name);
        return Failure{exit_run_failed, "the wheel cannot be drawn: " + chart_error};
    }
    if (inputs.chart && bi_wheel) {
        const RingResult ring = transit_ring(*bi_wheel, (inputs.chart->chart.flags & 16) != 0);
        if (!ring.ring) {
            if (wants_events(r)) delete_file(event_journal_file_name);
            return Failure{exit_run_failed, "--bi-wheel " + *r.bi_wheel + ": " + ring.error};
        }
        inputs.chart->transits = ring.ring;
    }
    if (wants_events(r)) {
        std::optional<Failure> f = write_event_files(r, inputs);
        delete_file(event_journal_file_name);
        if (f) return f;
    } else if (auto f = write_pictures(r, inputs, std::nullopt)) {
        return f;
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
