/*
 * Shows the values of a job as numbered lines and lets the operator change them until the job is
 * accepted. job_review redraws the whole list on each pass, reading the values from session.job,
 * and adds the technique, sky event, warning and mode lines where they apply. E leads through
 * ask_item to change_item, which hands the item to its own question or dialog; the answer goes
 * back into the same session.job, so the next redraw shows it. C ends the loop unless a chart
 * comparison still has no input file.
 */
#include "stages/front/job_review.h"

#include <algorithm>
#include <cmath>

#include "formats/ephemeris_mode.h"
#include "common/number_form.h"
#include "job_checks/job_values.h"
#include "job_checks/technique_checks.h"
#include "stages/front/answers.h"
#include "stages/front/format_file.h"
#include "stages/front/front_tables.h"
#include "stages/front/job_dialog.h"
#include "stages/front/sky_event_question.h"
#include "stages/front/transit_options.h"

// Indexed from 1, so the index is the item number the operator types. job_review_value and
// change_item switch on the same numbers and must be renumbered together with this table.
const Table<std::string_view, 13>& job_review_labels() {
    static const Table<std::string_view, 13> labels{{{
        "    1. Compare transits to natal chart?      ",
        "    2. Delineate any transit-transit?        ",
        "    3. Delineate any transit-into-house?     ",
        "    4. Name of input file                    ",
        "    5. Print natal chart?                    ",
        "    6. Name of format file                   ",
        "    7. Starting date                         ",
        "    8. Ending date                           ",
        "    9. Time zone abbreviation                ",
        "   10. Hours from Greenwich (+ if W, - if E)",
        "   11. Approximate delta T                   ",
        "   12. Print interpretations?                ",
        "   13. Correct transits for precession?      ",
    }}};
    return labels;
}

std::string job_review_value(const JobRecord& job, int item) {
    switch (item) {
        case 1: return std::string(flag_word(job.compare_with_chart));
        case 2: return std::string(flag_word(job.transit_transit_delineation));
        case 3: return std::string(flag_word(job.transit_into_house_delineation));
        case 4: return job.input_file_name;
        case 5: return std::string(flag_word(job.print_natal_chart));
        case 6: return job.format_file_name;
        case 7: return job.starting_date;
        case 8: return job.ending_date;
        case 9: return job.time_zone_abbreviation;
        // The job keeps these hours positive east, the reverse of what the label states: a kept -5
        // is shown as 5, five hours west.
        case 10: return number_form(-job.hours_from_greenwich);
        case 11: return plain_number(job.delta_t) + " seconds";
        case 12: return std::string(flag_word(job.print_interpretations));
        case 13: return std::string(flag_word(job.precession_correction));
        default: return {};
    }
}

namespace {

constexpr std::size_t review_width = 79;

// Degrees kept as the natal data keep them (south and west as 360 minus the value) in the form
// typed: "48N51", "2E21".
std::string coordinate_text(float kept, char plain, char from_360) {
    // Values above 180 lie on the south or west side: 357.65 becomes 2.35 and takes the from_360
    // letter, while 48.85 is used as it stands.
    const bool other_side = kept > 180.0f;
    const double degrees = other_side ? 360.0 - static_cast<double>(kept) : static_cast<double>(kept);
    // Rounding the whole value to minutes before splitting it lets a round-up carry into the
    // degrees: 48.999 gives 2940 minutes, shown as 49N00 and not as 48N60.
    const long minutes = static_cast<long>(std::floor(degrees * 60.0 + 0.5));
    const std::string minute_text = std::to_string(minutes % 60);
    return std::to_string(minutes / 60) + (other_side ? from_360 : plain) + (minutes % 60 < 10 ? "0" : "") +
           minute_text;
}

}  // namespace

std::vector<std::string> techniques_review_lines(const JobRecord& job) {
    if (job.compare_with_chart == 0 || job.techniques.empty()) return {};
    std::string value = job.techniques;
    if (const TechniqueRequest request = techniques_of(job); request.return_place) {
        const ReturnPlace& place = *request.return_place;
        value += " at " + (place.name.empty() ? std::string() : place.name + " ") +
                 coordinate_text(place.latitude, 'N', 'S') + " " + coordinate_text(place.longitude, 'E', 'W');
    }
    // Words run on to the next line under the value's column rather than past column 79.
    std::vector<std::string> lines{std::string(techniques_review_label)};
    // The label is 45 characters wide, which leaves 34 columns for words. The indent has the same
    // width, so continued lines start under the first word of the value.
    const std::string indent(techniques_review_label.size(), ' ');
    bool line_has_word = false;
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t end = std::min(value.find(' ', at), value.size());
        const std::string word = value.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        // The 1 counts the blank before the word. Only a line that already holds a word is broken,
        // so a word wider than the column stays whole on its own line.
        if (line_has_word && lines.back().size() + 1 + word.size() > review_width) {
            lines.push_back(indent);
            line_has_word = false;
        }
        lines.back() += (line_has_word ? " " : "") + word;
        line_has_word = true;
    }
    return lines;
}

