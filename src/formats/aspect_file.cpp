/*
 * Reads, checks and writes the aspect table. Reading goes from the whole file's bytes through a
 * cursor that hands out one field at a time, four fields to an entry, and the parse notes the
 * first fault instead of stopping at it. A separate check turns that fault into a message, so a
 * caller of the parse can still use the entries of a flawed table. Writing goes the other way,
 * from entries to lines in fixed columns, which replace the file as a whole.
 */
#include "formats/aspect_file.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/files.h"
#include "common/record_text.h"
#include "common/utf8_text.h"

namespace {

bool is_filler(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\x1A'; }
bool ends_field(char c) { return c == ',' || c == '\r' || c == '\n'; }

// "aspect file (ASPECT.DAT)", as the messages name the file.
std::string about_file() { return std::string("aspect file (") + aspect_file_name + ")"; }

// The cursor shared by the reading functions below; at only moves forward and may equal the size,
// which means the end.
struct AspectText {
    std::string bytes;
    std::size_t at = 0;  // reading position
};

// A character other than blank, CR, LF or Ctrl-Z remains to be read.
bool more_remains(const AspectText& text) {
    // Looks ahead without moving the cursor. A comma counts as something left to read, so a lone
    // comma still yields an empty field.
    for (std::size_t i = text.at; i < text.bytes.size(); ++i)
        if (!is_filler(text.bytes[i])) return true;
    return false;
}

// Passes over one heading line with its line end.
void skip_line(AspectText& text) {
    // A last line without a line end is passed over as well, leaving the cursor at the end of the
    // text.
    const std::size_t end = text.bytes.find('\n', text.at);
    text.at = end == std::string::npos ? text.bytes.size() : end + 1;
}

// The next field, or nothing when no more of the file remains.
std::optional<std::string> next_field(AspectText& text) {
    // Leaves the cursor in place at the end, so once one field is missing all later ones are
    // missing too; parse_entry relies on that.
    if (!more_remains(text)) return std::nullopt;
    const std::string& b = text.bytes;
    while (text.at < b.size() && is_filler(b[text.at])) ++text.at;
    // For 'trine,   120 ,' the first call gives 'trine' and the second '120'. Two commas in a row
    // give an empty field, not a missing one.
    const std::size_t start = text.at;
    while (text.at < b.size() && !ends_field(b[text.at])) ++text.at;
    std::size_t end = text.at;
    while (end > start && b[end - 1] == ' ') --end;
    // Only a comma is consumed here. A line end that closed the field is passed over as filler by
    // the next call, and a comma left unread would turn into an extra empty field.
    if (text.at < b.size() && b[text.at] == ',') ++text.at;
    return b.substr(start, end - start);
}

// An optional sign and digits with at most one decimal point, no exponent.
std::optional<double> aspect_number(std::string_view field) {
    // Accepts '-1', '+.5' and '5.', and refuses '1e3', '1.2.3', a lone sign and an empty field.
    std::size_t i = 0;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    // The field is copied into a string because strtod needs a terminating null, which a
    // string_view does not promise.
    return std::strtod(std::string(field).c_str(), nullptr);
}

// A number field narrowed into a single.
std::optional<float> single_field(const std::string& field) {
    const std::optional<double> value = aspect_number(field);
    // Tested before the cast, since converting a double beyond the range of a float is undefined.
    // A run of digits too long even for a double comes back infinite and is refused here too.
    if (!value || std::fabs(*value) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(*value);
}

// The quality, rounded half up, narrowed into 16 bits.
std::optional<int16_t> quality_field(const std::string& field) {
    const std::optional<double> value = aspect_number(field);
    if (!value) return std::nullopt;
    // Halves go upward: 1.5 becomes 2, -0.5 becomes 0 and -1.5 becomes -1. The range is tested on
    // the double, before the narrowing cast.
    const double whole = std::floor(*value + 0.5);
    if (whole < -32768.0 || whole > 32767.0) return std::nullopt;
    return static_cast<int16_t>(whole);
}

// The ranges of what the editor writes: an angle of 0 to 180 typed, the conjunction's 360 and,
// in a table edited by hand, anything between (an angle of 0 only draws the loader's warning);
// an orb of -1 (never mentioned), 0 (exact only) or up to 180; the three qualities.
bool angle_in_range(float degrees) { return degrees >= 0.0f && degrees <= 360.0f; }
// The -1 has to be exact; -0.5 is refused although it lies between the two allowed cases.
bool orb_in_range(float degrees) { return degrees == -1.0f || (degrees >= 0.0f && degrees <= 180.0f); }
bool quality_in_range(int16_t quality) { return quality == -1 || quality == 0 || quality == 2; }

struct EntryParse {
    AspectEntry entry;  // a missing or bad number reads as 0
    EntryFault fault = EntryFault::none;
    std::string field;  // the faulty number field as read
};

// Reads all four fields before judging any, so the cursor stands at the next entry whatever fault
// is found. The entry is filled even when faulty, with an out-of-range number kept as read.
EntryParse parse_entry(AspectText& text) {
    EntryParse read;
    const std::optional<std::string> name = next_field(text);
    const std::optional<std::string> angle = next_field(text);
    const std::optional<std::string> orb = next_field(text);
    const std::optional<std::string> quality = next_field(text);
    read.entry.name = name.value_or("");
    const std::optional<float> angle_value = angle ? single_field(*angle) : std::nullopt;
    const std::optional<float> orb_value = orb ? single_field(*orb) : std::nullopt;
    const std::optional<int16_t> quality_value = quality ? quality_field(*quality) : std::nullopt;
    read.entry.angle = angle_value.value_or(0.0f);
    read.entry.orb = orb_value.value_or(0.0f);
    read.entry.quality = quality_value.value_or(int16_t{0});
    // The quality is the last field, so its absence alone shows that the entry ran out of text,
    // whichever field was the first to be missing.
    if (!quality) {
        read.fault = EntryFault::cut_short;
    } else if (!angle_value || !orb_value || !quality_value) {
        read.fault = EntryFault::not_a_number;
    } else if (has_control_character(read.entry.name)) {
        read.fault = EntryFault::name_not_printable;
    } else if (!angle_in_range(read.entry.angle)) {
        read.fault = EntryFault::angle_out_of_range;
        read.field = angle.value_or("");
    } else if (!orb_in_range(read.entry.orb)) {
        read.fault = EntryFault::orb_out_of_range;
        read.field = orb.value_or("");
    } else if (!quality_in_range(read.entry.quality)) {
        read.fault = EntryFault::quality_out_of_range;
        read.field = quality.value_or("");
    }
    return read;
}

}  // namespace

AspectFileParse parse_aspect_file(std::string bytes, int most_entries) {
    // The text ends at the first Ctrl-Z, and any bytes after it are dropped before the fields are
    // read.
    const std::size_t ctrl_z = bytes.find('\x1A');
    if (ctrl_z != std::string::npos) bytes.resize(ctrl_z);
    AspectText text{std::move(bytes), 0};
    AspectFileParse parse;
    for (int heading = 1; heading <= 2; ++heading) {
        skip_line(text);
        // Tested after each heading, so a file with one or two lines and nothing but blanks after
        // them returns with has_entries false.
        if (!more_remains(text)) return parse;
    }
    parse.has_entries = true;
    // The caller's limit may not exceed the size of the entries table, which the loop below fills
    // without a further test.
    const int most = std::min(most_entries, most_aspect_entries);
    while (more_remains(text)) {
        // Tested only while something remains to be read: with a limit of 15, a file of exactly 15
        // entries leaves more_entries false and a sixteenth sets it.
        if (parse.file.count == most) {
            parse.more_entries = true;
            break;
        }
        EntryParse read = parse_entry(text);
        // Entries are numbered from 1, so the count is raised before it serves as the index.
        parse.file.entries[++parse.file.count] = std::move(read.entry);
        // Only the first fault is kept; later entries are still read and counted.
        if (read.fault != EntryFault::none && parse.faulty_entry == 0) {
            parse.faulty_entry = parse.file.count;
            parse.fault = read.fault;
            parse.faulty_field = std::move(read.field);
        }
    }
    return parse;
}

Outcome<Done> check_aspect_entries(const AspectFileParse& parse) {
    const std::string entry = "Entry " + std::to_string(parse.faulty_entry) + " of " + about_file();
    const std::string field = "'" + parse.faulty_field + "'";
    switch (parse.fault) {
        case EntryFault::none:
            return done();
        case EntryFault::cut_short:
            return failure(entry + " is cut short");
        case EntryFault::not_a_number:
            return failure(entry + " holds a field that is not a number");
        case EntryFault::name_not_printable:
            return failure(entry + " has a name that holds a control character");
        case EntryFault::angle_out_of_range:
            return failure(entry + " has the angle " + field + ", outside 0 to 360");
        case EntryFault::orb_out_of_range:
            return failure(entry + " has the orb " + field + ", neither -1 nor from 0 to 180");
        case EntryFault::quality_out_of_range:
            return failure(entry + " has the quality " + field + ", none of -1, 0 and 2");
    }
    return done();
}

// Entries beyond the limit are reported through more_entries but not checked, so a fault among
// them does not make the reading fail.
Outcome<AspectFileRead> read_aspect_file(int most_entries) {
    if (!exists_removing_empty(aspect_file_name)) return failure("No " + about_file());
    std::optional<std::string> bytes = read_whole_file(aspect_file_name);
    if (!bytes) return failure("Aspect file (" + std::string(aspect_file_name) + ") cannot be read");
    AspectFileParse parse = parse_aspect_file(std::move(*bytes), most_entries);
    if (!parse.has_entries) return failure("No aspect information in " + about_file());
    if (const Outcome<Done> entries = check_aspect_entries(parse); !entries) return failure(entries.message);
    return AspectFileRead{std::move(parse.file), parse.more_entries};
}

std::string cut_name(std::string_view name, std::size_t n) {
    return std::string(within_bytes(name, n));
}

std::vector<std::string> default_aspect_lines() {
    return {
        "Aspects: Conj. first, next 4 = remaining majors, max of 20, don't forget commas",
        "Aspect name    Aspect angle       Orb      Nice? ( -1=yes, 0=no, 2=both )",
        "conjunct,          360,            0,        2",
        "sextile,            60,            0,       -1",
        "square,             90,            0,        0",
        "trine,             120,            0,       -1",
        "opposed,           180,            0,        0",
    };
}

std::string one_decimal(float value, int width) {
    // Rounds halves upward before printing, since printf would round the binary value its own way:
    // 2.25 gives 22.5 + 0.5 = 23 and so 2.3, where printf alone commonly gives 2.2.
    const double rounded = std::floor(10.0 * static_cast<double>(value) + 0.5) / 10.0;
    // Room for the largest float, which takes 39 digits, a sign and one decimal.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%*.1f", width, rounded + 0.0);
    return buffer;
}

std::vector<std::string> aspect_file_lines(const AspectFile& file) {
    std::vector<std::string> lines = {
        "Aspects: Conj. first, next 4 = remaining majors, max of 15, don't forget commas",
        "Aspect name    Aspect angle    Orb    Nice? ( -1=yes, 0=no, 2=both )",
    };
    // The trine at 120 with orb 0 and quality -1 becomes 'trine,' with 12 blanks, '120.0,', 6
    // blanks, ' 0.0,', 4 blanks and '-1'. Angle and orb keep a single decimal, so an orb of 2.25
    // is read back as 2.3. A name must hold no comma, which would end its field early on reading.
    for (int n = 1; n <= file.count; ++n) {
        const AspectEntry& e = file.entries[n];
        std::string line = e.name + ",";
        if (line.size() < 18) line.append(18 - line.size(), ' ');
        std::string quality = std::to_string(e.quality);
        if (quality.size() < 2) quality.insert(0, 2 - quality.size(), ' ');
        lines.push_back(line + one_decimal(e.angle, 5) + "," + std::string(6, ' ') +
                        one_decimal(e.orb, 4) + "," + std::string(4, ' ') + quality);
    }
    return lines;
}

bool write_aspect_lines(const std::vector<std::string>& lines) {
    return replace_file(aspect_file_name, crlf_text(lines));
}
