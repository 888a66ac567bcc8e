/*
 * Checks the answers about time zones and looks up the hours they stand for, positive west of
 * Greenwich. check_zone_text sorts a typed zone into ATLAS, an abbreviation, a database name, or a
 * short name that is both. Fixed hours then come from known_zone_hours or from typed hours, while
 * zone_at_birth and report_zone_hours_west ask the database for a given moment. Refusals carry the
 * accepted form, and some carry no message.
 */
#include "job_checks/zone_checks.h"

#include "common/console.h"
#include "common/number_form.h"
#include "common/record_text.h"
#include "formats/job_control_file.h"
#include "job_checks/job_numbers.h"

Checked<ZoneText> check_zone_text(std::string_view typed, bool atlas_allowed) {
    const std::string_view form = atlas_allowed ? zone_form_with_atlas : zone_form;
    const auto refused = [form](std::string_view message) {
        return Refused{"Time zone abbreviation", form, std::string(message)};
    };
    if (typed.empty()) return refused({});
    if (first_control_character(typed) != std::string_view::npos) return refused(abbreviation_not_printable);
    ZoneText zone;
    std::string abbreviation = upper_case(typed);
    // Where the atlas is not allowed, ATLAS falls through and is treated like other text of more
    // than 4 characters.
    if (atlas_allowed && abbreviation == "ATLAS") {
        zone.from_atlas = true;
        return zone;
    }
    const bool has_slash = typed.find('/') != std::string_view::npos;
    if (abbreviation.size() <= 4 && !has_slash) {
        // The padding must come before known_zone_hours, which compares all 4 characters: "est"
        // becomes "EST " and is found, while an unpadded "EST" would not be.
        abbreviation.resize(4, ' ');
        zone.abbreviation = abbreviation;
        // Abbreviations with fixed hours never get a zone name. "UTC" has none, so it is looked up
        // as typed and, if the database has it as a short name, both fields are filled.
        if (!known_zone_hours(abbreviation))
            if (const std::optional<std::string> name = zone_name_of(typed); name && is_short_zone_name(*name))
                zone.zone_name = *name;
        return zone;
    }
    if (const std::optional<std::string> name = zone_name_of(typed)) {
        zone.zone_name = *name;
        return zone;
    }
    // A slash shows that a zone name was meant, so the message speaks of the name and not of the
    // length.
    return refused(has_slash ? unknown_zone_name : abbreviation_too_long);
}

std::optional<float> known_zone_hours(std::string_view abbreviation) {
    // These three do not fit the letter pattern tested below, so they must be answered first.
    if (abbreviation == "GMT " || abbreviation == "UT  " || abbreviation == "ET  ") return 0.0f;
    if (abbreviation.size() != 4 || abbreviation[3] != ' ' || abbreviation[2] != 'T')
        return std::nullopt;
    const char kind = abbreviation[1];
    if (kind != 'S' && kind != 'D' && kind != 'W') return std::nullopt;
    float hours = 0;
    switch (abbreviation[0]) {
        case 'P': hours = 8; break;
        case 'M': hours = 7; break;
        case 'C': hours = 6; break;
        case 'E': hours = 5; break;
        default: return std::nullopt;
    }
    // D and W are one hour nearer Greenwich than S: "EST " gives 5, "EDT " and "EWT " give 4.
    if (kind == 'D' || kind == 'W') hours -= 1;
    return hours;
}

Checked<float> check_zone_hours(std::string_view typed) {
    const std::optional<double> hours = parse_number(typed);
    if (!hours) return Refused{"Hours from Greenwich", zone_hours_form, {}};
    // Both ends are accepted: -14 and 14 pass.
    if (*hours < -14.0 || *hours > 14.0)
        return Refused{"Hours from Greenwich", zone_hours_form, std::string(zone_hours_range_message)};
    return static_cast<float>(*hours);
}

Checked<std::optional<float>> check_hours_or_zone(std::string_view typed) {
    // A successful check holding an empty optional means the database's zone; a typed 0 gives an
    // optional holding 0, and a refusal is neither.
    if (typed.empty()) return std::optional<float>{};
    const Checked<float> hours = check_zone_hours(typed);
    if (!hours) return hours.refusal;
    return std::optional<float>{*hours};
}

std::string ZoneCandidate::kept_abbreviation() const {
    std::string kept = short_abbreviation(abbreviation);
    // Fills a shorter abbreviation with blanks, the 4-character shape that check_zone_text also
    // produces.
    kept.resize(4, ' ');
    return kept;
}

namespace {

ZoneCandidate candidate_of(const ZoneMoment& moment) {
    return {moment.abbreviation, hours_west_of(moment.offset_seconds)};
}

}  // namespace

Checked<BirthZone> zone_at_birth(const std::string& zone_name, const CalendarDate& date, int clock_seconds) {
    const std::optional<ClockLookup> found = zone_at_clock(zone_name, date.year, date.month, date.day, clock_seconds);
    if (!found) return Refused{"Time zone abbreviation", zone_form, std::string(unknown_zone_name)};
    return BirthZone{found->kind, candidate_of(found->earlier), candidate_of(found->later)};
}

Checked<int> check_repeated_time_choice(std::string_view typed) {
    const std::optional<double> value = parse_number(typed);
    // Text that is no number becomes 0, which the next test refuses along with numbers that round
    // to neither 1 nor 2.
    const double choice = value ? rounded(*value) : 0.0;
    if (choice != 1.0 && choice != 2.0) return Refused{"Which one?", repeated_time_form, {}};
    return static_cast<int>(choice);
}

Checked<int> check_repeated_time_word(std::string_view typed) {
    const std::string word = upper_case(typed);
    if (word == "EARLIER") return 1;
    if (word == "LATER") return 2;
    return Refused{"Which one?", repeated_time_word_form, {}};
}

float report_zone_hours_west(const std::string& zone_name, std::string_view starting_date) {
    // An unreadable date does not stop the report: the default JobDate is used in its place.
    const JobDate date = parse_job_date(starting_date).value_or(JobDate{});
    const std::optional<ZoneMoment> moment =
        zone_at_instant(zone_name, instant_of(date.year, date.month, date.day, 12 * 3600));
    // A failed lookup gives 0, which the caller cannot tell from a zone at Greenwich.
    return moment ? hours_west_of(moment->offset_seconds) : 0.0f;
}
