/*
 * Asks for the ten items of a birth record, shows them for correction and writes the natal data
 * file. Each question fills two things in the same entry: the typed values that go to the file and
 * the display text that the review prints beside the item's label. Questions repeat until the
 * answer passes their tests, and the values are stored after that. The first pass and the review
 * go through the same item dispatcher, so an edited item gets the same tests as a new one. Delta T
 * is worked out from the date and zone already in the entry, so those must be asked first.
 */
#include "front/natal_dialog.h"

#include <stdexcept>

#include "common/number_form.h"
#include "front/answers.h"
#include "front/front_tables.h"
#include "front/number_groups.h"
#include "front/zone_delta_t.h"

const Table<std::string_view, 10>& natal_item_labels() {
    // Positions count from 1 and match the item numbers printed in the labels, the cases of the
    // dispatcher and the display slots; a reordering has to be made in all of them.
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

// Only the comma is added here, so the blanks in "Mar. 5, 1985" come with the number forms.
std::string date_display(int month, int day, int year) {
    return std::string(month_name(month)) + number_form_bare(static_cast<float>(day)) + "," +
           number_form_bare(static_cast<float>(year));
}

namespace {

std::string_view label(int item) { return natal_item_labels()[item]; }

// Asks again until the text has at most 24 characters, the limit of the name and place in the
// birth record; an empty text is accepted.
std::string ask_limited_text(Console& console, int item, std::string_view too_long) {
    for (;;) {
        std::string text = ask(console, label(item));
        if (text.size() <= 24) return text;
        show_line(console, too_long);
    }
}

void ask_date(Console& console, NatalEntry& entry) {
    for (;;) {
        const NumberGroups g = parse_number_groups(ask(console, label(2)));
        const double month = rounded(g.values[1]);
        const double day = rounded(g.values[2]);
        const double year = rounded(g.values[3]);
        // Year and month are tested before the day because the length of the month depends on
        // both: 2/29/1985 is refused with 28 as the last day, 2/29/1984 passes.
        if (year < 1800 || year > 2000) {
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
        // The entry is changed only here, after all tests, so a refused date leaves the previous
        // one in place and the values fit 16 bits.
        entry.data.month = static_cast<int16_t>(month);
        entry.data.day = static_cast<int16_t>(day);
        entry.data.year = static_cast<int16_t>(year);
        entry.display[2] = date_display(entry.data.month, entry.data.day, entry.data.year);
        return;
    }
}

// Item 3 with the zone hours of item 4 that follow from it.
void ask_time(Console& console, NatalEntry& entry) {
    NumberGroups g;
    float clock = 0;
    for (;;) {
        g = parse_number_groups(ask(console, label(3)));
        // Times are not range-tested, except that the chart computation takes clock times up to
        // 10000 hours only: a larger one would stop the run at chart time.
        if (g.values[1] + g.values[2] / 60.0 + g.values[3] / 3600.0 <= 10000.0) {
            // The clock time becomes decimal hours, so 2:30:00 gives 2 + 30/60 = 2.5. PM adds
            // nothing to it: the hours stay on the 12-hour clock and the half of the day is kept
            // separately.
            clock = static_cast<float>(g.values[1]) + static_cast<float>(g.values[2]) / 60.0f +
                    static_cast<float>(g.values[3]) / 3600.0f;
            break;
        }
        show_line(console, time_out_of_range);
    }
    std::string am_pm;
    for (;;) {
        am_pm = upper_case(ask(console, "    AM or PM ............................ "));
        // An empty answer counts as AM; other answers have to be AM or PM in full, in either case.
        if (am_pm.empty()) am_pm = "AM";
        if (am_pm == "AM" || am_pm == "PM") break;
    }
    const std::string abbreviation =
        ask_zone_abbreviation(console, "    Time zone abbreviation .............. ");
    entry.data.clock_hours = clock;
    entry.data.am_pm = am_pm;
    entry.data.zone_abbreviation = abbreviation;
    // The review shows the groups of the answer, not a time rebuilt from the decimal hours.
    entry.display[3] = g.groups[1] + ":" + g.groups[2] + ":" + g.groups[3] + " " + am_pm + " " +
                       abbreviation;
    // The zone hours are looked up from the abbreviation just given, which is why item 4 has no
    // question of its own.
    const ZoneHours zone = zone_hours_loud(console, abbreviation);
    entry.data.zone_hours_west = zone.hours_west;
    entry.display[4] = zone.display;
}

// Needs the date of item 2 and the zone abbreviation of item 3 in the entry.
void ask_delta_t_item(Console& console, NatalEntry& entry) {
    const DeltaT delta_t = delta_t_loud(console, entry.data.month, entry.data.day, entry.data.year,
                                        entry.data.zone_abbreviation);
    entry.data.delta_t_seconds = delta_t.seconds;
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
        // An answer that is no number, or is outside 1 to 8 after rounding, brings the whole menu
        // up again without a message.
        if (!value) continue;
        const double number = rounded(*value);
        if (number < 1 || number > 8) continue;
        entry.data.house_system = static_cast<int16_t>(number);
        entry.display[6] = std::string(house_menu_name(entry.data.house_system));
        return;
    }
}

// Items 8 and 9: degrees, a letter, minutes and seconds; the second letter counts from 360.
void ask_angle(Console& console, NatalEntry& entry, int item) {
    const bool latitude = item == 8;
    const std::string plain = latitude ? "N" : "E";
    const std::string from_360 = latitude ? "S" : "W";
    const double limit = latitude ? 90.0 : 180.0;
    for (;;) {
        const NumberGroups g = parse_number_groups(ask(console, label(item)));
        // A missing or different letter repeats the question without a message; only an angle over
        // the limit gets one.
        if (g.letters != plain && g.letters != from_360) continue;
        // The limit applies to the whole angle: 90 degrees 0 minutes is accepted as a latitude, 90
        // degrees 1 minute is not.
        if (g.values[1] + g.values[2] / 60.0 + g.values[3] / 3600.0 > limit) {
            show_line(console, latitude ? latitude_out_of_range : longitude_out_of_range);
            continue;
        }
        float degrees = static_cast<float>(g.values[1]) + static_cast<float>(g.values[2]) / 60.0f +
                        static_cast<float>(g.values[3]) / 3600.0f;
        // South and west are stored as 360 minus the angle, so 33 degrees 30 minutes south becomes
        // 360 - 33.5 = 326.5. The display keeps the angle and letter as given.
        if (g.letters == from_360) degrees = 360.0f - degrees;
        (latitude ? entry.data.latitude : entry.data.longitude) = degrees;
        entry.display[item] = g.groups[1] + g.letters + g.groups[2] + "'" + g.groups[3] + "\"";
        return;
    }
}

void ask_zodiac(Console& console, NatalEntry& entry) {
    for (;;) {
        const std::string answer = ask(console, label(10));
        if (answer.empty()) continue;
        // Only the first letter counts, in either case; an empty answer has already gone back to
        // the question.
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
            entry.data.name = ask_limited_text(console, 1, name_too_long);
            entry.display[1] = entry.data.name;
            break;
        case 2: ask_date(console, entry); break;
        // Editing item 4 asks the whole of item 3 again, since the zone hours come from the
        // abbreviation given there.
        case 3:
        case 4: ask_time(console, entry); break;
        case 5: ask_delta_t_item(console, entry); break;
        case 6: ask_house_system(console, entry); break;
        case 7:
            entry.data.place = ask_limited_text(console, 7, place_too_long);
            entry.display[7] = entry.data.place;
            break;
        case 8:
        case 9: ask_angle(console, entry, item); break;
        case 10: ask_zodiac(console, entry); break;
        default: break;
    }
}

// Redraws all ten items after each edit and returns only on C. Changes go straight into the entry;
// nothing is written to disk here.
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
        // A number outside 1 to 10 edits nothing and just shows the list again.
        if (item >= 1 && item <= 10) ask_natal_item(console, entry, static_cast<int>(item));
    }
}

NatalEntry natal_data_dialog(Console& console, const std::string& file_name) {
    NatalEntry entry;
    clear_screen(console);
    // Item 4 is left out because item 3 fills it, and item 5 comes after items 2 and 3 because it
    // uses their results.
    for (int item : {1, 2, 3, 5, 6, 7, 8, 9, 10}) ask_natal_item(console, entry, item);
    natal_review(console, entry);
    // The file is written once, after the operator has confirmed the review; a failed write ends
    // the dialog with an exception instead of a returned entry.
    if (!write_natal_file(file_name, entry.data))
        throw std::runtime_error("cannot write the natal data file " + file_name);
    return entry;
}
