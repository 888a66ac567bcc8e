#pragma once
// The two pair selections of a format: which transit-natal contacts and which transit-transit
// pairs are delineated, their dialogs and the check that shows them for confirmation.
#include <string>

#include "common/console.h"
#include "job_checks/pair_selections.h"
#include "stages/front/job.h"

void transit_natal_selection_dialog(Console& console, TransitNatalTable& table);
void transit_transit_selection_dialog(Console& console, TransitTransitTable& table);

// The lines the check shows are those the format file holds (formats/format_file.h).

// Shows both tables in turn and runs a table's dialog again until the operator confirms it.
void selection_check(Console& console, TransitNatalTable& transit_natal,
                     TransitTransitTable& transit_transit);
