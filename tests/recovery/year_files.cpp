/*
 * Computes a whole year file through the calculation stage and judges the file a recovered run
 * left against it. Both checks read a file as raw bytes: its first 48 hold the day map, and
 * records of fixed length follow, one a day. The map decides which days of an unfinished year are
 * compared, so a day not yet computed is no error, while a claimed day with wrong positions is.
 */
#include "tests/recovery/year_files.h"

#include "stages/calc/ephemeris_files.h"
#include "common/calendar.h"
#include "formats/day_map.h"
#include "common/files.h"

std::string complete_year_bytes(int16_t year) {
    ScriptedConsole console("");
    EphemerisWork work;
    const bool made = static_cast<bool>(complete_ephemeris_year(year, console.console, work));
    // A failed computation and an unreadable file both come back as an empty string.
    const std::string bytes = made ? read_whole_file(complete_ephemeris_name(year)).value_or("") : "";
    delete_file(complete_ephemeris_name(year));
    delete_file(partial_ephemeris_name(year));
    return bytes;
}

namespace {

std::string record(const std::string& file, int day) {
    // Records count from 1, hence the minus one; a record that would run past the end of the file
    // gives an empty string.
    const std::size_t at = static_cast<std::size_t>(ephemeris_record_of_day(day) - 1) * ephemeris_record_length;
    return at + ephemeris_record_length <= file.size() ? file.substr(at, ephemeris_record_length) : std::string();
}

DayMap map_of(const std::string& file) {
    DayMap map{};
    for (int i = 1; i <= 48 && static_cast<std::size_t>(i) <= file.size(); ++i)
        map[i] = static_cast<uint8_t>(file[static_cast<std::size_t>(i - 1)]);
    return map;
}

}  // namespace

std::string year_file_problem(const std::filesystem::path& dir, int16_t year, const std::string& complete) {
    const std::filesystem::path partial = dir / partial_ephemeris_name(year);
    const std::filesystem::path whole = dir / complete_ephemeris_name(year);
    const bool has_partial = std::filesystem::exists(partial);
    const bool has_whole = std::filesystem::exists(whole);
    if (has_partial == has_whole)
        return has_partial ? "both year files of " + year_digits(year) + " exist"
                           : "no year file of " + year_digits(year);
    const std::filesystem::path path = has_whole ? whole : partial;
    const std::string name = path.filename().string();
    const std::string bytes = read_whole_file(path.string()).value_or("");
    if (bytes.size() != complete.size())
        return name + " has " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(complete.size());
    if (has_whole) return bytes == complete ? std::string() : name + " differs from the complete year";

    // Two records of map and three days on either side of the year make eight: 8952 bytes are 373
    // records, so 365 days.
    const int days = static_cast<int>(complete.size() / ephemeris_record_length) - 8;
    for (int day : {-2, -1, 0, days + 1, days + 2, days + 3})
        if (record(bytes, day) != record(complete, day))
            return name + ": the record of day " + std::to_string(day) + " outside the year is wrong";
    const DayMap map = map_of(bytes);
    for (int day = 1; day <= days; ++day)
        if (day_map_bit(map, day) && record(bytes, day) != record(complete, day))
            return name + ": the map claims day " + std::to_string(day) + " but its record is wrong";
    // Only the bits after day N in its own byte may be set beyond the year, and only with day N.
    for (int bit = days + 1; bit <= 384; ++bit) {
        // For 365 days the limit is 364 / 8 * 8 + 8 = 368, so bits 366 to 368 may be set once day
        // 365 is.
        const bool allowed = bit <= (days - 1) / 8 * 8 + 8 && day_map_bit(map, days);
        if (!allowed && (map[(bit - 1) / 8 + 1] & (1u << (7 - (bit - 1) % 8))) != 0)
            return name + ": the map sets bit " + std::to_string(bit) + " past the year";
    }
    return {};
}

bool complete_under_partial_name(const std::filesystem::path& dir, int16_t year) {
    const std::string bytes = read_whole_file((dir / partial_ephemeris_name(year)).string()).value_or("");
    if (bytes.size() < 48) return false;
    const DayMap map = map_of(bytes);
    // 46 bytes hold 368 bits, enough for 366 days, and the last day also sets the rest of its
    // byte, so a full map has 255 there in leap and common years alike.
    for (int i = 1; i <= 46; ++i)
        if (map[i] != 255) return false;
    return true;
}