std::string printable_pair_warning(const JobRecord& job) {
    // Without a chart the transit-transit pairs are all a report can show.
    if (job.compare_with_chart != 0) return {};
    // Only a result equal to false leads to the warning; when it cannot be told what the format
    // file selects, the job gets no warning.
    if (selects_transit_transit_pair(job.format_file_name) != false) return {};
    return no_printable_pair_warning(job.format_file_name);
}

namespace {

// Without a chart, items 2 and 4 put a fixed value and ask nothing: the transit-transit pairs are
// switched on and the input file becomes "none". Items 9 and 10 share one question that settles
// the zone and its hours together.
void change_item(Console& console, FrontSession& session, int item) {
    JobRecord& job = session.job;
    switch (item) {
        case 1: job_menu(console, job); break;
        case 2:
            if (job.compare_with_chart != 0) ask_transit_transit(console, job);
            else put_job_values(job, {.transit_transit_delineation = true});
            break;
        case 3: ask_ingresses(console, job); break;
        case 4:
            if (job.compare_with_chart != 0) input_file_dialog(console, session);
            else put_job_values(job, {.input_file_name = "none"});
            break;
        case 5: ask_print_natal_chart(console, job); break;
        case 6: format_file_dialog(console, session); break;
        case 7: put_job_values(job, {.starting_date = ask_period_date(console, "Starting")}); break;
        case 8: put_job_values(job, {.ending_date = ask_period_date(console, "Ending")}); break;
        case 9:
        case 10: ask_time_zone(console, job); break;
        case 11: ask_period_delta_t(console, job); break;
        case 12: ask_interpretations(console, job); break;
        case 13: ask_precession(console, job); break;
        case 14: ask_techniques(console, job); break;
        case sky_events_review_item: ask_sky_events(console, job); break;
        default: break;
    }
}

int ask_item(Console& console, int last_item) {
    for (;;) {
        const double item = rounded(ask_number(console, "Which item? "));
        // The range is tested while the number is still a double, so the cast to int meets only
        // values from 1 to last_item.
        if (item >= 1 && item <= last_item) return static_cast<int>(item);
    }
}

}  // namespace

void job_review(Console& console, FrontSession& session) {
    bool refused = false;
    for (;;) {
        clear_screen(console);
        show_line(console, "Please review your choices:");
        for (int item = 1; item <= 13; ++item)
            show_line(console, std::string(job_review_labels()[item]) + job_review_value(session.job, item));
        for (const std::string& line : techniques_review_lines(session.job)) show_line(console, line);
        if (session.ask_sky_events)
            show_line(console, std::string(sky_events_review_label) + sky_events_review_value(session.job));
        if (const std::string warning = printable_pair_warning(session.job); !warning.empty())
            show_line(console, warning);
        // Not an item of the job: the working directory's setting, shown so the operator knows.
        if (working_directory_mode() == EphemerisMode::precise)
            show_line(console, "       Precise times (Swiss Ephemeris): set for this directory");
        // The refusal is carried over to the next pass and shown there once, because the
        // clear_screen that starts the pass would wipe a message printed at the moment of refusal.
        if (refused) show_line(console, input_file_needed);
        refused = false;
        show_line(console);
        std::string first;
        for (;;) {
            const std::string answer = ask(console, "E to edit, C to continue as shown ");
            // Only the first letter counts, so "edit" works as E; an empty answer asks again.
            first = answer.empty() ? std::string() : upper_case(answer.substr(0, 1));
            if (first == "E" || first == "C") break;
        }
        if (first == "C") {
            if (session.job.compare_with_chart != 0 && session.job.input_file_name == "none") {
                refused = true;
                continue;
            }
            // A job without a chart has nothing to progress, direct or return: what it keeps is
            // what its review showed.
            if (session.job.compare_with_chart == 0) put_techniques(session.job, {});
            return;
        }
        // Item 14 is accepted even while its line is hidden, which is how the techniques of a job
        // can first be set here. The sky events item is in range only when the session asks about
        // it.
        change_item(console, session, ask_item(console, session.ask_sky_events ? sky_events_review_item : 14));
    }
}
