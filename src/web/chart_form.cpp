#include "web/chart_form.h"

#include <nlohmann/json.hpp>

#include "job_checks/birth_checks.h"
#include "job_checks/date_checks.h"
#include "job_checks/delta_t.h"
#include "job_checks/job_numbers.h"
#include "job_checks/job_values.h"
#include "job_checks/place_checks.h"
#include "web/chart_store.h"

namespace web {

namespace {

// A zone left to the atlas needs a place the latitude took: the dialog then asks item 3 again.
constexpr std::string_view no_atlas_place =
    "No place was taken from the atlas for the zone: leave the latitude empty to take the place the atlas "
    "offers, or give a zone";

// The values checked so far, and what they settled.
struct Entry {
    const ChartForm& form;
    ChartCheck& check;
    BirthValues values;
    std::optional<CalendarDate> date;
    std::optional<int> clock_seconds;

    void settle_zone(const ZoneCandidate& shown, const std::string& kept) {
        check.zone = shown;
        values.zone_abbreviation = kept;
        values.zone_hours = shown.hours_west;
    }

    // The hours and abbreviation the database gives for the birth's date and clock time, with
    // the moment asked for a repeated clock time; a skipped one is the clock time's refusal.
    void settle_database_zone(const std::string& zone_name) {
        if (!date || !clock_seconds) return;
        const Checked<BirthZone> found = zone_at_birth(zone_name, *date, *clock_seconds);
        if (!found) return check.refusals.add("zone", found.refusal);
        check.database_zone = *found;
        check.database_zone_name = zone_name;
        if (found->kind == ClockKind::skipped) return check.refusals.add_own("time", std::string(skipped_clock_time));
        ZoneCandidate moment = found->earlier;
        if (found->kind == ClockKind::repeated) {
            check.asks_moment = true;
            const std::optional<int> choice = take(check.refusals, "moment", check_repeated_time_choice(form.moment));
            if (!choice) return;
            if (*choice == 2) moment = found->later;
        }
        settle_zone(moment, moment.kept_abbreviation());
    }
};

std::optional<OfferedPlace> offer(Axis axis, const std::vector<atlas::Place>& places, int place_taken) {
    const int number = offered_place(axis, places, place_taken);
    if (number == 0) return std::nullopt;
    return OfferedPlace{number, places[static_cast<std::size_t>(number - 1)]};
}

nlohmann::json candidate_json(const ZoneCandidate& c) {
    std::string abbreviation = c.abbreviation;
    while (!abbreviation.empty() && abbreviation.back() == ' ') abbreviation.pop_back();
    return {{"abbreviation", abbreviation},
            {"zone_hours", plain_number(c.hours_west)},
            {"utc_offset", utc_offset_text(c.hours_west)}};
}

nlohmann::json offered_json(Axis axis, const OfferedPlace& offered) {
    return {{"number", offered.number},
            {"title", atlas::place_title(offered.place)},
            {"value", place_coordinate(axis, offered.place)},
            {"zone", offered.place.zone}};
}

}  // namespace

ChartForm chart_form_of(const nlohmann::json& form) {
    return {field_text(form, "file"),       field_text(form, "name"),     field_text(form, "date"),
            field_text(form, "time"),       field_text(form, "am_pm"),    field_text(form, "zone"),
            field_text(form, "zone_hours"), field_text(form, "moment"),   field_text(form, "delta_t"),
            field_text(form, "house_system"), field_text(form, "place"),  field_text(form, "latitude"),
            field_text(form, "longitude"),  field_text(form, "zodiac")};
}

ChartCheck check_chart_form(const ChartForm& form) {
    ChartCheck check;
    FieldRefusals& r = check.refusals;
    Entry entry{form, check, {}, {}, {}};
    BirthValues& v = entry.values;

    if (!form.file.empty())
        if (const std::optional<std::string> name = take(r, "file", check_chart_name(form.file))) check.chart = *name;
    v.name = take(r, "name", check_name(form.name));
    entry.date = take(r, "date", check_birth_date(form.date));
    v.date = entry.date;

    // Item 3: the clock time, AM or PM and the zone, with the hours of item 4 that follow. A time
    // without AM or PM may be on the 24-hour clock (14:30), as QXJOB takes it.
    const std::optional<std::string> am_pm = take(r, "am_pm", check_am_pm(form.am_pm));
    const std::optional<ClockReading> clock =
        take(r, "time", check_clock_reading(form.time, am_pm ? form.am_pm : std::string()));
    if (clock) {
        v.clock_time = clock->time.hours;
        if (am_pm) {
            v.am_pm = clock->am_pm;
            entry.clock_seconds = clock_seconds(clock->time, clock->am_pm);
        }
    }
    const std::optional<ZoneText> zone = take(r, "zone", check_zone_text(form.zone, true));
    if (zone && zone->from_atlas) {
        // The zone waits for the place the latitude takes from the atlas.
        v.zone_abbreviation = "    ";
    } else if (zone && zone->short_name()) {
        // A short name the database knows (CET): empty hours take the database's zone, typed
        // hours keep the abbreviation with them.
        check.asks_zone_hours = true;
        if (const auto hours = take(r, "zone_hours", check_hours_or_zone(form.zone_hours))) {
            if (*hours) entry.settle_zone({zone->abbreviation, **hours}, zone->abbreviation);
            else entry.settle_database_zone(zone->zone_name);
        }
    } else if (zone && !zone->zone_name.empty()) {
        entry.settle_database_zone(zone->zone_name);
    } else if (zone) {
        std::optional<float> hours = known_zone_hours(zone->abbreviation);
        if (!hours) {
            check.asks_zone_hours = true;
            hours = take(r, "zone_hours", check_zone_hours(form.zone_hours));
        }
        if (hours) entry.settle_zone({zone->abbreviation, *hours}, zone->abbreviation);
    }

    // Item 5: delta T, computed from the date unless it is a year the suite asks it for.
    if (entry.date) {
        const std::string abbreviation = v.zone_abbreviation.value_or(zone ? zone->abbreviation : std::string());
        const CalendarDate& d = *entry.date;
        v.delta_t = delta_t_of(abbreviation, d.month, d.day, d.year);
        if (!v.delta_t) {
            check.asks_delta_t = true;
            v.delta_t = take(r, "delta_t", check_delta_t(form.delta_t));
        }
        check.delta_t = v.delta_t;
    }

    v.house_system = take(r, "house_system", check_house_system(form.house_system));

    // Items 7 to 9: the place, and the coordinates an empty answer takes from the atlas's places.
    v.place = take(r, "place", check_place(form.place));
    std::vector<atlas::Place> places;
    if (v.place && !v.place->empty()) {
        Outcome<atlas::Lookup> found = places_named(*v.place);
        // Places read from a damaged atlas could be wrong: none is offered.
        if (found) places = std::move(found->places);
    }
    check.offered_latitude = offer(Axis::latitude, places, 0);
    const std::optional<Coordinate> latitude =
        take(r, "latitude", check_coordinate(Axis::latitude, form.latitude, places));
    const int place_taken = latitude ? latitude->place_taken : 0;
    check.offered_longitude = offer(Axis::longitude, places, place_taken);
    const std::optional<Coordinate> longitude =
        take(r, "longitude", check_coordinate(Axis::longitude, form.longitude, places, place_taken));
    if (latitude) v.latitude = latitude->degrees;
    if (longitude) v.longitude = longitude->degrees;
    if (zone && zone->from_atlas && latitude) {
        if (place_taken > 0) entry.settle_database_zone(places[static_cast<std::size_t>(place_taken - 1)].zone);
        else r.add_own("zone", std::string(no_atlas_place), std::string(zone_form_with_atlas));
    }

    v.zodiac = take(r, "zodiac", check_zodiac(form.zodiac));

    if (r.empty()) {
        NatalData data;
        put_birth_values(data, v);
        check.natal = data;
    }
    return check;
}

nlohmann::json chart_check_json(const ChartCheck& check) {
    nlohmann::json body = {{"refusals", refusals_json(check.refusals)},
                           {"asks",
                            {{"zone_hours", check.asks_zone_hours},
                             {"moment", check.asks_moment},
                             {"delta_t", check.asks_delta_t}}}};
    if (check.zone) {
        nlohmann::json birth = candidate_json(*check.zone);
        if (check.delta_t) birth["delta_t"] = std::to_string(*check.delta_t);
        body["birth"] = birth;
    }
    if (check.database_zone && check.database_zone->kind != ClockKind::unique)
        body["clock"] = {{"kind", check.database_zone->kind == ClockKind::skipped ? "skipped" : "repeated"},
                         {"zone", check.database_zone_name},
                         {"earlier", candidate_json(check.database_zone->earlier)},
                         {"later", candidate_json(check.database_zone->later)}};
    nlohmann::json offered = nlohmann::json::object();
    if (check.offered_latitude) offered["latitude"] = offered_json(Axis::latitude, *check.offered_latitude);
    if (check.offered_longitude) offered["longitude"] = offered_json(Axis::longitude, *check.offered_longitude);
    body["offered"] = offered;
    return body;
}

}  // namespace web
