#pragma once
// The two pair selections of a new format: the defaults (every transit-natal contact but those of
// the transiting Moon; every transit-transit pair but those with the Moon or the Node) and every
// pair. A job that makes its format without the selection dialogs gets, for each table its job
// would ask about, the default or every pair; a table not asked about keeps its values.
#include <optional>
#include <string>

#include "formats/format_file.h"

// Whether the format file selects any transit-transit pair the report searches: a pair whose
// flag, read as the report reads it, is exactly -1. Nothing when the file cannot be read.
std::optional<bool> selects_transit_transit_pair(const std::string& file_name);
// Shown for a job without a chart whose format file selects no transit-transit pair: such a job
// prints "No phenomena" for every day.
std::string no_printable_pair_warning(const std::string& format_file);

void set_default_transit_natal(TransitNatalTable& table);
void set_default_transit_transit(TransitTransitTable& table);
void select_every_transit_natal(TransitNatalTable& table);
void select_every_transit_transit(TransitTransitTable& table);

enum class PairChoice { defaults, every_pair };
// compare_with_chart asks about the transit-natal table, transit_transit about the other one.
void preset_pair_selections(PairChoice choice, bool compare_with_chart, bool transit_transit,
                            TransitNatalTable& transit_natal, TransitTransitTable& transit_transit_table);
