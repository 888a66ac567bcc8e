/*
 * Asks for the ten items of a birth, lets the operator review them and writes them to the natal
 * data file. Each question puts the accepted value into entry.data, for the file, and its text
 * into entry.display, for the review. The items depend on each other through the entry: zone hours
 * come from the date, clock time and zone name, and the place fills a list of atlas matches from
 * which the latitude picks one. That pick supplies the longitude offered next and, if the zone was
 * left to the atlas, the zone as well, so the order of the questions matters.
 */
#include "stages/front/natal_dialog.h"

#include "common/chart_points.h"
#include "common/record_text.h"
#include "job_checks/job_values.h"
#include "stages/front/answers.h"
#include "stages/front/zone_delta_t.h"

// Indexed from 1 by item number. The labels of items 4 and 5 are shared constants; the first is
// also printed when the database supplies the hours.
const Table<std::string_view, 10>& natal_item_labels() {
    static const Table<std::string_view, 10> labels{{{
        " 1. Name ................................ ",
        " 2. Date: MM/DD/YYYY .................... ",
        " 3. Time: HH:MM:SS ...................... ",
        zone_hours_label,
        delta_t_label,
        " 6. Select house system ................. ",
        " 7. Place ............................... ",
        " 8. Latitude:   DD, N or S, MM, SS ...... ",
        " 9. Longitude: DDD, E or W, MM, SS ...... ",
        "10. Zodiac: (T)ropical or (S)idereal .... ",
    }}};
    return labels;
}

