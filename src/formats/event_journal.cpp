/*
 * Turns report jobs and events into tab-separated text records and back. On the writing side a
 * record is built as one line and appended to the open journal, with errors gathered in a flag
 * that closing reports. On the reading side a first pass parses the whole file and remembers where
 * the last job record ends; the file is then set back to that point and the events are handed out
 * one by one. Fields carry no names, so journal_line and the matching job_of or event_of must keep
 * the same order and the same conditions for optional fields.
 */
#include "formats/event_journal.h"

#include <charconv>
#include <cstdlib>

#include "common/number_form.h"

namespace {

// After this no raw tab or line end is left in a field, which lets a reader split on those bytes
// before undoing the escapes. The backslash is doubled so that a field holding a backslash and a
// "t" does not come back as a tab.
std::string escaped(const std::string& field) {
    std::string out;
    out.reserve(field.size());
    for (char c : field) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

std::string unescaped(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A lone backslash at the end of a field has nothing to escape and is kept.
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char c = field[++i];
        // Any other escaped character stands for itself, which also covers the doubled backslash.
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

// Nine significant digits give a single back exactly, seventeen a double.
std::string real_text(double value, int digits) {
    // The longest text is that of seventeen digits, such as "-1.2345678901234567e-308" with 24
    // characters, so 40 leave room for the terminator.
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

// Builds one record. The separator depends on the line not being empty, so the first field added
// must not be empty; the record tag "J" or "E" fills that place.
struct FieldWriter {
    std::string line;
    void add(const std::string& field) {
        if (!line.empty()) line += '\t';
        line += escaped(field);
    }
    void add(int value) { add(std::to_string(value)); }
    void add_single(float value) { add(real_text(value, 9)); }
    void add_position(const JournalPosition& p) {
        add(p.sign);
        add(p.degrees);
        add(p.minutes);
        add(p.retrograde ? 1 : 0);
    }
};

struct FieldReader {
    std::vector<std::string> fields;
    std::size_t next = 0;
    bool failed = false;

    std::string text() {
        if (next >= fields.size()) {
            failed = true;
            return {};
        }
        return fields[next++];
    }
    int whole() {
        const std::string t = text();
        int value = 0;
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
        // The number must fill the whole field: "12x" stops at the "x" and fails, as do an empty
        // field and a value outside the range of int.
        if (error != std::errc{} || end != t.data() + t.size()) failed = true;
        return value;
    }
    double real() {
        const std::optional<double> value = parse_number(text());
        if (!value) failed = true;
        return value.value_or(0.0);
    }
    JournalPosition position() {
        JournalPosition p;
        p.sign = whole();
        p.degrees = whole();
        p.minutes = whole();
        p.retrograde = whole() != 0;
        return p;
    }
};

FieldReader fields_of(const std::string& line) {
    FieldReader reader;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // For the last field tab is npos, and the huge length that results is cut by substr to the
        // rest of the line. An empty line yields one empty field, not none.
        reader.fields.push_back(unescaped(std::string_view(line).substr(start, tab - start)));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return reader;
}

std::optional<JournalJob> job_of(FieldReader& r) {
    JournalJob job;
    job.title = r.text();
    job.compare_with_chart = r.whole() != 0;
    job.natal_name = r.text();
    job.natal_julian_day = r.real();
    job.natal_latitude = static_cast<float>(r.real());
    job.natal_longitude = static_cast<float>(r.real());
    job.chart_flags = r.whole();
    job.starting_date = r.text();
    job.ending_date = r.text();
    job.print_interpretations = r.whole() != 0;
    job.precession_correction = r.whole() != 0;
    job.delta_t = r.whole();
    // The writer adds this thirteenth field after the tag only when it is set; a record that ends
    // after twelve leaves sky_events false.
    if (r.next < r.fields.size()) job.sky_events = r.whole() != 0;
    if (r.failed) return std::nullopt;
    return job;
}

// Expects the tag to have been taken already. The number of interpretation lines is stored in the
// record, since the fields for sky events follow them and could not be found otherwise.
std::optional<JournalEvent> event_of(FieldReader& r) {
    JournalEvent e;
    e.date_text = r.text();
    e.minute = r.whole();
    e.time_text = r.text();
    e.zone_abbreviation = r.text();
    e.hours_from_greenwich = static_cast<float>(r.real());
    // The number is not compared with the known kinds; one outside the sky event range simply has
    // no closing fields.
    e.kind = static_cast<PhenomenonKind>(r.whole());
    e.state = r.whole();
    e.first = r.whole();
    e.first_position = r.position();
    e.second = r.whole();
    e.second_position = r.position();
    e.aspect = r.whole();
    e.aspect_name = r.text();
    e.aspect_angle = static_cast<float>(r.real());
    e.text = r.text();
    e.state_word = r.text();
    const int lines = r.whole();
    // The count is checked before it drives the loop, so a damaged number cannot make it run far
    // beyond the fields present. A count that is still too high runs out of fields in the loop and
    // is caught by the test at the end.
    if (r.failed || lines < 0 || static_cast<std::size_t>(lines) > r.fields.size()) return std::nullopt;
    for (int n = 0; n < lines; ++n) e.interpretation.push_back(r.text());
    if (is_sky_event_kind(e.kind)) {
        e.magnitude = r.real();
        e.until_date_text = r.text();
        e.until_minute = r.whole();
        e.until_time_text = r.text();
        e.until_hours_from_greenwich = static_cast<float>(r.real());
    }
    if (r.failed) return std::nullopt;
    return e;
}

// With a closed journal this does nothing and leaves failed alone, so callers can record without
// asking whether a journal is kept.
void append_line(EventJournal& journal, const std::string& line) {
    if (!journal.handle) return;
    const std::string bytes = line + "\r\n";
    // The stream is buffered, so a full disk may show up only at the flush in close_event_journal.
    if (std::fwrite(bytes.data(), 1, bytes.size(), journal.handle.get()) != bytes.size())
        journal.failed = true;
}

}  // namespace

EventJournal open_event_journal() {
    EventJournal journal;
    if (exists_removing_empty(event_journal_file_name))
        journal.handle.reset(std::fopen(event_journal_file_name, "ab"));
    return journal;
}

// Seventeen digits are used for the Julian day, a double, and nine for the two coordinates, which
// are singles.
std::string journal_line(const JournalJob& job) {
    FieldWriter w;
    w.add("J");
    w.add(job.title);
    w.add(job.compare_with_chart ? 1 : 0);
    w.add(job.natal_name);
    w.add(real_text(job.natal_julian_day, 17));
    w.add_single(job.natal_latitude);
    w.add_single(job.natal_longitude);
    w.add(job.chart_flags);
    w.add(job.starting_date);
    w.add(job.ending_date);
    w.add(job.print_interpretations ? 1 : 0);
    w.add(job.precession_correction ? 1 : 0);
    w.add(job.delta_t);
    if (job.sky_events) w.add(1);
    return w.line;
}

std::string journal_line(const JournalEvent& e) {
    FieldWriter w;
    w.add("E");
    w.add(e.date_text);
    w.add(e.minute);
    w.add(e.time_text);
    w.add(e.zone_abbreviation);
    w.add_single(e.hours_from_greenwich);
    w.add(e.kind);
    w.add(e.state);
    w.add(e.first);
    w.add_position(e.first_position);
    w.add(e.second);
    w.add_position(e.second_position);
    w.add(e.aspect);
    w.add(e.aspect_name);
    w.add_single(e.aspect_angle);
    w.add(e.text);
    w.add(e.state_word);
    // Has to precede the lines themselves, because event_of reads the count to know how many to
    // take.
    w.add(static_cast<int>(e.interpretation.size()));
    for (const std::string& line : e.interpretation) w.add(line);
    if (is_sky_event_kind(e.kind)) {
        // Nine digits are kept of this double, so the value read back can differ from it in the
        // later digits.
        w.add(real_text(e.magnitude, 9));
        w.add(e.until_date_text);
        w.add(e.until_minute);
        w.add(e.until_time_text);
        w.add_single(e.until_hours_from_greenwich);
    }
    return w.line;
}

void record_job(EventJournal& journal, const JournalJob& job) { append_line(journal, journal_line(job)); }

void record_event(EventJournal& journal, const JournalEvent& event) {
    append_line(journal, journal_line(event));
}

// A journal that was never opened, or is already closed, gives true unless a write had failed.
bool close_event_journal(EventJournal& journal) {
    if (!journal.handle) return !journal.failed;
    bool ok = std::fflush(journal.handle.get()) == 0;
    // release() hands the file over so that the handle does not close it a second time. fclose
    // stands before "&& ok" so that it runs even after a failed flush.
    ok = std::fclose(journal.handle.release()) == 0 && ok;
    return ok && !journal.failed;
}

namespace {

// The next line of the journal without its line end (a trailing Ctrl-Z of the file dropped);
// false at the end of the file.
bool next_line(std::FILE* file, std::string& line) {
    line.clear();
    int c = 0;
    while ((c = std::getc(file)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    // The end of the file with nothing read means no more lines; a last line without a line end
    // still counts as one.
    if (c == EOF && line.empty()) return false;
    if (c == EOF && line.back() == '\x1A') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A blank line gives true with an empty text, which callers skip. A final piece that held just
    // a Ctrl-Z gives false.
    return c != EOF || !line.empty();
}

}  // namespace

// Goes through the whole file once before any event is handed out, so a bad record anywhere, even
// under an earlier job, rejects the journal. With the records J E E J E, job_records becomes 2 and
// reading resumes at the last E.
std::optional<JournalJob> open_journal_report(JournalReader& reader, const std::string& name) {
    reader.handle.reset(std::fopen(name.c_str(), "rb"));
    if (!reader.handle) return std::nullopt;
    std::FILE* file = reader.handle.get();
    std::string line;
    if (!next_line(file, line) || line != event_journal_header) return std::nullopt;
    std::optional<JournalJob> job;
    long after_job = 0;
    reader.job_records = 0;
    while (next_line(file, line)) {
        if (line.empty()) continue;
        FieldReader r = fields_of(line);
        const std::string tag = r.text();
        if (tag == "J") {
            job = job_of(r);
            if (!job) return std::nullopt;
            ++reader.job_records;
            // Taken right after the job's line, this is the offset of whatever follows it; a later
            // job record overwrites it.
            after_job = std::ftell(file);
        } else if (tag != "E" || !event_of(r) || !job) {
            return std::nullopt;
        }
    }
    // The loop also ends on a read error, so that is told apart from the true end of the file
    // here. The seek then clears the end-of-file state for the reads to come.
    if (!job || std::ferror(file) || std::fseek(file, after_job, SEEK_SET) != 0) return std::nullopt;
    return job;
}

// Needs a reader that open_journal_report has positioned. The caller's event is assigned only
// after a complete parse, so it keeps its old value when the result is false.
bool next_journal_event(JournalReader& reader, JournalEvent& event) {
    std::string line;
    while (reader.handle && next_line(reader.handle.get(), line)) {
        if (line.empty()) continue;
        FieldReader r = fields_of(line);
        r.text();  // the tag, "E": the journal was checked when it was opened
        const std::optional<JournalEvent> read = event_of(r);
        if (!read) return false;
        event = *read;
        return true;
    }
    return false;
}

// Holds all events of the last job in memory; the file closes with the local reader on return.
std::optional<JournalReport> read_event_journal(const std::string& name) {
    JournalReader reader;
    const std::optional<JournalJob> job = open_journal_report(reader, name);
    if (!job) return std::nullopt;
    JournalReport report{*job, {}, reader.job_records};
    JournalEvent event;
    while (next_journal_event(reader, event)) report.events.push_back(event);
    return report;
}

bool start_event_journal(const std::string& name) {
    return replace_file(name, std::string(event_journal_header) + "\r\n");
}
