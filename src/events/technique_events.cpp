/*
 * Checks, names and describes the events of progressions, directions and returns for the event
 * files. The aspect number steers nearly everything: 1 to 20 is an aspect to a natal point, while
 * a progression may instead hold one of the progressed codes for a station, a sign or house entry
 * or a lunation. Returns are told apart by their kind and their first point.
 */
#include "events/technique_events.h"

#include "common/chart_points.h"
#include "events/event_stream.h"
#include "formats/technique_request.h"

namespace events {

// The meaning of second and state depends on the aspect number, so their ranges are tested only
// for a true aspect. A return is settled first, by its point alone, and a direction with an aspect
// number outside 1 to 20 is refused.
bool valid_technique_event(const JournalEvent& e) {
    if (e.kind == return_kind) return e.first == 1 || e.first == 2;
    if (e.aspect >= 1 && e.aspect <= 20) return e.second >= 1 && e.second <= 13 && e.state >= 0 && e.state <= 2;
    if (e.kind != progression_kind) return false;
    return e.aspect >= progressed_station && e.aspect <= progressed_full_moon;
}

std::string technique_kind_name(int kind) {
    return kind == progression_kind ? "progression" : kind == direction_kind ? "direction" : "return";
}

bool technique_aspect(const JournalEvent& e) { return e.kind != return_kind && e.aspect >= 1 && e.aspect <= 20; }

// Removes the first occurrence of the position together with the blank before it; a text that does
// not contain it is returned unchanged.
std::string technique_summary(const JournalEvent& e) {
    std::string text = e.text;
    const std::string position = " " + position_text(e.first_position);
    if (const std::size_t at = text.find(position); at != std::string::npos) text.erase(at, position.size());
    return text;
}

// Expects the caller to have set body already, and overwrites the name in it. An aspect is
// finished after its natal point and angle; everything else goes on to the switch.
void add_technique_fields(nlohmann::ordered_json& j, const JournalEvent& e) {
    j["body"]["name"] = technique_point_name(e.first);
    if (technique_aspect(e)) {
        j["natal_point"] = {{"number", e.second}, {"name", technique_point_name(e.second)}};
        j["aspect"] = {{"name", e.aspect_name}, {"angle", e.aspect_angle}};
        return;
    }
    switch (e.aspect) {
        case progressed_station: j["station"] = e.state == 1 ? "retrograde" : "direct"; break;
        case progressed_sign_entry: j["sign"] = e.second; break;
        case progressed_house_entry:
            // The state is read differently by each code: 1 marks a retrograde station above, 2 a
            // backward house entry here.
            j["house"] = e.second;
            j["direction"] = e.state == 2 ? "backward" : "forward";
            break;
        case progressed_new_moon: j["lunation"] = "new"; break;
        case progressed_full_moon: j["lunation"] = "full"; break;
        // Whatever is no progressed code is taken for a return, solar when the first point is 1
        // and lunar otherwise.
        default: j["return"] = e.first == 1 ? "solar" : "lunar"; break;
    }
}

std::string technique_category(int kind) {
    return kind == progression_kind ? "Progression" : kind == direction_kind ? "Solar arc direction" : "Return";
}

}  // namespace events
