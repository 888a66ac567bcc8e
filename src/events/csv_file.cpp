/*
 * Turns phenomena into CSV rows, one at a time. begin_csv must come first: it writes the header
 * and sets the writer's sky_columns, which row_of reads for each later row, so that rows and
 * header have the same width. Values pass from row_of as plain strings to add_row, which quotes
 * them where needed and hands the finished line to the sink. csv_text runs the same steps over a
 * stream in memory.
 */
#include <string>
#include <vector>

#include "common/chart_points.h"
#include "events/event_files.h"

namespace events {

namespace {

// RFC 4180: a field with a comma, a double quote or a line break is quoted, its quotes doubled.
std::string csv_field(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    // The outer quotes are added here and at the return, outside the loop, so only quotes of the
    // value itself are doubled: a "b" becomes "a ""b""".
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        if (c == '\n') out += '\r';  // a line break inside a field is CR LF as well
        out += c;
    }
    return out + "\"";
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string s = text;
    // For a finite value the four decimals put a point in the text, so stripping zeros cannot
    // reach the whole part: 120.0000 becomes 120. and then 120, while 22.5000 becomes 22.5.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string truth(bool value) { return value ? "true" : "false"; }

// Values match csv_columns by position, so a column added, moved or dropped there needs the same
// change here. One that does not apply stays as an empty field, which keeps the later ones under
// their headings.
std::vector<std::string> row_of(const StreamPhenomenon& p, bool sky_columns) {
    const JournalEvent& e = p.printed;
    const bool pair = e.kind == transit_transit_kind;
    // The meaning of e.second depends on the kind: a natal point, a transiting body, a house or a
    // sign. Each has its own column, and 0 here leaves the natal point blank.
    const int natal_point = natal_point_of(e);
    // A stationary contact has no time to the minute: no UTC instant, and its printed day.
    std::vector<std::string> row = {p.uid,
                                     p.stationary ? std::string() : utc_text(p.utc),
                                     p.stationary ? iso_date(p.printed_date) : local_text(p.local),
                                     offset_text(p.utc_offset_minutes),
                                     trimmed(e.date_text),
                                     trimmed(e.time_text),
                                     trimmed(e.zone_abbreviation),
                                     kind_name(e.kind),
                                     state_name(e),
                                     direction_name(e),
                                     std::string(point_name(e.first)),
                                     number(longitude_of(e.first_position)),
                                     position_text(e.first_position),
                                     truth(e.first_position.retrograde),
                                     natal_point != 0 ? std::string(point_name(natal_point)) : "",
                                     pair ? std::string(point_name(e.second)) : "",
                                     pair ? number(longitude_of(e.second_position)) : "",
                                     pair ? position_text(e.second_position) : "",
                                     pair ? truth(e.second_position.retrograde) : "",
                                     e.kind == house_ingress_kind ? std::to_string(e.second) : "",
                                     e.aspect_name,
                                     e.kind == house_ingress_kind || is_sky_event(e) ? "" : number(e.aspect_angle),
                                     e.text,
                                     interpretation_text(e),
                                     p.span_uid};
    // In the order of csv_sky_columns, with empty strings where the kind has no such value; a
    // lunar eclipse, for one, leaves the magnitude empty.
    if (sky_columns) {
        row.push_back(e.kind == sign_ingress_kind ? std::string(zodiac_sign_name(e.second)) : "");
        row.push_back(e.kind == eclipse_kind && eclipse_body_name(e) == "solar" ? number(e.magnitude) : "");
        row.push_back(p.until_utc ? utc_text(*p.until_utc) : "");
    }
    return row;
}

void add_row(EventSink& sink, const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t n = 0; n < fields.size(); ++n) {
        if (n > 0) text += ',';
        text += csv_field(fields[n]);
    }
    put(sink, text + "\r\n");
}

}  // namespace

void begin_csv(CsvWriter& w, const StreamJob& job) {
    std::vector<std::string> header(std::begin(csv_columns), std::end(csv_columns));
    // The sky event columns only for a job that asks for sky events, so that every other job's
    // file stays as it was.
    w.sky_columns = job.job.sky_events;
    if (w.sky_columns) header.insert(header.end(), std::begin(csv_sky_columns), std::end(csv_sky_columns));
    add_row(w.sink, header);
}

void csv_phenomenon(CsvWriter& w, const StreamPhenomenon& p) { add_row(w.sink, row_of(p, w.sky_columns)); }

// Spans get no rows of their own; they show only as the span_uid that their phenomena share.
std::string csv_text(const EventStream& stream) {
    std::string text;
    CsvWriter w{{&text, nullptr}};
    begin_csv(w, stream_job_of(stream));
    for (const StreamPhenomenon& p : stream.phenomena) csv_phenomenon(w, p);
    return text;
}

}  // namespace events
