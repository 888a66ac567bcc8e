#pragma once
// The two pair selections of a format: which transit-natal contacts and which transit-transit
// pairs are delineated, their dialogs and the check that shows them for confirmation.
#include <string>

#include "common/console.h"
#include "front/job.h"

void set_default_transit_natal(TransitNatalTable& table);
void set_default_transit_transit(TransitTransitTable& table);

void transit_natal_selection_dialog(Console& console, TransitNatalTable& table);
void transit_transit_selection_dialog(Console& console, TransitTransitTable& table);

// "-1" or " 0", two characters.
std::string flag_pair(Flag flag);
// The lines the check shows and the format file holds: "    SU MO ... " and "SU: -1,-1,...".
std::string abbreviation_heading(int count);
std::string transit_natal_row(const TransitNatalTable& table, int body);
std::string transit_transit_row(const TransitTransitTable& table, int body);

// Shows both tables in turn and runs a table's dialog again until the operator confirms it.
void selection_check(Console& console, TransitNatalTable& transit_natal,
                     TransitTransitTable& transit_transit);
