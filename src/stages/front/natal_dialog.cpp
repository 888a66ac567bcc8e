#include "stages/front/natal_dialog.h"


#include "common/number_form.h"
#include "common/record_text.h"
#include "common/time_zones.h"
#include "stages/front/answers.h"
#include "stages/front/front_tables.h"
#include "stages/front/number_groups.h"
#include "stages/front/zone_delta_t.h"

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

std::string date_display(int month, int day, int year) {
    return std::string(month_name(month)) + number_form_bare(static_cast<float>(day)) + "," +
           number_form_bare(static_cast<float>(year));
}

namespace {

std::string_view label(int item) { return natal_item_labels()[item]; }

std::string ask_limited_text(Console& console, int item, std::string_view too_long,
                             std::string_view not_printable) {
    for (;;) {
        std::string text = ask(console, label(item));
        if (text.size() > 24) show_line(console, too_long);
        else if (first_control_character(text) != std::string_view::npos) show_line(console, not_printable);
        else return text;
    }
}

void ask_date(Console& console, NatalEntry& entry) {
    for (;;) {
        const NumberGroups g = parse_number_groups(ask(console, label(2)));
        const double month = rounded(g.values[1]);
        const double day = rounded(g.values[2]);
        const double year = rounded(g.values[3]);
        if (year < first_year || year > last_year) {
            show_line(console, year_out_of_range);
            continue;
        }
        if (month < 1 || month > 12) {
            show_line(console, month_out_of_range);
            continue;
        }
        const int length = month_length(static_cast<int>(month), static_cast<int>(year));
        if (day < 1 || day > length) {
            show_line(console, std::string(day_out_of_range) + number_form(static_cast<float>(length)));
            continue;
        }
        entry.data.month = static_cast<int16_t>(month);
        entry.data.day = static_cast<int16_t>(day);
        entry.data.year = static_cast<int16_t>(year);
        entry.display[2] = date_display(entry.data.month, entry.data.day, entry.data.year);
        return;
    }
}

std::string padded_abbreviation(std::string text) {
    text.resize(4, ' ');
    return text;
}

// The hours and abbreviation of a tz database zone for the birth date and clock time, asking
// which moment a repeated clock time was; false for a clock time the zone skipped.
bool zone_hours_from_database(Console& console, NatalEntry& entry) {
    const std::optional<ClockLookup> found =
        zone_at_clock(entry.zone_name, entry.data.year, entry.data.month, entry.data.day,
                      entry.clock_seconds);
    if (!found) return false;
    if (found->kind == ClockKind::skipped) {
        show_line(console, skipped_clock_time);
        return false;
    }
    ZoneMoment moment = found->earlier;
    if (found->kind == ClockKind::repeated) {
        show_line(console, "That clock time came twice there, when the clocks were put back:");
        show_line(console, "    1 = the first time, " + found->earlier.abbreviation + ", hours from Greenwich " +
                               plain_number(hours_west_of(found->earlier.offset_seconds)));
        show_line(console, "    2 = the second time, " + found->later.abbreviation + ", hours from Greenwich " +
                               plain_number(hours_west_of(found->later.offset_seconds)));
        for (;;) {
            const double which = rounded(ask_number(console, "    Which one? (1 or 2) ................ "));
            if (which == 1 || which == 2) {
                if (which == 2) moment = found->later;
                break;
            }
        }
    }
    entry.data.zone_abbreviation = padded_abbreviation(short_abbreviation(moment.abbreviation));
    entry.data.zone_hours = hours_west_of(moment.offset_seconds);
    entry.display[3] = entry.clock_text + entry.data.zone_abbreviation + " " + entry.zone_name;
    entry.display[4] = plain_number(entry.data.zone_hours);
    show_line(console, std::string(zone_hours_label) + entry.display[4]);
    return true;
}

// Item 3 with the zone hours of item 4 that follow from it. The zone is an abbreviation, a zone
// of the tz database, or (atlas_allowed, an empty answer) the zone of the place taken from the
// atlas at item 8.
void ask_time(Console& console, NatalEntry& entry, bool atlas_allowed = true) {
    for (;;) {
        NumberGroups g;
        for (;;) {
            g = parse_number_groups(ask(console, label(3)));
            if (g.values[1] > 12) {
                show_line(console, hours_out_of_range);
                continue;
            }
            if (g.values[2] > 59 || g.values[3] > 59) {
                show_line(console, minutes_out_of_range);
                continue;
            }
            break;
        }
        const float clock = static_cast<float>(g.values[1]) + static_cast<float>(g.values[2]) / 60.0f +
                            static_cast<float>(g.values[3]) / 3600.0f;
        std::string am_pm;
        for (;;) {
            am_pm = upper_case(ask(console, "    AM or PM ............................ "));
            if (am_pm.empty()) am_pm = "AM";
            if (am_pm == "AM" || am_pm == "PM") break;
        }
        const ZoneAnswer zone =
            ask_zone(console, "    Time zone abbreviation .............. ", atlas_allowed);
        const int hours_24 = static_cast<int>(g.values[1]) % 12 + (am_pm == "PM" ? 12 : 0);
        entry.clock_seconds =
            hours_24 * 3600 + static_cast<int>(g.values[2]) * 60 + static_cast<int>(g.values[3]);
        entry.data.clock_time = clock;
        entry.data.am_pm = am_pm;
        entry.clock_text = g.groups[1] + ":" + g.groups[2] + ":" + g.groups[3] + " " + am_pm + " ";
        const std::string& clock_text = entry.clock_text;
        entry.zone_name = zone.zone_name;
        entry.zone_from_atlas = zone.from_atlas;
        if (zone.from_atlas) {
            entry.data.zone_abbreviation = "    ";
            entry.display[3] = clock_text + "(zone from the atlas)";
            entry.display[4] = "(from the atlas)";
            show_line(console, "    The zone follows from the place of item 7, taken from the atlas at item 8");
            return;
        }
        if (!zone.zone_name.empty()) {
            if (zone_hours_from_database(console, entry)) return;
            continue;
        }
        entry.data.zone_abbreviation = zone.abbreviation;
        entry.display[3] = clock_text + zone.abbreviation;
        const ZoneHours hours = zone_hours_loud(console, zone.abbreviation);
        entry.data.zone_hours = hours.hours_west;
        entry.display[4] = hours.display;
        return;
    }
}

// A zone left to the atlas becomes the zone of the place taken; without one it is asked.
void settle_atlas_zone(Console& console, NatalEntry& entry) {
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
    entry.data.place = ask_limited_text(console, 7, place_too_long, place_not_printable);
    entry.display[7] = entry.data.place;
    entry.place_taken = 0;
    const atlas::Lookup found = atlas::find_places(std::string(atlas::working_file_name), entry.data.place,
                                                   listed_places);
    if (!found.readable) {
        // Places read from a damaged atlas could be wrong: none is offered.
        entry.places.clear();
        show_line(console, "    The atlas " + std::string(atlas::working_file_name) +
                               " is missing or cannot be read: no place is offered.");
        return;
    }
    entry.places = found.places;
    if (entry.places.empty()) return;
    show_line(console, "    Found in the atlas:");
    for (std::size_t n = 0; n < entry.places.size(); ++n) {
        const atlas::Place& p = entry.places[n];
        show_line(console, "    " + std::to_string(n + 1) + ". " + atlas::place_title(p) + "  " +
                               atlas::latitude_text(p.latitude) + " " + atlas::longitude_text(p.longitude) +
                               " " + p.zone);
    }
    if (found.total > entry.places.size())
        show_line(console, "    ... " + std::to_string(found.total - entry.places.size()) +
                               " more: a region or a country after a comma narrows the search");
    show_line(console, "    RETURN at the latitude takes place 1, its number another place");
}

void ask_delta_t_item(Console& console, NatalEntry& entry) {
    const DeltaT delta_t = delta_t_loud(console, entry.data.month, entry.data.day, entry.data.year,
                                        entry.data.zone_abbreviation);
    entry.data.delta_t = delta_t.seconds;
    entry.display[5] = delta_t.display;
}

void ask_house_system(Console& console, NatalEntry& entry) {
    for (;;) {
        show_line(console, label(6));
        show_line(console);
        show_line(console, "    1 = Koch           2 = Placidus       ");
        show_line(console, "    3 = Regiomontanus  4 = Campanus       ");
        show_line(console, "    5 = Meridian       6 = Topocentric    ");
        const auto value = parse_number(ask(console, "    7 = Equal House    8 = Porphyry    .. "));
        if (!value) continue;
        const double number = rounded(*value);
        if (number < 1 || number > 8) continue;
        entry.data.house_system = static_cast<int16_t>(number);
        entry.display[6] = std::string(house_system_name(entry.data.house_system));
        return;
    }
}

// Items 8 and 9: degrees, a letter, minutes and seconds; the second letter counts from 360. With
// places found in the atlas, RETURN takes the place's value (at item 8 the first place, or the
// one whose number is typed).
void ask_angle(Console& console, NatalEntry& entry, int item) {
    const bool latitude = item == 8;
    const std::string plain = latitude ? "N" : "E";
    const std::string from_360 = latitude ? "S" : "W";
    const double limit = latitude ? 90.0 : 180.0;
    const int count = static_cast<int>(entry.places.size());
    for (;;) {
        int offered = latitude ? (count > 0 ? 1 : 0) : entry.place_taken;
        if (offered > count) offered = 0;
        std::string prompt(label(item));
        std::string offer;
        if (offered > 0) {
            const atlas::Place& p = entry.places[static_cast<std::size_t>(offered - 1)];
            offer = latitude ? atlas::latitude_text(p.latitude) : atlas::longitude_text(p.longitude);
            prompt += "[" + offer + "] ";
        }
        std::string answer = ask(console, prompt);
        int taken = 0;
        if (offered > 0 && answer.empty()) {
            taken = offered;
        } else if (latitude && count > 0 && !answer.empty() &&
                   answer.find_first_not_of("0123456789") == std::string::npos &&
                   answer.size() <= 2 && std::stoi(answer) >= 1 && std::stoi(answer) <= count) {
            taken = std::stoi(answer);
        }
        if (taken > 0) {
            const atlas::Place& p = entry.places[static_cast<std::size_t>(taken - 1)];
            answer = latitude ? atlas::latitude_text(p.latitude) : atlas::longitude_text(p.longitude);
        }
        const NumberGroups g = parse_number_groups(answer);
        if (g.letters != plain && g.letters != from_360) continue;
        if (g.values[1] + g.values[2] / 60.0 + g.values[3] / 3600.0 > limit) {
            show_line(console, latitude ? latitude_out_of_range : longitude_out_of_range);
            continue;
        }
        float degrees = static_cast<float>(g.values[1]) + static_cast<float>(g.values[2]) / 60.0f +
                        static_cast<float>(g.values[3]) / 3600.0f;
        if (g.letters == from_360) degrees = 360.0f - degrees;
        (latitude ? entry.data.latitude : entry.data.longitude) = degrees;
        entry.display[item] = g.groups[1] + g.letters + g.groups[2] + "'" + g.groups[3] + "\"";
        if (latitude) entry.place_taken = taken;
        return;
    }
}

void ask_zodiac(Console& console, NatalEntry& entry) {
    for (;;) {
        const std::string answer = ask(console, label(10));
        if (answer.empty()) continue;
        const std::string first = upper_case(answer.substr(0, 1));
        if (first != "T" && first != "S") continue;
        entry.data.zodiac = first == "S" ? 1 : 0;
        entry.display[10] = std::string(first == "S" ? "Sidereal" : "Tropical") + " Zodiac";
        return;
    }
}

}  // namespace

