/*
 * Renders an event stream as one JSON document: a head with the format, version and job settings,
 * then an array of phenomena, then an array of spans. The text goes piece by piece to the writer's
 * sink, so the arrays are never held as one JSON value; the brackets, commas and indentation
 * between elements are written by hand to match the library's two-space dump. The calls must come
 * in the order begin_json, json_phenomenon for each phenomenon, json_span for each span, end_json.
 * The JsonWriter carries the state between them: the element count of each array and whether the
 * spans have begun.
 */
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

// The JSON type keeps keys in the order they are first assigned, so the order of the statements
// here is the order of the keys in the output. Keys that do not apply to a kind are mostly left
// out, while a few, such as utc and span, stay with a null.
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
    if (e.kind == house_ingress_kind || e.kind == sign_ingress_kind) j["direction"] = direction_name(e);
    j["body"] = body_of(e.first, e.first_position);
    // Has to come after the body is set: it replaces the name inside body, and a later body_of
    // would undo that.
    if (is_technique_kind(e.kind)) add_technique_fields(j, e);
    // A natal point of 0 means the event has none, and the key is then left out.
    if (const int point = natal_point_of(e); point != 0)
        j["natal_point"] = {{"number", point}, {"name", std::string(point_name(point))}};
    // The meaning of e.second depends on the kind: a second body here, a house number or a sign
    // number in the lines below.
    if (e.kind == transit_transit_kind) j["second_body"] = body_of(e.second, e.second_position);
    if (e.kind == house_ingress_kind) j["house"] = e.second;
    if (e.kind == transit_natal_kind || e.kind == transit_transit_kind) j["aspect"] = {{"name", e.aspect_name}, {"angle", e.aspect_angle}};
    if (e.kind == sign_ingress_kind) j["sign"] = {{"number", e.second}, {"name", std::string(zodiac_sign_name(e.second))}};
    // Only a solar eclipse carries its magnitude; for any other the key stays with a null.
    if (e.kind == eclipse_kind)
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

// An absent moment becomes a JSON null, so the entering and leaving keys remain present in a span
// that lacks one.
Json moment_instant(const std::optional<SpanMoment>& moment) {
    if (!moment) return nullptr;
    return moment->instant;
}

Json span_of(const SpanRecord& span) {
    Json exact = Json::array();
    for (const SpanMoment& m : span.exact) exact.push_back(m.instant);
    Json j;
    j["uid"] = span.uid;
    j["summary"] = span.summary;
    j["kind"] = kind_name(span.kind);
    j["body"] = {{"number", span.first}, {"name", std::string(point_name(span.first))}};
    // A span with an until time ends here: it gets no second point and no aspect, and its leaving
    // time is made from until instead of the leaving moment.
    if (span.until) {
        j["entering"] = moment_instant(span.entering);
        j["exact"] = exact;
        j["leaving"] = utc_text(*span.until);
        return j;
    }
    const bool technique = is_technique_kind(span.kind);
    if (span.kind == transit_natal_kind) j["natal_point"] = {{"number", span.second}, {"name", std::string(point_name(span.second))}};
    else if (!technique) j["second_body"] = {{"number", span.second}, {"name", std::string(point_name(span.second))}};
    j["aspect"] = {{"name", span.aspect_name}, {"angle", span.aspect_angle}};
    if (technique) {
        // The fields of a technique's aspect come from what its phenomena share.
        JournalEvent e;
        // A stand-alone event filled with the fields add_technique_fields reads for an aspect. The
        // kind matters as well, because technique_aspect tests it before the aspect number.
        e.kind = span.kind;
        e.first = span.first;
        e.second = span.second;
        e.aspect = span.aspect;
        e.aspect_name = span.aspect_name;
        e.aspect_angle = span.aspect_angle;
        // Replaces the body's name and adds the natal point. The aspect is assigned a second time
        // with the same values and keeps its place among the keys.
        add_technique_fields(j, e);
    }
    j["entering"] = moment_instant(span.entering);
    j["exact"] = exact;
    j["leaving"] = moment_instant(span.leaving);
    return j;
}

// A byte that is not UTF-8 (a delineation text is free text) becomes U+FFFD.
std::string dumped(const Json& j) { return j.dump(2, ' ', false, Json::error_handler_t::replace); }

// An element of the document's two arrays, indented as the whole document's dump indents it:
// its text holds no line break of its own (strings escape them), so each line moves in by two
// levels.
std::string element_text(const Json& j) {
    // Nested lines already carry the dump's own indentation, so a key at 2 blanks inside the
    // element ends up at 6, and the element's braces at 4.
    const std::string text = dumped(j);
    std::string out = "    ";
    for (char c : text) {
        out += c;
        if (c == '\n') out += "    ";
    }
    return out;
}

// The count decides what precedes the element: the opening bracket for the first, a comma for
// later ones. No line end follows the element, since the next call or close_array supplies it.
void put_element(JsonWriter& w, std::size_t& count, const Json& j) {
    put(w.sink, (count == 0 ? "[\n" : ",\n") + element_text(j));
    ++count;
}

// The end of one of the two arrays: "[]" when it holds nothing.
void close_array(JsonWriter& w, std::size_t count) { put(w.sink, count == 0 ? "[]" : "\n  ]"); }

}  // namespace

void begin_json(JsonWriter& w, const StreamJob& stream) {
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
    // The document so far, without its closing brace: the two arrays follow.
    std::string text = dumped(doc);
    // The dump ends in a line break and a brace, two characters. Taking them off leaves the
    // document open after the job object, and end_json writes them back.
    text.erase(text.size() - 2);
    put(w.sink, text + ",\n  \"phenomena\": ");
}

void json_phenomenon(JsonWriter& w, const StreamPhenomenon& p) { put_element(w, w.phenomena, phenomenon_of(p)); }

// The first span closes the array of phenomena, so every phenomenon must have been written by
// then.
void json_span(JsonWriter& w, const SpanRecord& span) {
    if (!w.spans_begun) {
        close_array(w, w.phenomena);
        put(w.sink, ",\n  \"spans\": ");
        w.spans_begun = true;
    }
    put_element(w, w.spans, span_of(span));
}

// Without any span the change of arrays has not happened yet, so it is made here and the document
// still gets an empty spans array.
void end_json(JsonWriter& w) {
    if (!w.spans_begun) {
        close_array(w, w.phenomena);
        put(w.sink, ",\n  \"spans\": ");
        w.spans_begun = true;
    }
    close_array(w, w.spans);
    put(w.sink, "\n}\n");
}

// Collects the document in a string through the same calls that serve a streaming writer, so both
// ways give the same layout.
std::string json_text(const EventStream& stream) {
    std::string text;
    JsonWriter w{{&text, nullptr}};
    begin_json(w, stream_job_of(stream));
    for (const StreamPhenomenon& p : stream.phenomena) json_phenomenon(w, p);
    for (const StreamSpan& s : stream.spans) json_span(w, span_record(stream, s));
    end_json(w);
    return text;
}

}  // namespace events
