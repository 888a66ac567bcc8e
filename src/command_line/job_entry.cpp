#include "command_line/job_entry.h"

#include <functional>

#include "common/console.h"
#include "common/files.h"
#include "common/record_text.h"
#include "formats/file_names.h"
#include "formats/job_control_file.h"
#include "formats/print_mark.h"
#include "formats/sky_event_options.h"
#include "stages/front/answers.h"
#include "stages/front/file_dialog.h"
#include "stages/front/format_file.h"
#include "stages/front/job.h"
#include "stages/front/natal_dialog.h"
#include "stages/front/pair_selections.h"
#include "stages/front/transit_options.h"

namespace command_line {

namespace {

// What the dialog showed when the answers ran out: the message printed after the last answer,
// on the line of the question it asks again, or else the question it went on to.
std::string dialog_message(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = output.find('\n', start);
        lines.push_back(output.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const std::string question = lines.back();
    if (lines.size() >= 2 && !question.empty()) {
        const std::string& before = lines[lines.size() - 2];
        // Prompts and what follows an answer share a line, for the typed answer is not shown.
        if (const std::size_t at = before.rfind(question); at != std::string::npos) {
            const std::string message = without_surrounding_blanks(before.substr(at + question.size()));
            if (!message.empty()) return message;
        }
    }
    if (lines.size() >= 2 && question.empty()) return without_surrounding_blanks(lines[lines.size() - 2]);
    return "not accepted; job entry asks \"" + without_surrounding_blanks(question) + "\" next";
}

bool holds_line_end(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

Refusal bad(std::string message) { return Refusal{exit_bad_input, std::move(message)}; }

std::optional<Refusal> natal_items(const BirthOptions& b, NatalEntry& entry) {
    struct Item {
        int number;
        std::string typed;
        std::vector<std::string> answers;
        std::string follow_up;
    };
    std::vector<std::string> time_answers{b.time, b.am_pm, b.zone};
    if (b.zone_hours) time_answers.push_back(*b.zone_hours);
    std::vector<std::string> delta_t_answers;
    if (b.delta_t) delta_t_answers.push_back(*b.delta_t);
    // In the dialog's order: item 5 takes its date and zone from items 2 and 3.
    const std::vector<Item> items = {
        {1, "--name " + b.name, {b.name}, {}},
        {2, "--birth-date " + b.date, {b.date}, {}},
        {3, "--birth-time " + b.time + " --am-pm " + b.am_pm + " --birth-zone " + b.zone, time_answers,
         "--birth-zone-hours"},
        {5, "delta T of the birth", delta_t_answers, "--birth-delta-t"},
        {6, "--house-system " + b.house_system, {b.house_system}, {}},
        {7, "--place " + b.place, {b.place}, {}},
        {8, "--latitude " + b.latitude, {b.latitude}, {}},
        {9, "--longitude " + b.longitude, {b.longitude}, {}},
        {10, "--zodiac " + b.zodiac, {b.zodiac}, {}},
    };
    for (const Item& item : items) {
        if (auto refusal = answer_question(item.typed, item.answers,
                                           [&](Console& c) { ask_natal_item(c, entry, item.number); },
                                           item.follow_up))
            return refusal;
    }
    return std::nullopt;
}

std::optional<Refusal> period_and_zone(const JobRequest& r, JobRecord& job) {
    if (auto refusal = answer_question("--from " + r.from, {r.from},
                                       [&](Console& c) { job.starting_date = ask_period_date(c, "Starting"); }))
        return refusal;
    if (auto refusal = answer_question("--to " + r.to, {r.to},
                                       [&](Console& c) { job.ending_date = ask_period_date(c, "Ending"); }))
        return refusal;
    std::vector<std::string> zone_answers{r.zone};
    if (r.zone_hours) zone_answers.push_back(*r.zone_hours);
    if (auto refusal = answer_question("--zone " + r.zone, zone_answers,
                                       [&](Console& c) { ask_time_zone(c, job); }, "--zone-hours"))
        return refusal;
    std::vector<std::string> delta_t_answers;
    if (r.delta_t) delta_t_answers.push_back(*r.delta_t);
    return answer_question("delta T of the period", delta_t_answers,
                           [&](Console& c) { ask_period_delta_t(c, job); }, "--delta-t");
}

// A file typed for --natal or --format: a path to copy in, or a name of the working directory.
bool is_path(const std::string& typed) { return typed.find('/') != std::string::npos; }

std::optional<Refusal> copy_in(const std::string& path, const std::string& name, std::size_t exact_size) {
    const std::optional<std::string> bytes = read_whole_file(path);
    if (!bytes || bytes->empty()) return bad(path + " cannot be read");
    if (exact_size != 0 && bytes->size() != exact_size)
        return bad(path + " is not a natal data file (" + std::to_string(exact_size) + " bytes)");
    if (!replace_file(name, *bytes)) return Refusal{exit_run_failed, name + " cannot be written"};
    return std::nullopt;
}

// The input file: a named one found as the dialog finds it, a natal data file copied in, or the
// birth data written.
std::optional<Refusal> input_file(const JobRequest& r, const NatalEntry& entry, FrontSession& session) {
    JobRecord& job = session.job;
    if (r.world) {
        job.input_file_name = "none";
        return std::nullopt;
    }
    if (r.natal && !is_path(*r.natal)) {
        const std::string name = plain_name(*r.natal, {".NAT", ".CHT"});
        if (name.empty()) return bad("--natal " + *r.natal + ": " + std::string(unsafe_file_name));
        job.input_file_name = existing_file(FileKind::input, name);
        if (job.input_file_name.empty()) return bad("input file " + name + " does not exist");
        return std::nullopt;
    }
    if (r.natal) {
        job.input_file_name = next_temporary_name(session, FileKind::input);
        return copy_in(*r.natal, job.input_file_name, natal_record_length);
    }
    std::string stale_chart;
    if (r.birth->save_as) {
        const std::string name = plain_name(*r.birth->save_as, {".NAT"});
        if (name.empty()) return bad("--save " + *r.birth->save_as + ": " + std::string(unsafe_file_name));
        job.input_file_name = name + ".NAT";
        // Birth data saved anew make their old chart stale, as in the dialog.
        if (file_exists(name + ".CHT")) stale_chart = name + ".CHT";
    } else {
        job.input_file_name = next_temporary_name(session, FileKind::input);
    }
    if (!write_natal_data(job.input_file_name, entry.data))
        return Refusal{exit_run_failed, "the natal data file " + job.input_file_name + " cannot be written"};
    if (!stale_chart.empty() && !delete_file(stale_chart) && file_exists(stale_chart))
        return Refusal{exit_run_failed, "the old chart file " + stale_chart + " cannot be deleted"};
    return std::nullopt;
}

// The format file: a named one, one copied in, or a temporary one with the selections the
// dialog's defaults (or its "ALL" answer) give. A job that asks for sky events has a temporary
// one in every case: the named or copied file's pair selections with the sky event lines.
std::optional<Refusal> format_file(const JobRequest& r, FrontSession& session) {
    JobRecord& job = session.job;
    const SkyEventChoice sky{r.sky_events, r.void_with_outer_planets};
    std::optional<std::string> source;  // the file whose selections a sky event job copies
    if (r.format && !is_path(*r.format)) {
        const std::string name = plain_name(*r.format, {".FMT"});
        if (name.empty()) return bad("--format " + *r.format + ": " + std::string(unsafe_file_name));
        job.format_file_name = existing_file(FileKind::format, name);
        if (job.format_file_name.empty()) return bad("format file " + name + " does not exist");
        if (!sky.sky_events) return std::nullopt;
        source = job.format_file_name;
    }
    job.format_file_name = next_temporary_name(session, FileKind::format);
    if (r.format && !source) {
        if (auto refusal = copy_in(*r.format, job.format_file_name, 0)) return refusal;
        if (!sky.sky_events) return std::nullopt;
        source = job.format_file_name;
    }
    if (source) {
        const std::optional<std::vector<std::string>> lines = read_text_lines(*source);
        if (!lines || lines->empty()) return bad("format file " + *source + " cannot be read");
        if (!replace_file(job.format_file_name, crlf_text(with_sky_event_lines(*lines, sky))))
            return Refusal{exit_run_failed, "the format file " + job.format_file_name + " cannot be written"};
        return std::nullopt;
    }
    // A table whose selection dialog the job does not run keeps its values, all 0 in a new run.
    if (is_yes(job.compare_with_chart)) {
        set_default_transit_natal(session.transit_natal);
        if (r.all_pairs)
            for (int i = 1; i <= 11; ++i)
                for (int j = 1; j <= 13; ++j) session.transit_natal[i][j] = yes;
    }
    if (is_yes(job.transit_transit_delineation)) {
        set_default_transit_transit(session.transit_transit);
        if (r.all_pairs)
            for (int i = 2; i <= 11; ++i)
                for (int k = 1; k < i; ++k) session.transit_transit[i][k] = yes;
    }
    if (!write_format_file(job.format_file_name, session.transit_natal, session.transit_transit, sky))
        return Refusal{exit_run_failed, "the format file " + job.format_file_name + " cannot be written"};
    return std::nullopt;
}

}  // namespace

std::optional<Refusal> answer_question(const std::string& typed, const std::vector<std::string>& answers,
                                       const std::function<void(Console&)>& ask,
                                       const std::string& follow_up_option) {
    std::string script;
    for (const std::string& answer : answers) {
        if (holds_line_end(answer)) return bad(typed + ": a value cannot hold a line end");
        script += answer + "\n";
    }
    ScriptedConsole scripted(script);
    try {
        ask(scripted.console);
    } catch (const EndOfInput&) {
        std::string message = typed + ": " + dialog_message(scripted.output());
        if (!follow_up_option.empty()) message += " (" + follow_up_option + " answers it)";
        return bad(message);
    }
    if (scripted.in.peek() != std::char_traits<char>::eof())
        return bad(follow_up_option + " is not taken here: job entry does not ask for it (" + typed + ")");
    return std::nullopt;
}

std::string plain_name(const std::string& typed, const std::vector<std::string>& extensions) {
    std::string name = upper_case(typed);
    for (const std::string& extension : extensions)
        if (name.size() > extension.size() && name.ends_with(extension)) {
            name.resize(name.size() - extension.size());
            break;
        }
    return is_plain_file_name(name) ? name : std::string{};
}

std::optional<Refusal> enter_job(const JobRequest& r) {
    FrontSession session;
    JobRecord& job = session.job;
    NatalEntry entry;
    if (r.birth)
        if (auto refusal = natal_items(*r.birth, entry)) return refusal;
    if (auto refusal = period_and_zone(r, job)) return refusal;

    job.compare_with_chart = flag_of(!r.world);
    job.transit_transit_delineation = flag_of(r.world || r.transits);
    job.transit_into_house_delineation = flag_of(r.houses);
    job.print_natal_chart = flag_of(r.wheel);
    job.print_interpretations = flag_of(r.interpretations);
    job.precession_correction = flag_of(r.precession);

    // A named input or format file must exist before anything in the directory changes.
    if (r.natal && !is_path(*r.natal) && existing_file(FileKind::input, plain_name(*r.natal, {".NAT", ".CHT"})).empty())
        return input_file(r, entry, session);
    if (r.format && !is_path(*r.format) && existing_file(FileKind::format, plain_name(*r.format, {".FMT"})).empty())
        return format_file(r, session);

    // As at the start of a new set of jobs in the dialog: what an interrupted job printed goes
    // with its print mark.
    if (const std::string problem = cut_back_to_mark(); !problem.empty()) return Refusal{exit_run_failed, problem};
    if (!drop_mark())
        return Refusal{exit_run_failed, std::string("the print mark ") + print_mark_file + " cannot be deleted"};
    delete_leftover_temporaries();
    if (auto refusal = input_file(r, entry, session)) return refusal;
    if (auto refusal = format_file(r, session)) return refusal;
    if (!create_job_control_file() || !append_job(job))
        return Refusal{exit_run_failed, std::string("the job control file ") + job_control_file_name + " cannot be written"};
    return std::nullopt;
}

}  // namespace command_line