void ask_natal_item(Console& console, NatalEntry& entry, int item) {
    switch (item) {
        case 1:
            entry.data.name = ask_limited_text(console, 1, name_too_long, name_not_printable);
            entry.display[1] = entry.data.name;
            break;
        case 2:
            ask_date(console, entry);
            // The hours of a database zone follow the date as well as the clock time.
            if (!entry.zone_name.empty() && !zone_hours_from_database(console, entry)) ask_time(console, entry);
            break;
        case 3:
        case 4: ask_time(console, entry); break;
        case 5: ask_delta_t_item(console, entry); break;
        case 6: ask_house_system(console, entry); break;
        case 7: ask_place(console, entry); break;
        case 8: ask_angle(console, entry, item); break;
        case 9:
            ask_angle(console, entry, item);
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
            const std::string answer = upper_case(ask(console, "E to Edit, C to Continue "));
            if (answer == "C") return;
            if (answer == "E") break;
        }
        const double item = rounded(ask_number(console, "Which item? "));
        if (item >= 1 && item <= 10) ask_natal_item(console, entry, static_cast<int>(item));
        settle_atlas_zone(console, entry);
    }
}

Outcome<NatalEntry> natal_data_dialog(Console& console, const std::string& file_name) {
    NatalEntry entry;
    clear_screen(console);
    for (int item : {1, 2, 3, 5, 6, 7, 8, 9, 10}) ask_natal_item(console, entry, item);
    natal_review(console, entry);
    if (!write_natal_data(file_name, entry.data))
        return failure("cannot write the natal data file " + file_name);
    return entry;
}
