#include "command_line/job_entry.h"

#include "common/console.h"
#include "common/files.h"
#include "common/record_text.h"
#include "formats/file_names.h"
#include "formats/format_file.h"
#include "formats/job_control_file.h"
#include "formats/natal_data_file.h"
#include "formats/print_mark.h"
#include "formats/sky_event_options.h"
#include "formats/technique_request.h"
#include "job_checks/birth_checks.h"
#include "job_checks/date_checks.h"
#include "job_checks/delta_t.h"
#include "job_checks/job_files.h"
#include "job_checks/job_numbers.h"
#include "job_checks/job_values.h"
#include "job_checks/option_checks.h"
#include "job_checks/pair_selections.h"
#include "job_checks/place_checks.h"
#include "job_checks/technique_checks.h"
#include "job_checks/zone_checks.h"

namespace command_line {

namespace {

using MaybeRefusal = std::optional<Refusal>;

// The extensions a name typed for --natal and --format may carry.
const std::vector<std::string> input_extensions = {natal_extension, chart_extension};
const std::vector<std::string> format_extensions = {format_extension};

Refusal bad(std::string message) { return Refusal{exit_bad_input, std::move(message)}; }

bool holds_line_end(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string typed(const std::string& option, const std::string& value) { return option + " " + value; }

// A value its check refused: the option and the value, the dialog's message for it (or "not
// accepted" where the dialog asks again without one), and the form the option takes.
Refusal refused(const std::string& option, const std::string& value, const Refused& refusal) {
    const std::string message = refusal.message.empty() ? "not accepted" : refusal.message;
    return bad(typed(option, value) + ": " + message + "; " + option + " takes " + std::string(refusal.form));
}

// The value of an option through its item's check. No answer typed at the dialog can hold a line
// end, so a value holding one is refused before it is checked.
template <class T, class Check>
MaybeRefusal take(const std::string& option, const std::string& value, Check check, T& out) {
    if (holds_line_end(value)) return bad(typed(option, value) + ": a value cannot hold a line end");
    auto checked = check(value);
    if (!checked) return refused(option, value, checked.refusal);
    out = *checked;
    return std::nullopt;
}

// An option job entry asks only after some answers: missing where it is asked, refused where it
// is given but not asked.
Refusal follow_up_missing(const std::string& asked_by, const std::string& what, const std::string& option,
                          std::string_view form) {
    return bad(asked_by + ": job entry asks " + what + " (" + option + " answers it); " + option + " takes " +
               std::string(form));
}

Refusal not_taken(const std::string& option, const std::string& asked_by) {
    return bad(option + " is not taken here: job entry does not ask for it (" + asked_by + ")");
}

// A value the dialog asks for only when the suite knows none: the known one, or the one typed for
// option (which answers the question what, asked after asked_by) through its check.
template <class T, class Check>
MaybeRefusal known_or_asked(const std::optional<T>& known, const std::optional<std::string>& given,
                            const std::string& option, const std::string& asked_by, const std::string& what,
                            std::string_view form, Check check, T& out) {
    if (known) {
        if (given) return not_taken(option, asked_by);
        out = *known;
        return std::nullopt;
    }
    if (!given) return follow_up_missing(asked_by, what, option, form);
    return take(option, *given, check, out);
}

// The hours and abbreviation of the birth's zone named in the database. A clock time that came
// twice is answered by --birth-time-repeated (earlier or later), as the dialog's question "Which
// one?"; --birth-zone-hours 1 or 2 answers it too, as it always did.
MaybeRefusal database_zone(const std::string& zone_option, const std::string& zone_name, const CalendarDate& date,
                           const std::string& time_text, int seconds, const BirthOptions& b, BirthValues& v) {
    const Checked<BirthZone> found = zone_at_birth(zone_name, date, seconds);
    if (!found) return refused("--birth-zone", zone_option, found.refusal);
    if (found->kind == ClockKind::skipped)
        return bad(typed("--birth-time", time_text) + ": " + std::string(skipped_clock_time) + " (" + zone_name +
                   "); --birth-time takes " + std::string(clock_time_form));
    ZoneCandidate moment = found->earlier;
    if (found->kind == ClockKind::repeated) {
        const std::string asked_by = typed("--birth-zone", zone_option);
        const std::string what = "which moment: that clock time came twice there, when the clocks were put back: "
                                 "earlier = the first time, " + found->earlier.abbreviation +
                                 ", hours from Greenwich " + plain_number(found->earlier.hours_west) +
                                 "; later = the second time, " + found->later.abbreviation +
                                 ", hours from Greenwich " + plain_number(found->later.hours_west);
        int choice = 0;
        if (b.repeated) {
            if (auto r = take("--birth-time-repeated", *b.repeated, check_repeated_time_word, choice)) return r;
        } else if (b.zone_hours) {
            if (auto r = take("--birth-zone-hours", *b.zone_hours, check_repeated_time_choice, choice)) return r;
        } else {
            return follow_up_missing(asked_by, what, "--birth-time-repeated", repeated_time_word_form);
        }
        if (choice == 2) moment = found->later;
    } else if (b.repeated) {
        return not_taken("--birth-time-repeated", typed("--birth-time", time_text) + " came once there");
    } else if (b.zone_hours) {
        return not_taken("--birth-zone-hours", typed("--birth-zone", zone_option));
    }
    v.zone_abbreviation = moment.kept_abbreviation();
    v.zone_hours = moment.hours_west;
    return std::nullopt;
}

// The hours from Greenwich of a zone given by its abbreviation: those the suite knows for it, or
// --birth-zone-hours for one it does not know.
MaybeRefusal abbreviation_hours(const BirthOptions& b, const std::string& abbreviation, BirthValues& v) {
    float hours = 0;
    if (auto r = known_or_asked(known_zone_hours(abbreviation), b.zone_hours, "--birth-zone-hours",
                                typed("--birth-zone", b.zone), "the hours from Greenwich of this zone",
                                zone_hours_form, check_zone_hours, hours))
        return r;
    v.zone_hours = hours;
    return std::nullopt;
}

// The delta T of the birth date: the suite's own for its zone and year, or --birth-delta-t for a
// year it has none for.
MaybeRefusal birth_delta_t(const BirthOptions& b, const CalendarDate& date, BirthValues& v) {
    int16_t seconds = 0;
    if (auto r = known_or_asked(delta_t_of(*v.zone_abbreviation, date.month, date.day, date.year), b.delta_t,
                                "--birth-delta-t", typed("--birth-date", b.date), "the delta T of this birth year",
                                delta_t_form, check_delta_t, seconds))
        return r;
    v.delta_t = seconds;
    return std::nullopt;
}

// The place of --place alone: the atlas must have one place of that name, or one that stands out,
// ten times as populous as any other (Sydney, Australia, not Sydney, Nova Scotia); others are
// listed, as the dialog lists them, and a name it lacks gets the nearest names it has.
MaybeRefusal the_one_place(const std::string& asked_by, const Outcome<atlas::Lookup>& read, const std::string& place) {
    const std::string coordinates = "; or give --latitude and --longitude";
    if (!read)
        return bad(asked_by + ": the atlas " + std::string(atlas::working_file_name) + " is missing or cannot be read" +
                   coordinates);
    const atlas::Lookup& found = *read;
    if (found.total == 0) {
        std::string message = asked_by + ": " + std::string(no_such_place);
        if (const std::string nearest = nearest_place_names(place); !nearest.empty())
            message += "; the nearest names it has: " + nearest;
        return bad(message + coordinates);
    }
    if (found.total == 1) return std::nullopt;
    if (found.places.size() >= 2 && found.places[0].population >= 10 * found.places[1].population) return std::nullopt;
    std::string message = asked_by + ": the atlas has " + std::to_string(found.total) + " places of that name:";
    for (std::size_t n = 0; n < found.places.size(); ++n)
        message += "\n    " + std::to_string(n + 1) + ". " + listed_place(found.places[n]);
    if (found.total > found.places.size())
        message += "\n    ... " + std::to_string(found.total - found.places.size()) + " more";
    return bad(message + "\n--latitude with the number of one takes it (--latitude 1), or a region or a country "
                         "after a comma narrows the name (\"Sydney, Australia\")" + coordinates);
}

// The birth data in the dialog's order of items; each refusal names the option.
MaybeRefusal birth_values(const BirthOptions& b, const DateForms& dates, BirthValues& v) {
    std::string name, place;
    CalendarDate date;
    ClockReading clock;
    ZoneText zone;
    if (auto r = take("--name", b.name, check_name, name)) return r;
    if (auto r = take("--birth-date", b.date, [&](std::string_view t) { return check_birth_date_in(dates, t); }, date))
        return r;
    if (b.am_pm)
        if (std::string half; auto r = take("--am-pm", *b.am_pm, check_am_pm, half)) return r;
    const auto clock_check = [&](std::string_view t) { return check_clock_reading(t, b.am_pm.value_or("")); };
    if (auto r = take("--birth-time", b.time, clock_check, clock)) return r;
    // Without --birth-zone the zone is the place's in the atlas, as ATLAS asks.
    const std::string zone_option = b.zone.empty() && !b.place.empty() ? std::string("ATLAS") : b.zone;
    if (auto r = take("--birth-zone", zone_option, [](std::string_view t) { return check_zone_text(t, true); }, zone))
        return r;
    v.name = name;
    v.date = date;
    v.clock_time = clock.time.hours;
    v.am_pm = clock.am_pm;
    const int seconds = clock_seconds(clock.time, clock.am_pm);

    const std::string zone_typed = typed("--birth-zone", zone_option);
    if (zone.from_atlas) {
        // The zone waits for the place taken from the atlas at the latitude.
        v.zone_abbreviation = "    ";
    } else if (!zone.zone_name.empty() && !(zone.short_name() && b.zone_hours)) {
        if (auto r = database_zone(zone_option, zone.zone_name, date, b.time, seconds, b, v)) return r;
    } else {
        if (b.repeated) return not_taken("--birth-time-repeated", zone_typed);
        v.zone_abbreviation = zone.abbreviation;
        if (auto r = abbreviation_hours(b, zone.abbreviation, v)) return r;
    }
    if (auto r = birth_delta_t(b, date, v)) return r;

    int16_t house_system = 0;
    if (auto r = take("--house-system", b.house_system, check_house_system, house_system)) return r;
    v.house_system = house_system;
    if (auto r = take("--place", b.place, check_place, place)) return r;
    v.place = place;
    // The atlas is read only when an answer takes a place from it (--place alone among them).
    // Without a place asked of the atlas there is none to take, as when it cannot be read.
    const Outcome<atlas::Lookup> found = !place.empty() && answers_take_a_place(b)
                                             ? places_named(place)
                                             : Outcome<atlas::Lookup>(failure("no place was asked of the atlas"));
    static const std::vector<atlas::Place> no_places;
    const std::vector<atlas::Place>& places = found ? found->places : no_places;
    std::string latitude_typed = b.latitude;
    if (b.latitude.empty() && b.longitude.empty()) {
        // --place alone takes the coordinates (and, without --birth-zone, the zone) of the one
        // place the atlas has of that name, as RETURN takes place 1 at the dialog's latitude.
        if (auto r = the_one_place(typed("--place", b.place), found, place)) return r;
        latitude_typed = "1";
    }
    Coordinate latitude, longitude;
    const auto latitude_check = [&](std::string_view t) { return check_coordinate(Axis::latitude, t, places); };
    if (auto r = take("--latitude", latitude_typed, latitude_check, latitude)) return r;
    const auto longitude_check = [&](std::string_view t) {
        return check_coordinate(Axis::longitude, t, places, latitude.place_taken);
    };
    if (auto r = take("--longitude", b.longitude, longitude_check, longitude)) return r;
    v.latitude = latitude.degrees;
    v.longitude = longitude.degrees;

    if (zone.from_atlas) {
        if (latitude.place_taken == 0)
            return bad(zone_typed + ": No place was taken from the atlas for the zone (--latitude takes the number "
                       "of a place the atlas lists for --place); --birth-zone takes " +
                       std::string(zone_form_with_atlas));
        const std::string& zone_name = places[static_cast<std::size_t>(latitude.place_taken - 1)].zone;
        if (auto r = database_zone(zone_option, zone_name, date, b.time, seconds, b, v)) return r;
    }

    int16_t zodiac = 0;
    if (auto r = take("--zodiac", b.zodiac, check_zodiac, zodiac)) return r;
    v.zodiac = zodiac;
    return std::nullopt;
}

// The period, the report's zone and the period's delta T.
MaybeRefusal period_values(const JobRequest& r, const DateForms& dates, JobValues& v) {
    std::string starting, ending;
    ZoneText zone;
    const auto from_check = [&](std::string_view t) { return check_period_date(t, PeriodEnd::starting, dates); };
    if (auto f = take("--from", r.from, from_check, starting)) return f;
    const auto to_check = [&](std::string_view t) { return check_period_date(t, PeriodEnd::ending, dates); };
    if (auto f = take("--to", r.to, to_check, ending)) return f;
    if (auto f = take("--zone", r.zone, [](std::string_view t) { return check_zone_text(t, false); }, zone)) return f;
    v.starting_date = starting;
    v.ending_date = ending;

    const std::string zone_typed = typed("--zone", r.zone);
    ReportZone report;
    if (!zone.zone_name.empty() && !(zone.short_name() && r.zone_hours)) {
        if (r.zone_hours) return not_taken("--zone-hours", zone_typed);
        report = {zone.zone_name, report_zone_hours_west(zone.zone_name, starting)};
    } else {
        report.text = zone.abbreviation;
        if (auto f = known_or_asked(known_zone_hours(zone.abbreviation), r.zone_hours, "--zone-hours", zone_typed,
                                    "the hours from Greenwich of this zone", zone_hours_form, check_zone_hours,
                                    report.hours_west))
            return f;
    }
    v.zone = report;

    const JobDate start = parse_job_date(starting).value_or(JobDate{});
    int16_t seconds = 0;
    if (auto f = known_or_asked(delta_t_of(report.text, start.month, start.day, start.year), r.delta_t, "--delta-t",
                                typed("--from", r.from), "the delta T of this starting year", delta_t_form,
                                check_delta_t, seconds))
        return f;
    v.delta_t = seconds;
    return std::nullopt;
}

// A file typed for --natal or --format: a path to copy in, or a name of the working directory.
bool is_path(const std::string& typed) { return typed.find('/') != std::string::npos; }

// The bytes of a file named by a path, read only when it is one of its format (natal data or
// format file), copied in under the job's name.
MaybeRefusal copy_in(const Outcome<std::string>& bytes, const std::string& name) {
    if (!bytes) return bad(bytes.message);
    if (!replace_file(name, *bytes)) return Refusal{exit_run_failed, name + " cannot be written"};
    return std::nullopt;
}

// The job's own files, named as the dialog names them.
struct JobFiles {
    JobRecord& job;
    int temporary_number = 0;  // shared by the input and format temporary names, as in a run of the dialog
    TransitNatalTable transit_natal{};
    TransitTransitTable transit_transit{};
};

// The named input or format file of the working directory, found as the dialog finds it.
MaybeRefusal existing_named_file(FileKind kind, const std::string& option, const std::string& value,
                             const std::vector<std::string>& extensions, std::string& file) {
    const std::string name = plain_name(value, extensions);
    if (name.empty()) return bad(typed(option, value) + ": " + std::string(unsafe_file_name));
    file = existing_file(kind, name);
    if (file.empty()) return bad(std::string(kind_word(kind)) + " file " + name + " does not exist");
    return std::nullopt;
}

// The input file: a named one, a natal data file copied in, or the birth data written. A job
// without a chart has the input "none" already.
MaybeRefusal input_file(const JobRequest& r, const NatalData& birth, JobFiles& files) {
    if (r.world) return std::nullopt;
    std::string file;
    if (r.natal && !is_path(*r.natal)) {
        if (auto refusal = existing_named_file(FileKind::input, "--natal", *r.natal, input_extensions, file))
            return refusal;
        put_job_values(files.job, {.input_file_name = file});
        return std::nullopt;
    }
    if (r.natal) {
        file = temporary_name(FileKind::input, files.temporary_number);
        put_job_values(files.job, {.input_file_name = file});
        return copy_in(natal_data_at(*r.natal), file);
    }
    // Birth data saved anew make their old chart stale, as in the dialog.
    NewInputFile new_file{temporary_name(FileKind::input, files.temporary_number), {}};
    if (r.birth->save_as) {
        const std::string name = plain_name(*r.birth->save_as, {natal_extension});
        if (name.empty()) return bad(typed("--save", *r.birth->save_as) + ": " + std::string(unsafe_file_name));
        new_file = new_input_file(name);
    }
    put_job_values(files.job, {.input_file_name = new_file.name});
    if (!write_natal_data(new_file.name, birth))
        return Refusal{exit_run_failed, "the natal data file " + new_file.name + " cannot be written"};
    if (!delete_stale_chart(new_file.stale_chart))
        return Refusal{exit_run_failed, "the old chart file " + new_file.stale_chart + " cannot be deleted"};
    return std::nullopt;
}

// The format file: a named one, one copied in, or a temporary one with the selections the
// dialog's defaults (or its "ALL" answer) give.
MaybeRefusal format_file(const JobRequest& r, JobFiles& files) {
    std::string file;
    if (r.format && !is_path(*r.format)) {
        if (auto refusal = existing_named_file(FileKind::format, "--format", *r.format, format_extensions, file))
            return refusal;
        put_job_values(files.job, {.format_file_name = file});
        return std::nullopt;
    }
    file = temporary_name(FileKind::format, files.temporary_number);
    put_job_values(files.job, {.format_file_name = file});
    if (r.format) return copy_in(format_file_at(*r.format), file);
    preset_pair_selections(r.all_pairs ? PairChoice::every_pair : PairChoice::defaults,
                           is_yes(files.job.compare_with_chart), is_yes(files.job.transit_transit_delineation),
                           files.transit_natal, files.transit_transit);
    if (!write_format_file(file, files.transit_natal, files.transit_transit))
        return Refusal{exit_run_failed, "the format file " + file + " cannot be written"};
    return std::nullopt;
}

// The job's progressions, directions and returns, with the place of its returns: its name as a
// birth place's, its latitude and longitude through the same check as a birth place's.
MaybeRefusal techniques(const JobRequest& r, JobRecord& job) {
    TechniqueRequest request = r.techniques;
    if (r.return_place) {
        if (holds_line_end(*r.return_place)) return bad(typed("--return-place", *r.return_place) + ": a value cannot hold a line end");
        Coordinate latitude, longitude;
        const auto latitude_check = [](const std::string& t) { return check_coordinate(Axis::latitude, t, {}); };
        const auto longitude_check = [](const std::string& t) { return check_coordinate(Axis::longitude, t, {}); };
        if (auto refusal = take("--return-latitude", *r.return_latitude, latitude_check, latitude)) return refusal;
        if (auto refusal = take("--return-longitude", *r.return_longitude, longitude_check, longitude)) return refusal;
        const Checked<ReturnPlace> place = check_return_place(*r.return_place, latitude, longitude);
        if (!place) return refused("--return-place", *r.return_place, place.refusal);
        request.return_place = *place;
    }
    put_techniques(job, request);
    return std::nullopt;
}

}  // namespace

bool answers_take_a_place(const BirthOptions& birth) {
    const std::string zone = upper_case(without_surrounding_blanks(birth.zone));
    const std::string latitude = without_surrounding_blanks(birth.latitude);
    const bool place_number = latitude.size() <= 2 && latitude.find_first_not_of("0123456789") == std::string::npos;
    return zone == "ATLAS" || place_number;
}

std::string plain_name(const std::string& typed, const std::vector<std::string>& extensions) {
    std::string name = upper_case(typed);
    for (const std::string& extension : extensions)
        if (name.size() > extension.size() && name.ends_with(extension)) {
            name.resize(name.size() - extension.size());
            break;
        }
    const Checked<std::string> checked = check_file_name(name, "File name");
    return checked ? *checked : std::string{};
}

std::optional<Refusal> enter_job(const JobRequest& r) {
    const DateForms dates = dates_from_today();
    NatalData birth;
    if (r.birth) {
        BirthValues values;
        if (auto refusal = birth_values(*r.birth, dates, values)) return refusal;
        put_birth_values(birth, values);
    }
    JobValues values{.compare_with_chart = !r.world,
                     .transit_transit_delineation = r.transits,
                     .transit_into_house_delineation = r.houses,
                     .print_natal_chart = r.wheel,
                     .print_interpretations = r.interpretations,
                     .precession_correction = r.precession};
    if (auto refusal = period_values(r, dates, values)) return refusal;
    JobRecord job;
    put_job_values(job, values);
    if (auto refusal = techniques(r, job)) return refusal;
    job.sky_events = sky_event_words({r.sky_events, r.void_with_outer_planets});
    JobFiles files{job};

    // A named input or format file must exist before anything in the directory changes.
    std::string found;
    if (r.natal && !is_path(*r.natal))
        if (auto refusal = existing_named_file(FileKind::input, "--natal", *r.natal, input_extensions, found))
            return refusal;
    if (r.format && !is_path(*r.format))
        if (auto refusal = existing_named_file(FileKind::format, "--format", *r.format, format_extensions, found))
            return refusal;

    // As at the start of a new set of jobs in the dialog: what an interrupted job printed goes
    // with its print mark.
    if (const Outcome<Done> cut = cut_back_to_mark(); !cut) return Refusal{exit_run_failed, cut.message};
    if (!drop_mark())
        return Refusal{exit_run_failed, std::string("the print mark ") + print_mark_file + " cannot be deleted"};
    delete_leftover_temporaries();
    if (auto refusal = input_file(r, birth, files)) return refusal;
    if (auto refusal = format_file(r, files)) return refusal;
    if (!create_job_control_file() || !append_job(job))
        return Refusal{exit_run_failed, std::string("the job control file ") + job_control_file_name + " cannot be written"};
    return std::nullopt;
}

}  // namespace command_line