namespace {

std::string_view label(int item) { return natal_item_labels()[item]; }

// The pattern of the simple items: ask until the check accepts, then set data and display
// together. Setting only one would make the review differ from the file.
void ask_name(Console& console, NatalEntry& entry) {
    const std::string name = ask_checked(console, label(1), check_name);
    put_birth_values(entry.data, {.name = name});
    entry.display[1] = name;
}

void ask_date(Console& console, NatalEntry& entry) {
    const CalendarDate date = ask_checked(console, label(2), check_birth_date);
    put_birth_values(entry.data, {.date = date});
    entry.display[2] = date_display(date.month, date.day, date.year);
}

// The hours and abbreviation of a tz database zone for the birth date and clock time, asking
// which moment a repeated clock time was; false for a clock time the zone skipped.
bool zone_hours_from_database(Console& console, NatalEntry& entry) {
    const CalendarDate date{entry.data.month, entry.data.day, entry.data.year};
    // Needs the birth date and entry.clock_seconds to be set already. When the zone cannot be
    // resolved the data and display stay untouched, and the caller asks for the time again.
    const Checked<BirthZone> found = zone_at_birth(entry.zone_name, date, entry.clock_seconds);
    if (!found) return false;
    if (found->kind == ClockKind::skipped) {
        show_line(console, skipped_clock_time);
        return false;
    }
    // An unambiguous time also uses the earlier candidate. Only a repeated one needs the question:
    // 1:30 AM on the autumn change in New York is first EDT, 4 hours west, and then EST, 5 hours
    // west.
    ZoneCandidate moment = found->earlier;
    if (found->kind == ClockKind::repeated) {
        show_line(console, "That clock time came twice there, when the clocks were put back:");
        show_line(console, "    1 = the first time, " + found->earlier.abbreviation + ", hours from Greenwich " +
                               plain_number(found->earlier.hours_west));
        show_line(console, "    2 = the second time, " + found->later.abbreviation + ", hours from Greenwich " +
                               plain_number(found->later.hours_west));
        if (ask_checked(console, "    Which one? (1 or 2) ................ ", check_repeated_time_choice) == 2)
            moment = found->later;
    }
    put_birth_values(entry.data, {.zone_abbreviation = moment.kept_abbreviation(), .zone_hours = moment.hours_west});
    // Reads the abbreviation back from entry.data, so it must follow the put above.
    entry.display[3] = entry.clock_text + entry.data.zone_abbreviation + " " + entry.zone_name;
    entry.display[4] = plain_number(entry.data.zone_hours);
    show_line(console, std::string(zone_hours_label) + entry.display[4]);
    return true;
}

// Item 3 with the zone hours of item 4 that follow from it. The zone is an abbreviation, a zone
// of the tz database, or (atlas_allowed) ATLAS, the zone of the place taken from the atlas at
// item 8.
void ask_time(Console& console, NatalEntry& entry, bool atlas_allowed = true) {
    for (;;) {
        const ClockTime time = ask_checked(console, label(3), check_clock_time);
        const std::string am_pm = ask_checked(console, "    AM or PM ............................ ", check_am_pm);
        const ZoneText zone = ask_zone(console, "    Time zone abbreviation .............. ", atlas_allowed);
        entry.clock_seconds = clock_seconds(time, am_pm);
        put_birth_values(entry.data, {.clock_time = time.hours, .am_pm = am_pm});
        entry.clock_text = time.text + " " + am_pm + " ";
        const std::string& clock_text = entry.clock_text;
        // Both zone fields are replaced on each pass, so that nothing of a zone given earlier
        // survives a new answer.
        entry.zone_name = zone.zone_name;
        entry.zone_from_atlas = zone.from_atlas;
        if (zone.from_atlas) {
            put_birth_values(entry.data, {.zone_abbreviation = "    "});
            entry.display[3] = clock_text + "(zone from the atlas)";
            entry.display[4] = "(from the atlas)";
            show_line(console, "    The zone follows from the place of item 7, taken from the atlas at item 8");
            return;
        }
        std::optional<float> typed_hours;
        if (zone.short_name()) typed_hours = ask_hours_or_zone(console, zone);
        // A zone name without typed hours is looked up in the database. If the lookup fails, the
        // whole of item 3 is asked again, because either the clock time or the zone may be what
        // has to change.
        if (!zone.zone_name.empty() && !typed_hours) {
            if (zone_hours_from_database(console, entry)) return;
            continue;
        }
        // Clearing the name marks the hours as settled by abbreviation or by hand. With a name
        // left here, a later change of the date would look the zone up and overwrite them.
        entry.zone_name.clear();
        put_birth_values(entry.data, {.zone_abbreviation = zone.abbreviation});
        entry.display[3] = clock_text + zone.abbreviation;
        const ZoneHours hours =
            typed_hours ? ZoneHours{*typed_hours, plain_number(*typed_hours)} : zone_hours_loud(console, zone.abbreviation);
        put_birth_values(entry.data, {.zone_hours = hours.hours_west});
        entry.display[4] = hours.display;
        return;
    }
}

// A zone left to the atlas becomes the zone of the place taken; without one it is asked.
void settle_atlas_zone(Console& console, NatalEntry& entry) {
    // The flag is cleared before the lookup, so a successful one ends the loop. If the lookup
    // fails, item 3 is asked again and may be answered with ATLAS once more, which sets the flag
    // and brings another pass. With no place taken, ATLAS is not allowed in the new question, so
    // one round is enough.
    while (entry.zone_from_atlas) {
        const bool taken = entry.place_taken >= 1 &&
                           entry.place_taken <= static_cast<int>(entry.places.size());
        if (!taken) {
            show_line(console, "No place was taken from the atlas for the zone: item 3 again, with a zone.");
            ask_time(console, entry, false);
            return;
        }
        entry.zone_from_atlas = false;
        entry.zone_name = entry.places[static_cast<std::size_t>(entry.place_taken - 1)].zone;
        show_line(console, "    Zone from the atlas ................ " + entry.zone_name);
        if (!zone_hours_from_database(console, entry)) ask_time(console, entry);
    }
}

void ask_place(Console& console, NatalEntry& entry) {
    const std::string place = ask_checked(console, label(7), check_place);
    put_birth_values(entry.data, {.place = place});
    entry.display[7] = place;
    // place_taken is a position in the old list of matches and would point at a different place in
    // the new one.
    entry.place_taken = 0;
    const Outcome<atlas::Lookup> found = places_named(place);
    if (!found) {
        // Places read from a damaged atlas could be wrong: none is offered.
        entry.places.clear();
        show_line(console, "    The atlas " + std::string(atlas::working_file_name) +
                               " is missing or cannot be read: no place is offered.");
        return;
    }
    entry.places = found->places;
    if (entry.places.empty() && !without_surrounding_blanks(place).empty()) {
        // A typing slip gets the names it came near; the place stands as typed all the same.
        show_line(console, "    " + std::string(no_such_place) + ".");
        if (const std::string nearest = nearest_place_names(place); !nearest.empty())
            show_line(console, "    Nearest names: " + nearest + " (item 7 again to take one)");
        return;
    }
    show_line(console, "    Found in the atlas:");
    // Shown from 1 because these are the numbers the operator types at the latitude; place_taken
    // counts the same way, hence the minus 1 wherever it indexes the list.
    for (std::size_t n = 0; n < entry.places.size(); ++n)
        show_line(console, "    " + std::to_string(n + 1) + ". " + listed_place(entry.places[n]));
    // The list can be shorter than the number of matches: with 25 found and 10 listed, the line
    // says 15 more.
    if (found->total > entry.places.size())
        show_line(console, "    ... " + std::to_string(found->total - entry.places.size()) +
                               " more: a region or a country after a comma narrows the search");
    show_line(console, "    RETURN at the latitude takes place 1, its number another place");
}

void ask_delta_t_item(Console& console, NatalEntry& entry) {
    // Works from the birth date and the zone abbreviation, so items 2 and 3 have to be answered
    // before it.
    const DeltaT delta_t = delta_t_loud(console, entry.data.month, entry.data.day, entry.data.year,
                                        entry.data.zone_abbreviation);
    put_birth_values(entry.data, {.delta_t = delta_t.seconds});
    entry.display[5] = delta_t.display;
}

void ask_house_system(Console& console, NatalEntry& entry) {
    // A refused answer shows the whole menu again, since the prompt itself holds only its last
    // line.
    for (;;) {
        show_line(console, label(6));
        show_line(console);
        show_line(console, "    1 = Koch           2 = Placidus       ");
        show_line(console, "    3 = Regiomontanus  4 = Campanus       ");
        show_line(console, "    5 = Meridian       6 = Topocentric    ");
        const Checked<int16_t> system = check_house_system(ask(console, "    7 = Equal House    8 = Porphyry    .. "));
        if (!system) continue;
        put_birth_values(entry.data, {.house_system = *system});
        entry.display[6] = std::string(house_system_name(*system));
        return;
    }
}

// Items 8 and 9. With places found in the atlas, the prompt offers the value an empty answer
// takes.
void ask_coordinate(Console& console, NatalEntry& entry, int item) {
    const Axis axis = item == 8 ? Axis::latitude : Axis::longitude;
    std::string prompt(label(item));
    if (const int offered = offered_place(axis, entry.places, entry.place_taken); offered > 0)
        prompt += "[" + place_coordinate(axis, entry.places[static_cast<std::size_t>(offered - 1)]) + "] ";
    // The check gets the list and the current pick as well as the typed text, so that an empty
    // answer or a place number can stand for the coordinate of a match.
    const Coordinate c = ask_checked(console, prompt, [&](std::string_view typed) {
        return check_coordinate(axis, typed, entry.places, entry.place_taken);
    });
    // Only the latitude changes the pick. The longitude question then uses that pick, so that both
    // coordinates offered come from the same place.
    if (axis == Axis::latitude) {
        put_birth_values(entry.data, {.latitude = c.degrees});
        entry.place_taken = c.place_taken;
    } else {
        put_birth_values(entry.data, {.longitude = c.degrees});
    }
    entry.display[item] = c.display;
}

void ask_zodiac(Console& console, NatalEntry& entry) {
    const int16_t zodiac = ask_checked(console, label(10), check_zodiac);
    put_birth_values(entry.data, {.zodiac = zodiac});
    entry.display[10] = std::string(zodiac == 1 ? "Sidereal" : "Tropical") + " Zodiac";
}

}  // namespace

