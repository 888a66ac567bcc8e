#pragma once
// The two pair selections of a new format: the defaults (every transit-natal contact but those of
// the transiting Moon; every transit-transit pair but those with the Moon or the Node) and every
// pair. A job that makes its format without the selection dialogs gets, for each table its job
// would ask about, the default or every pair; a table not asked about keeps its values.
#include "formats/format_file.h"

void set_default_transit_natal(TransitNatalTable& table);
void set_default_transit_transit(TransitTransitTable& table);
void select_every_transit_natal(TransitNatalTable& table);
void select_every_transit_transit(TransitTransitTable& table);

enum class PairChoice { defaults, every_pair };
// compare_with_chart asks about the transit-natal table, transit_transit about the other one.
void preset_pair_selections(PairChoice choice, bool compare_with_chart, bool transit_transit,
                            TransitNatalTable& transit_natal, TransitTransitTable& transit_transit_table);
