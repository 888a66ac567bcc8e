/*
 * Turns the text of an aspect file into entries, field by field. The text and its reading position
 * travel together in one object, and each read moves that position forward. Fields are first cut
 * out as strings and only then checked and narrowed, so a bad number never disturbs where the next
 * field starts. The caller skips the heading lines before reading entries.
 */
#include "prep/aspect_file.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

bool is_filler(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\x1A'; }
bool ends_field(char c) { return c == ',' || c == '\r' || c == '\n'; }

// A number field narrowed into a single.
std::optional<float> single_field(const std::optional<std::string>& field) {
    if (!field) return std::nullopt;
    const std::optional<double> value = aspect_number(*field);
    // The range is checked before the cast, which is undefined for a value too large for a float.
    // A digit string so long that strtod gives infinity is refused here too.
    if (!value || std::fabs(*value) > static_cast<double>(FLT_MAX)) return std::nullopt;
    return static_cast<float>(*value);
}

// The quality, rounded half up, narrowed into 16 bits.
std::optional<int16_t> quality_field(const std::optional<std::string>& field) {
    if (!field) return std::nullopt;
    const std::optional<double> value = aspect_number(*field);
    if (!value) return std::nullopt;
    // Halves go upwards for negative values as well: 1.5 gives 2, but -1.5 gives -1.
    const double whole = std::floor(*value + 0.5);
    if (whole < -32768.0 || whole > 32767.0) return std::nullopt;
    return static_cast<int16_t>(whole);
}

}  // namespace

AspectFileText aspect_file_text(std::string bytes) {
    // Everything from the first Ctrl-Z on is dropped, even if more text follows it.
    const std::size_t ctrl_z = bytes.find('\x1A');
    if (ctrl_z != std::string::npos) bytes.resize(ctrl_z);
    return AspectFileText{std::move(bytes), 0};
}

bool more_remains(const AspectFileText& file) {
    for (std::size_t i = file.at; i < file.bytes.size(); ++i)
        if (!is_filler(file.bytes[i])) return true;
    return false;
}

void skip_line(AspectFileText& file) {
    const std::size_t end = file.bytes.find('\n', file.at);
    // A last line without a line feed moves the position to the end of the text.
    file.at = end == std::string::npos ? file.bytes.size() : end + 1;
}

std::optional<std::string> next_field(AspectFileText& file) {
    if (!more_remains(file)) return std::nullopt;
    const std::string& b = file.bytes;
    while (file.at < b.size() && is_filler(b[file.at])) ++file.at;
    const std::size_t start = file.at;
    while (file.at < b.size() && !ends_field(b[file.at])) ++file.at;
    std::size_t end = file.at;
    while (end > start && b[end - 1] == ' ') --end;
    // Only the comma is consumed; a line end is left for the next call to skip as filler. Two
    // commas in a row therefore give an empty field, which is present but is not a number.
    if (file.at < b.size() && b[file.at] == ',') ++file.at;
    return b.substr(start, end - start);
}

std::optional<double> aspect_number(std::string_view field) {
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
    // Accepts "5." and ".5" but refuses an empty field, a lone sign or a lone point. The scan also
    // keeps out forms that strtod would take, such as "1e3" or "inf".
    if (digits == 0) return std::nullopt;
    return std::strtod(std::string(field).c_str(), nullptr);
}

EntryRead read_aspect_entry(AspectFileText& file) {
    EntryRead read;
    const std::optional<std::string> name = next_field(file);
    const std::optional<std::string> angle = next_field(file);
    const std::optional<std::string> orb = next_field(file);
    const std::optional<std::string> quality = next_field(file);
    read.entry.name = name.value_or("");
    const std::optional<float> angle_value = single_field(angle);
    const std::optional<float> orb_value = single_field(orb);
    const std::optional<int16_t> quality_value = quality_field(quality);
    read.entry.angle = angle_value.value_or(0.0f);
    read.entry.orb = orb_value.value_or(0.0f);
    read.entry.quality = quality_value.value_or(int16_t{0});
    // Once a field is missing, all later ones are too, so testing the last covers all four. Being
    // cut short takes precedence over a bad number.
    if (!quality)
        read.status = EntryStatus::cut_short;
    else if (!angle_value || !orb_value || !quality_value)
        read.status = EntryStatus::not_a_number;
    return read;
}

std::string cut_name(std::string_view name, std::size_t n) {
    return std::string(name.substr(0, n));
}
