#pragma once
// Reading ASPECT.DAT, the one parser that the job interpreter and the aspect table editor share.
// The file: two heading lines, then entries of four fields (name, angle, orb, quality). Blanks
// and line ends before a field are skipped, so an entry may run over a line end and empty lines
// are passed over; a field ends at a comma, a line end or the end of the file; blanks at the end
// of a field are dropped. A trailing Ctrl-Z is no part of the text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* aspect_file_name = "ASPECT.DAT";

struct AspectEntry {
    std::string name;
    float angle = 0;      // degrees; the conjunction carries 360
    float orb = 0;        // degrees; 0 exact only, -1 never mentioned
    int16_t quality = 0;  // -1 harmonious, 0 discordant, 2 either
    bool operator==(const AspectEntry&) const = default;
};

struct AspectFileText {
    std::string bytes;
    std::size_t at = 0;  // reading position
};

AspectFileText aspect_file_text(std::string bytes);
// A character other than blank, CR, LF or Ctrl-Z remains to be read.
bool more_remains(const AspectFileText& file);
// Passes over one heading line with its line end.
void skip_line(AspectFileText& file);
// The next field, or nothing when no more of the file remains.
std::optional<std::string> next_field(AspectFileText& file);
// An optional sign and digits with at most one decimal point, no exponent.
std::optional<double> aspect_number(std::string_view field);

enum class EntryStatus { ok, cut_short, not_a_number };

struct EntryRead {
    EntryStatus status = EntryStatus::ok;
    AspectEntry entry;  // the name as read (uncut); a missing or bad number reads as 0
};

// Reads the next four fields as one entry. A number field that is not a number, or one too
// large for its field (single, or a 16-bit quality), reads as 0 and marks the entry.
EntryRead read_aspect_entry(AspectFileText& file);

// The first n characters of a name.
std::string cut_name(std::string_view name, std::size_t n = 8);
