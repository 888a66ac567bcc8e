/*
 * Keeps the record by which a repeated command is matched with an interrupted run. A command's
 * options and input files are laid out as one text and hashed to a key; the record stores that key
 * with the printer file's sizes in a few short lines, and a printed record carries the event
 * journal behind them. Reading parses only a bounded head of the file and treats whatever does not
 * fit the layout as no record. Restoring copies the journal from the offset that reading found, so
 * read_run_record has to come before restore_journal_of_record.
 */
#include "command_line/run_record.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "command_line/job_entry.h"
#include "common/checksum.h"
#include "common/console.h"
#include "common/files.h"
#include "common/regular_file.h"
#include "formats/ephemeris_mode.h"
#include "formats/event_journal.h"
#include "formats/file_names.h"
#include "formats/sky_event_options.h"
#include "formats/technique_request.h"
#include "job_checks/date_checks.h"

namespace command_line {

namespace {

constexpr const char* record_header = "ORBWRIGHT QXJOB run 1";
// Larger than any file a job is made from; a larger one only makes the key its status.
constexpr std::size_t largest_input = 1 << 20;
// The journal of a report of many years with every contact stays far below this.
constexpr std::size_t largest_record = std::size_t{1} << 28;
// The record's lines before the journal are shorter than this.
constexpr std::size_t longest_lines = 256;

// Each value with its name and length, so that no two commands run together into one text.
void add(std::string& text, const std::string& name, const std::string& value) {
    // "--natal" with the value SMITH becomes "--natal:5:SMITH" and a line feed. The length tells
    // where a value ends even when its bytes hold colons or line feeds, as file contents may.
    text += name + ":" + std::to_string(value.size()) + ":" + value + "\n";
}

// A given value is marked with "=" and a missing one is "-", so an option typed with an empty
// value ("=") differs from one not typed, and a typed "-" ("=-") from both.
void add(std::string& text, const std::string& name, const std::optional<std::string>& value) {
    add(text, name, value ? "=" + *value : std::string("-"));
}

// The explicit std::string matters: a bare character pointer converts to bool before it converts
// to a string, so the call would choose this same overload again and never end.
void add(std::string& text, const std::string& name, bool value) { add(text, name, std::string(value ? "1" : "0")); }

void add_file(std::string& text, const std::string& name) {
    const RegularFileRead read = read_regular_file(name, largest_input);
    // The status goes in ahead of the bytes, so an absent file and an empty one make different
    // texts.
    add(text, "file " + name, std::to_string(static_cast<int>(read.status)) + ":" + read.bytes);
}

bool is_path(const std::optional<std::string>& typed) { return typed && typed->find('/') != std::string::npos; }

std::string hex(uint64_t value) {
    // Room for the 16 digits and the closing null. Leading zeros are kept because hex_value
    // accepts no other length.
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

std::optional<uint64_t> hex_value(const std::string& text) {
    if (text.size() != 16) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 16);
    // Sixteen hexadecimal digits fill 64 bits exactly. A character that is no digit stops the
    // conversion early and leaves end short of the closing null.
    if (errno != 0 || *end != '\0') return std::nullopt;
    return static_cast<uint64_t>(value);
}

std::optional<long long> size_value(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Refuses overflow, a text without digits, anything after the number ("12x") and negative
    // sizes.
    if (errno != 0 || end == text.c_str() || *end != '\0' || value < 0) return std::nullopt;
    return value;
}

// The record's first bytes, enough for its lines, and its length: read only when it is a regular
// file no longer than a record may be, opened without waiting (as common/regular_file.h).
struct RecordHead {
    std::string bytes;
    long long size = 0;
};

std::optional<RecordHead> record_head() {
    const int descriptor = ::open(run_record_file, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat status {};
    std::optional<RecordHead> head;
    // Kind and size are asked of the open descriptor, not of the name, so they belong to the very
    // file that is read below.
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<unsigned long long>(status.st_size) <= largest_record) {
        // The string gets its full length first, since pread writes straight into it: 256 bytes at
        // most, or the whole file when it is shorter.
        head = RecordHead{std::string(std::min<std::size_t>(longest_lines, static_cast<std::size_t>(status.st_size)), '\0'),
                          static_cast<long long>(status.st_size)};
        std::size_t done = 0;
        while (head && done < head->bytes.size()) {
            const ssize_t n = ::pread(descriptor, head->bytes.data() + done, head->bytes.size() - done,
                                      static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            // No bytes before the expected length means that the file shrank after its size was
            // taken; like a read error, this gives no head at all.
            if (n <= 0) head.reset();
            else done += static_cast<std::size_t>(n);
        }
    }
    ::close(descriptor);
    return head;
}

}  // namespace

// The names, their order and the form of each entry are all part of the key. Changing any of them
// makes a record left by an earlier build fail to match the same command.
uint64_t command_key(const JobRequest& r) {
    std::string text;
    add(text, "--natal", r.natal);
    add(text, "--world", r.world);
    if (r.birth) {
        const BirthOptions& b = *r.birth;
        for (const auto& [name, value] :
             {std::pair{"--name", &b.name}, {"--birth-date", &b.date}, {"--birth-time", &b.time},
              {"--birth-zone", &b.zone}, {"--house-system", &b.house_system},
              {"--place", &b.place}, {"--latitude", &b.latitude}, {"--longitude", &b.longitude},
              {"--zodiac", &b.zodiac}})
            add(text, name, *value);
        // Leaving the option out and typing AM give the same key.
        add(text, "--am-pm", b.am_pm.value_or("AM"));
        add(text, "--birth-time-repeated", b.repeated);
        add(text, "--birth-zone-hours", b.zone_hours);
        add(text, "--birth-delta-t", b.delta_t);
        add(text, "--save", b.save_as);
    }
    for (const auto& [name, value] : {std::pair{"--houses", r.houses}, {"--transits", r.transits},
                                      {"--wheel", r.wheel}, {"--all-pairs", r.all_pairs},
                                      {"--interpretations", r.interpretations}, {"--precession", r.precession}})
        add(text, name, value);
    add(text, "--format", r.format);
    for (const auto& [name, value] : {std::pair{"--from", &r.from}, {"--to", &r.to}, {"--zone", &r.zone}})
        add(text, name, *value);
    add(text, "--zone-hours", r.zone_hours);
    add(text, "--delta-t", r.delta_t);
    // "today" and "tomorrow" name other dates on another day.
    bool relative = false;
    // The words are looked for anywhere in a date and in either case. Without birth data the start
    // date simply stands in for the birth date and is looked at twice.
    for (const std::string* date : {&r.from, &r.to, r.birth ? &r.birth->date : &r.from}) {
        const std::string word = upper_case(*date);
        relative = relative || word.find("TODAY") != std::string::npos || word.find("TOMORROW") != std::string::npos;
    }
    // The day itself joins the key, so a command with "today" repeated after midnight counts as a
    // new one. Commands with fixed dates keep their key from day to day.
    if (const DateForms dates = dates_from_today(); relative && dates.today)
        add(text, "today", stored_date(dates.today->month, dates.today->day, dates.today->year));
    // Without a mode on the command line the working directory's mode counts, so changing that
    // between two runs changes the key.
    add(text, "mode", std::string(ephemeris_mode_word(r.mode ? *r.mode : working_directory_mode())));
    // What a job asks beyond its transits, only when it asks for it: the key of every other
    // command stays what it was.
    if (r.techniques.any()) add(text, "techniques", technique_words(r.techniques));
    // Entered only when given, like the techniques above, so that commands without a return place
    // keep their key.
    for (const auto& [name, value] : {std::pair{"--return-place", &r.return_place},
                                      {"--return-latitude", &r.return_latitude},
                                      {"--return-longitude", &r.return_longitude}})
        if (*value) add(text, name, *value);
    if (r.sky_events) add(text, "sky events", sky_event_words({r.sky_events, r.void_with_outer_planets}));

    // The files the job is made from. A named input is its natal data when there are any, for the
    // chart computed from them is the run's own work.
    if (is_path(r.natal)) {
        // A name with a slash is read exactly as typed; other names get their extension below.
        add_file(text, *r.natal);
    } else if (r.natal) {
        const std::string name = plain_name(*r.natal, {natal_extension, chart_extension});
        add_file(text, name + natal_extension);
        // Only the status matters here, so no bytes are asked for. Natal data that is present in
        // any form, even unreadable, keeps the chart file out of the key.
        if (read_regular_file(name + natal_extension, 0).status == RegularFileStatus::absent)
            add_file(text, name + chart_extension);
    }
    if (is_path(r.format)) add_file(text, *r.format);
    else if (r.format) add_file(text, plain_name(*r.format, {format_extension}) + format_extension);
    add_file(text, aspect_file_name);
    add_file(text, title_file_name);
    return fnv1a_64(text);
}

std::optional<RunRecord> read_run_record() {
    const std::optional<RecordHead> head = record_head();
    if (!head) return std::nullopt;
    const std::string& bytes = head->bytes;
    // The lines of the record, then the journal to the end of the file.
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Six lines are the most a record has. The bound keeps the journal's own lines from being
    // taken for the record's, and a started record ends the loop earlier by running out of bytes.
    while (lines.size() < 6 && start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        // A line without its CR LF inside the head is a record cut short, or no record.
        if (end == std::string::npos) return std::nullopt;
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    if (lines.size() < 4 || lines[0] != record_header) return std::nullopt;
    RunRecord record;
    const std::optional<uint64_t> key = hex_value(lines[1]);
    const std::optional<long long> from = size_value(lines[3]);
    if (!key || !from) return std::nullopt;
    record.key = *key;
    record.printed_from = *from;
    // A started record must end right after its fourth line; with anything behind it, it falls
    // through to the next test and is refused.
    if (lines[2] == "started" && lines.size() == 4 && static_cast<long long>(start) == head->size) return record;
    if (lines[2] != "printed" || lines.size() != 6) return std::nullopt;
    const std::optional<long long> to = size_value(lines[4]);
    const std::optional<uint64_t> checksum = hex_value(lines[5]);
    // Printing only adds to the printer file, so a size after the job below the size before it
    // cannot be true.
    if (!to || !checksum || *to < *from) return std::nullopt;
    record.printed = true;
    record.printed_to = *to;
    record.pages_checksum = *checksum;
    // The journal begins where the sixth line ended. With sizes of 5000 and 7200 the lines take 23
    // + 18 + 9 + 6 + 6 + 18 = 80 bytes, so it is 80.
    record.journal_at = static_cast<long long>(start);
    return record;
}

bool write_run_record(const RunRecord& record) {
    std::vector<std::string> lines = {record_header, hex(record.key), record.printed ? "printed" : "started",
                                      std::to_string(record.printed_from)};
    if (record.printed) {
        lines.push_back(std::to_string(record.printed_to));
        lines.push_back(hex(record.pages_checksum));
    }
    FileReplacement replacement;
    start_replacement(replacement, run_record_file);
    write_replacement(replacement, crlf_text(lines));
    // The journal has to be complete on disk by now, as its present bytes are copied behind the
    // lines. If it cannot be read, the function returns before finish_replacement is reached.
    if (record.printed &&
        !read_file_pieces(event_journal_file_name, 0, -1,
                          [&](std::string_view piece) { write_replacement(replacement, piece); }))
        return false;
    return finish_replacement(replacement);
}

// The offset must come from read_run_record: write_run_record does not set journal_at, and with
// its default of 0 the record's own lines would land in the journal.
bool restore_journal_of_record(const RunRecord& record) {
    if (!record.printed) return false;
    FileReplacement replacement;
    start_replacement(replacement, event_journal_file_name);
    if (!read_file_pieces(run_record_file, record.journal_at, -1,
                          [&](std::string_view piece) { write_replacement(replacement, piece); }))
        return false;
    return finish_replacement(replacement);
}

// Success means that no record is left, so a deletion that fails because there was no file also
// counts.
bool drop_run_record() { return delete_file(run_record_file) || !file_present(run_record_file); }

}  // namespace command_line
