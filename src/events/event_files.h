#pragma once
// The event stream as files: iCalendar (RFC 5545) for calendars, CSV (RFC 4180) for
// spreadsheets and JSON for programs. Each returns the whole file's bytes.
#include <optional>
#include <string>

#include "events/event_stream.h"

namespace events {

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
std::string calendar_text(const EventStream& stream, Minutes stamp, const CalendarContent& content = {});
// A header row, then one row per printed phenomenon; lines end with CR LF.
std::string csv_text(const EventStream& stream);
// One document for the job: the job, its phenomena and its spans.
std::string json_text(const EventStream& stream);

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

}  // namespace events
