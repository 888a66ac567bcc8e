/*
 * Lets the operator choose which pairs of transiting body and natal point, and which pairs of two
 * transiting bodies, are delineated. Each selection dialog first resets its table to the default,
 * then offers to keep it, to select everything or to go through it row by row. A row is narrowed
 * in the same way, from ALL to ANY to single pairs. selection_check shows the finished tables and
 * runs a dialog again until its table is confirmed. The callers own the tables, which are changed
 * in place.
 */
#include "stages/front/pair_selections.h"

#include "stages/front/answers.h"
#include "stages/front/front_tables.h"

namespace {

std::string name(int body) { return std::string(body_names()[body].name); }

// Pair of two different transiting bodies, held in the row of the higher number.
Flag& pair(TransitTransitTable& table, int a, int b) { return a > b ? table[a][b] : table[b][a]; }

void set_row(TransitNatalTable& table, int body, Flag flag) {
    for (int point = 1; point <= natal_point_count; ++point) table[body][point] = flag;
}

// One body's pairs are spread over its own row and the rows of higher numbers, so each goes
// through pair(). The body itself is skipped because it forms no pair with itself.
void set_pairs_with(TransitTransitTable& table, int body, Flag flag) {
    for (int other = 1; other <= transiting_body_count; ++other)
        if (other != body) pair(table, body, other) = flag;
}

bool keeps_default(Console& console) {
    return keeps_default_selection(ask(console, "Do you want the selection shown? (Y/N) "));
}

bool all_contacts(Console& console) {
    return ask_yes_no(console,
                      "\nDo you want ALL contacts delineated, including Moon-XX? (Y/N) ");
}

void transit_natal_row_dialog(Console& console, TransitNatalTable& table, int body) {
    if (ask_yes_no(console, "Delineate ALL transiting " + name(body) + "-natal XX? (Y/N) ")) {
        set_row(table, body, yes);
        return;
    }
    if (!ask_yes_no(console, "Delineate ANY? (Y/N) ")) {
        set_row(table, body, no);
        return;
    }
    // An answer that is neither Y nor N starts the row again from the first natal point.
    for (int point = 1; point <= natal_point_count;) {
        show(console, "    Delineate transiting " + name(body) + "-natal " + name(point));
        const auto answer = yes_no_of(ask(console, "? (Y/N) "));
        if (!answer) {
            // Flags already answered stay in the table but are overwritten as the row is asked
            // again.
            point = 1;
            continue;
        }
        table[body][point] = flag_of(*answer);
        ++point;
    }
}

// Unlike the transit-natal row, an unclear answer repeats only this pair and keeps the earlier
// ones.
void ask_pair(Console& console, TransitTransitTable& table, int named_first, int named_second) {
    for (;;) {
        show(console, "    Delineate transiting " + name(named_first) + "-transiting " +
                          name(named_second));
        if (const auto answer = yes_no_of(ask(console, "? (Y/N) "))) {
            pair(table, named_first, named_second) = flag_of(*answer);
            return;
        }
    }
}

// A pair belongs to the rows of both its bodies and is stored once, so the later row decides: ALL
// for body 2 sets the pair 5-2, and a no to ANY for body 5 clears it again.
void transit_transit_row_dialog(Console& console, TransitTransitTable& table, int body) {
    if (ask_yes_no(console, "Delineate ALL transiting " + name(body) + "-transiting XX? (Y/N) ")) {
        set_pairs_with(table, body, yes);
        return;
    }
    if (!ask_yes_no(console, "Delineate ANY? (Y/N) ")) {
        set_pairs_with(table, body, no);
        return;
    }
    // The two loops swap the arguments so that the higher number is named first in every question,
    // as the pair is stored.
    for (int other = 1; other < body; ++other) ask_pair(console, table, body, other);
    for (int other = body + 1; other <= transiting_body_count; ++other)
        ask_pair(console, table, other, body);
}

}  // namespace

void transit_natal_selection_dialog(Console& console, TransitNatalTable& table) {
    // Whatever the table held is discarded here, so choices made in an earlier round are not
    // offered again.
    set_default_transit_natal(table);
    show_line(console);
    show_line(console, "The default transit-natal selection is:");
    show_line(console, "    * Transiting Moon-natal anything ......... don't mention");
    show_line(console, "    * All other transit-natal contacts ....... mention");
    if (keeps_default(console)) return;
    if (all_contacts(console)) {
        select_every_transit_natal(table);
        return;
    }
    // Each row dialog sets every point of its row, so nothing of the default remains after this
    // loop.
    for (int body = 1; body <= transiting_body_count; ++body)
        transit_natal_row_dialog(console, table, body);
}

void transit_transit_selection_dialog(Console& console, TransitTransitTable& table) {
    set_default_transit_transit(table);
    show_line(console);
    show_line(console, "The default transit-transit selection is:");
    show_line(console, "    * Transiting Moon-transiting anything .... don't mention");
    show_line(console, "    * Transiting Node-transiting anything .... don't mention");
    show_line(console, "    * All others ............................. mention");
    if (keeps_default(console)) return;
    if (all_contacts(console)) {
        select_every_transit_transit(table);
        return;
    }
    // Body 1 has no row of its own, since its pairs are held in the rows of the higher numbers and
    // asked there.
    for (int body = 2; body <= transiting_body_count; ++body)
        transit_transit_row_dialog(console, table, body);
}

namespace {

bool choices_correct(Console& console) {
    return ask_yes_no(console, "Are these choices correct? (Y/N) ");
}

void show_transit_natal_check(Console& console, const TransitNatalTable& table) {
    clear_screen(console);
    show_line(console, "Delineate transit-natal pairs shown (transit down/natal across/-1=yes/0=no)");
    show_line(console, abbreviation_heading(natal_point_count));
    for (int body = 1; body <= transiting_body_count; ++body)
        show_line(console, transit_natal_row(table, body));
    show_line(console);
}

void show_transit_transit_check(Console& console, const TransitTransitTable& table) {
    clear_screen(console);
    show_line(console, "Delineate transit-transit pairs shown (-1=yes, 0=no)");
    show_line(console, abbreviation_heading(10));
    for (int body = 2; body <= transiting_body_count; ++body) {
        std::string line = std::string(body_names()[body].abbreviation) + ": ";
        for (int other = 1; other < body; ++other) {
            line += flag_pair(table[body][other]);
            // Column 10 is the last under the heading and takes no comma. Row 2 shows one flag, a
            // comma and then nine dots for columns 2 to 10, where the pair is held in another row
            // or does not exist.
            if (other != 10) line += ",";
        }
        for (int column = body; column <= 10; ++column) line += " . ";
        show_line(console, line);
    }
    show_line(console);
}

}  // namespace

// The transit-natal table has to be confirmed before the transit-transit one is shown. A no starts
// that table's dialog again from its default, not from the choices on the screen.
void selection_check(Console& console, TransitNatalTable& transit_natal,
                     TransitTransitTable& transit_transit) {
    for (;;) {
        show_transit_natal_check(console, transit_natal);
        if (choices_correct(console)) break;
        transit_natal_selection_dialog(console, transit_natal);
    }
    for (;;) {
        show_transit_transit_check(console, transit_transit);
        if (choices_correct(console)) break;
        transit_transit_selection_dialog(console, transit_transit);
    }
}
