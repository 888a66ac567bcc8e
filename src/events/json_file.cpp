#include <nlohmann/json.hpp>

#include "common/chart_points.h"
#include "events/event_files.h"
#include "events/technique_events.h"
#include "formats/technique_request.h"

namespace events {

namespace {

using Json = nlohmann::ordered_json;

// Longitudes to the arc minute, written with four decimals.
double rounded_4(double value) { return std::round(value * 10000.0) / 10000.0; }

Json body_of(int number, const JournalPosition& p) {
    return Json{{"number", number},
                {"name", std::string(point_name(number))},
                {"longitude", rounded_4(longitude_of(p))},
                {"position", position_text(p)},
                {"retrograde", p.retrograde}};
}

Json phenomenon_of(const StreamPhenomenon& p) {
    const JournalEvent& e = p.printed;
    Json j;
    j["uid"] = p.uid;
    // A stationary contact has no time to the minute: no UTC instant, and its printed day.
    j["utc"] = p.stationary ? Json(nullptr) : Json(utc_text(p.utc));
    j["local"] = {{"time", p.stationary ? iso_date(p.printed_date) : local_text(p.local)},
                  {"utc_offset", offset_text(p.utc_offset_minutes)},
                  {"zone", trimmed(e.zone_abbreviation)},
                  {"printed_date", trimmed(e.date_text)},
                  {"printed_time", trimmed(e.time_text)}};
    j["kind"] = kind_name(e.kind);
    j["state"] = state_name(e);
    if (e.kind == 3 || e.kind == 5) j["direction"] = direction_name(e);
    j["body"] = body_of(e.first, e.first_position);
    if (is_technique_kind(e.kind)) add_technique_fields(j, e);
    if (const int point = natal_point_of(e); point != 0)
        j["natal_point"] = {{"number", point}, {"name", std::string(point_name(point))}};
    if (e.kind == 2) j["second_body"] = body_of(e.second, e.second_position);
    if (e.kind == 3) j["house"] = e.second;
    if (e.kind == 1 || e.kind == 2) j["aspect"] = {{"name", e.aspect_name}, {"angle", e.aspect_angle}};
    if (e.kind == 5) j["sign"] = {{"number", e.second}, {"name", std::string(zodiac_sign_name(e.second))}};
    if (e.kind == 7)
        j["eclipse"] = {{"body", eclipse_body_name(e)},
                        {"type", eclipse_type_name(e)},
                        {"magnitude", eclipse_body_name(e) == "solar" ? Json(e.magnitude) : Json(nullptr)}};
    if (p.until_utc) j["until"] = utc_text(*p.until_utc);
    j["summary"] = p.summary;
    j["text"] = e.text;
    j["state_word"] = e.state_word;
    j["interpretation"] = e.interpretation;
    j["span"] = p.span_uid.empty() ? Json(nullptr) : Json(p.span_uid);
    if (p.stationary) j["time_note"] = stationary_time_note;
    return j;
}

Json index_utc(const EventStream& stream, const std::optional<std::size_t>& index) {
    if (!index) return nullptr;
    return instant_text(stream.phenomena[*index]);
}

Json span_of(const EventStream& stream, const StreamSpan& span) {
    Json exact = Json::array();
    for (std::size_t n : span.exact) exact.push_back(instant_text(stream.phenomena[n]));
    const std::size_t any = span.entering ? *span.entering : span.exact.empty() ? *span.leaving : span.exact.front();
    const JournalEvent& e = stream.phenomena[any].printed;
    Json j;
    j["uid"] = span.uid;
    j["summary"] = span.summary;
    j["kind"] = kind_name(e.kind);
    j["body"] = {{"number", e.first}, {"name", std::string(point_name(e.first))}};
    if (span.until) {
        j["entering"] = index_utc(stream, span.entering);
        j["exact"] = exact;
        j["leaving"] = utc_text(*span.until);
        return j;
    }
    if (e.kind == 1) j["natal_point"] = {{"number", e.second}, {"name", std::string(point_name(e.second))}};
    else if (!is_technique_kind(e.kind)) j["second_body"] = {{"number", e.second}, {"name", std::string(point_name(e.second))}};
    j["aspect"] = {{"name", e.aspect_name}, {"angle", e.aspect_angle}};
    if (is_technique_kind(e.kind)) add_technique_fields(j, e);
    j["entering"] = index_utc(stream, span.entering);
    j["exact"] = exact;
    j["leaving"] = index_utc(stream, span.leaving);
    return j;
}

}  // namespace

std::string json_text(const EventStream& stream) {
    const JournalJob& job = stream.job;
    Json doc;
    doc["format"] = "orbwright-skyledger-events";
    doc["version"] = 1;
    Json j;
    j["title"] = job.title;
    j["chart"] = job.compare_with_chart ? Json{{"name", job.natal_name}} : Json(nullptr);
    j["period"] = {{"from", iso_date(stream.period_start)}, {"to", iso_date(stream.period_end)}};
    j["delta_t_seconds"] = job.delta_t;
    j["interpretations"] = job.print_interpretations;
    j["precession_correction"] = job.precession_correction;
    if (job.sky_events) j["sky_events"] = true;
    doc["job"] = j;
    Json phenomena = Json::array();
    for (const StreamPhenomenon& p : stream.phenomena) phenomena.push_back(phenomenon_of(p));
    doc["phenomena"] = phenomena;
    Json spans = Json::array();
    for (const StreamSpan& s : stream.spans) spans.push_back(span_of(stream, s));
    doc["spans"] = spans;
    // A byte that is not UTF-8 (a delineation text is free text) becomes U+FFFD.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace events
