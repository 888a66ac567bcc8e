#pragma once
// The event stream as files: iCalendar (RFC 5545) for calendars, CSV (RFC 4180) for
// spreadsheets and JSON for programs. Each writer takes the job, then the phenomena in print
// order, then the spans in order, and writes as it goes: to a text in memory, or piece by piece
// to where the caller sends them, so that a report of any length is written in the same memory.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "events/event_stream.h"

namespace events {

// Where a writer's bytes go: appended to a text, or handed on piece by piece.
struct EventSink {
    std::string* text = nullptr;
    std::function<void(std::string_view)> pieces;
};
void put(EventSink& sink, const std::string& bytes);

// What a calendar file holds: the exact phenomena, the spans, or both; and a reminder before
// each exact phenomenon.
struct CalendarContent {
    bool exact = true;
    bool spans = true;
    std::optional<int> alarm_minutes;  // a reminder this many minutes before each exact phenomenon
};

// An event of one minute per exact phenomenon at its UTC instant and an all-day event per span,
// from the day it enters its orb to the day it leaves it. stamp is the moment the file is made
// (DTSTAMP).
struct CalendarWriter {
    EventSink sink;
    Minutes stamp = 0;
    CalendarContent content;
    std::string ending;  // the calendar's last line, written by end_calendar
};
void begin_calendar(CalendarWriter& w, const StreamJob& job);
void calendar_phenomenon(CalendarWriter& w, const StreamPhenomenon& p);
void calendar_span(CalendarWriter& w, const StreamJob& job, const SpanRecord& span);
void end_calendar(CalendarWriter& w);

// A header row, then one row per printed phenomenon; lines end with CR LF.
struct CsvWriter {
    EventSink sink;
    bool sky_columns = false;  // the job prints sky events: their columns follow the others
};
void begin_csv(CsvWriter& w, const StreamJob& job);
void csv_phenomenon(CsvWriter& w, const StreamPhenomenon& p);

// One document for the job: the job, its phenomena and its spans.
struct JsonWriter {
    EventSink sink;
    std::size_t phenomena = 0;
    std::size_t spans = 0;
    bool spans_begun = false;
};
void begin_json(JsonWriter& w, const StreamJob& job);
void json_phenomenon(JsonWriter& w, const StreamPhenomenon& p);
void json_span(JsonWriter& w, const SpanRecord& span);
void end_json(JsonWriter& w);

// The whole files of a stream held in memory.
std::string calendar_text(const EventStream& stream, Minutes stamp, const CalendarContent& content = {});
std::string csv_text(const EventStream& stream);
std::string json_text(const EventStream& stream);

// The files asked for (a sink each), made from the event journal read record by record (the
// spans wait in a temporary file for their turn). Done when every byte went to its sink, else
// refused with what failed; the caller finishes what the sinks lead to.
struct EventFileSinks {
    std::optional<EventSink> calendar;
    CalendarContent calendar_content;
    std::optional<EventSink> spans_calendar;  // a second calendar of the spans alone
    std::optional<EventSink> csv;
    std::optional<EventSink> json;
};
Outcome<Done> write_event_files(const std::string& journal_name, const EventFileSinks& sinks, Minutes stamp);

// The CSV columns, in order.
inline constexpr const char* csv_columns[] = {
    "uid", "utc", "local", "utc_offset", "printed_date", "printed_time", "zone", "kind", "state",
    "direction", "body", "body_longitude", "body_position", "body_retrograde", "natal_point",
    "second_body", "second_body_longitude", "second_body_position", "second_body_retrograde",
    "house", "aspect", "aspect_angle", "text", "interpretation", "span_uid"};
// After them, for a job that prints sky events: the sign a body enters, a solar eclipse's
// magnitude and the UTC end of a void-of-course Moon.
inline constexpr const char* csv_sky_columns[] = {"sign", "magnitude", "until"};

// Helpers the three share: the texts without surrounding blanks, and the interpretation as
// paragraphs (the printed lines joined, "or if negative" between the two texts).
std::string trimmed(const std::string& text);
std::string interpretation_text(const JournalEvent& e);
// The printed local date and time: '3/05/1985 11:28 AM EST'.
std::string printed_moment(const StreamPhenomenon& p);
// What the calendar says of a sky event: its line, its state word and moment, its interpretation.
std::string sky_description(const StreamPhenomenon& p);

}  // namespace events
