#pragma once
// The phenomena of progressions, directions and returns in the event files: their kind names
// ("progression", "direction", "return"), summaries and the fields of their own.
#include <string>

#include <nlohmann/json.hpp>

#include "formats/event_journal.h"

namespace events {

bool valid_technique_event(const JournalEvent& e);
// "progression", "direction" or "return".
std::string technique_kind_name(int kind);
// The printed text without the moving point's position: 'S.A. Mars conjunct Natal Asc'.
std::string technique_summary(const JournalEvent& e);
// Whether the phenomenon is an aspect (exact, entering or leaving), whose passes form spans.
bool technique_aspect(const JournalEvent& e);
// What the event names besides its kind and state: the natal point and aspect, the sign or house
// entered, the station, the lunation, the return.
void add_technique_fields(nlohmann::ordered_json& j, const JournalEvent& e);
// The calendar category.
std::string technique_category(int kind);

}  // namespace events
