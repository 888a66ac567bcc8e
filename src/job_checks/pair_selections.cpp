/*
 * Fills the two selection tables of a format with defaults or with every pair, and tests whether a
 * format file selects a transit-transit pair. The transit-transit table is triangular: a pair is
 * kept once, with the higher body number as the row, and both the filling and the search loops
 * rely on that.
 */
#include "job_checks/pair_selections.h"

#include "common/chart_points.h"

void set_default_transit_natal(TransitNatalTable& table) {
    for (int body = 1; body <= transiting_body_count; ++body)
        for (int point = 1; point <= natal_point_count; ++point) table[body][point] = body == 2 ? no : yes;
}

void set_default_transit_transit(TransitTransitTable& table) {
    // Resetting the table first clears the diagonal and upper half, which the loops below never
    // write.
    table = TransitTransitTable{};
    // Body 2 is tested on both sides because it is the row in pair 2-1 but the column from pair
    // 3-2 onward.
    for (int a = 2; a <= transiting_body_count; ++a)
        for (int b = 1; b < a; ++b) table[a][b] = (a == 2 || b == 2 || a == 11) ? no : yes;
}

void select_every_transit_natal(TransitNatalTable& table) {
    for (int body = 1; body <= transiting_body_count; ++body)
        for (int point = 1; point <= natal_point_count; ++point) table[body][point] = yes;
}

void select_every_transit_transit(TransitTransitTable& table) {
    table = TransitTransitTable{};
    for (int a = 2; a <= transiting_body_count; ++a)
        for (int b = 1; b < a; ++b) table[a][b] = yes;
}

void preset_pair_selections(PairChoice choice, bool compare_with_chart, bool transit_transit,
                            TransitNatalTable& transit_natal, TransitTransitTable& transit_transit_table) {
    // Each table is handled on its own, so a job may preset both, one or neither.
    if (compare_with_chart) {
        if (choice == PairChoice::every_pair) select_every_transit_natal(transit_natal);
        else set_default_transit_natal(transit_natal);
    }
    if (transit_transit) {
        if (choice == PairChoice::every_pair) select_every_transit_transit(transit_transit_table);
        else set_default_transit_transit(transit_transit_table);
    }
}

std::optional<bool> selects_transit_transit_pair(const std::string& file_name) {
    const Outcome<PairSelections> read = read_format_file(file_name, true);
    // An unreadable file gives no answer, which callers must keep apart from false, a file that
    // was read but selects no pair.
    if (!read) return std::nullopt;
    // Only cells below the diagonal are searched, and other nonzero flags do not count as
    // selected.
    for (int row = 2; row <= transiting_body_count; ++row)
        for (int column = 1; column < row; ++column)
            if (read->transit_transit[row][column] == -1) return true;
    return false;
}

std::string no_printable_pair_warning(const std::string& format_file) {
    return format_file + " selects no transit-transit pair: no contact to print.";
}