void ask_natal_item(Console& console, NatalEntry& entry, int item) {
    switch (item) {
        case 1: ask_name(console, entry); break;
        case 2:
            ask_date(console, entry);
            // The hours of a database zone follow the date as well as the clock time.
            if (!entry.zone_name.empty() && !zone_hours_from_database(console, entry)) ask_time(console, entry);
            break;
        // Item 4 has no question of its own: the hours follow from the zone, so editing them means
        // answering item 3 again.
        case 3:
        case 4: ask_time(console, entry); break;
        case 5: ask_delta_t_item(console, entry); break;
        case 6: ask_house_system(console, entry); break;
        case 7: ask_place(console, entry); break;
        case 8: ask_coordinate(console, entry, item); break;
        case 9:
            ask_coordinate(console, entry, item);
            settle_atlas_zone(console, entry);
            break;
        case 10: ask_zodiac(console, entry); break;
        default: break;
    }
}

void natal_review(Console& console, NatalEntry& entry) {
    for (;;) {
        clear_screen(console);
        for (int item = 1; item <= 10; ++item) show_line(console, std::string(label(item)) + entry.display[item]);
        show_line(console);
        show_line(console);
        show_line(console);
        for (;;) {
            // The whole answer must be the single letter; anything longer is asked again.
            const std::string answer = upper_case(ask(console, "E to Edit, C to Continue "));
            if (answer == "C") return;
            if (answer == "E") break;
        }
        const double item = rounded(ask_number(console, "Which item? "));
        // A number outside 1 to 10 changes nothing and returns to the redrawn list.
        if (item >= 1 && item <= 10) ask_natal_item(console, entry, static_cast<int>(item));
        // Needed when item 3 was edited to ATLAS: the place may have been taken long before, and
        // its zone is applied at once. After item 9 the zone is already settled and this does
        // nothing.
        settle_atlas_zone(console, entry);
    }
}

Outcome<NatalEntry> natal_data_dialog(Console& console, const std::string& file_name) {
    NatalEntry entry;
    clear_screen(console);
    // Item 4 is left out because item 3 settles it. The date comes before the time for the zone
    // lookup, and the place before its coordinates so that matches can be offered.
    for (int item : {1, 2, 3, 5, 6, 7, 8, 9, 10}) ask_natal_item(console, entry, item);
    natal_review(console, entry);
    // Written only after the review is accepted; a failed write returns the message instead of the
    // entry.
    if (!write_natal_data(file_name, entry.data))
        return failure("cannot write the natal data file " + file_name);
    return entry;
}
