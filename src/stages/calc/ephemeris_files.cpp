#include "stages/calc/ephemeris_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "astronomy/positions.h"
#include "astronomy/precise_positions.h"
#include "formats/ephemeris_mode.h"
#include "formats/precise_year_record.h"
#include "common/calendar.h"
#include "formats/day_map.h"
#include "common/platform.h"
#include "formats/year_file.h"
#include "formats/file_names.h"

namespace {

int days_in_year(const StageStateBlock& block) { return 365 + (block.leap_year != 0 ? 1 : 0); }

// The mode of a year file follows its name: the classic and the precise files of a year are
// different files with records of their own length.
EphemerisMode mode_of(const StageStateBlock& block) { return mode_of_year_file(block.ephemeris_file_name); }

int record_length_of(EphemerisMode mode) {
    return mode == EphemerisMode::precise ? precise_year_record_length : ephemeris_record_length;
}

std::string two_characters(int value) {
    if (value >= 0 && value <= 9) return " " + std::to_string(value);
    return std::to_string(value);
}

MonthDay month_and_day(const StageStateBlock& block, int day) {
    const int n_days = days_in_year(block);
    if (day < 1) return {1, static_cast<int16_t>(day)};
    if (day > n_days) return {12, static_cast<int16_t>(31 + day - n_days)};
    return month_day_from_day_of_year(static_cast<int16_t>(day), block.leap_year != 0 ? 1 : 0);
}

}  // namespace

std::string year_digits(int16_t year) { return std::to_string(std::abs(static_cast<int>(year))); }
std::string partial_ephemeris_name(int16_t year) {
    return partial_year_file_name(year_digits(year), EphemerisMode::classic);
}
std::string complete_ephemeris_name(int16_t year) {
    return complete_year_file_name(year_digits(year), EphemerisMode::classic);
}
DayRecord day_record_of(const BodyPositions& positions) {
    return day_record_of(positions.apparent_sun, positions.moon, positions.positions);
}

bool day_present(const StageStateBlock& block, int day) {
    return day_map_bit(block.ephemeris_day_map, day);
}

bool ephemeris_day(StageStateBlock& block, Console& console, EphemerisImage& file, int day,
                   EphemerisWork& work) {
    const MonthDay date = month_and_day(block, day);
    // 0h of the day, zone 0, delta T 0: the natal values of the block are left as they are.
    const Instant instant = instant_of(julian_day(block.current_year, date.month, date.day, 0, 0, 0));
    const EphemerisMode mode = mode_of(block);
    const std::size_t offset =
        static_cast<std::size_t>(ephemeris_record_of_day(day) - 1) * static_cast<std::size_t>(record_length_of(mode));
    if (mode == EphemerisMode::precise) {
        PreciseDay precise;
        if (!precise_day_positions(instant.julian_day, precise, work.failure)) return false;
        encode_precise_day(precise, reinterpret_cast<uint8_t*>(file.bytes.data() + offset));
    } else {
        BodyPositions positions;
        if (!compute_positions(instant, work.reader, positions)) {
            work.failure = work.reader.failure;
            return false;
        }
        encode_day_record(day_record_of(positions), reinterpret_cast<uint8_t*>(file.bytes.data() + offset));
    }
    show_line(console, "    " + two_characters(date.month) + "/" + two_characters(date.day) + "/" +
                           year_digits(block.current_year));

    mark_day_written(block.ephemeris_day_map, day, days_in_year(block));
    return true;
}

bool initialise_ephemeris_year(StageStateBlock& block, Console& console, EphemerisWork& work) {
    const EphemerisMode mode = mode_of(block);
    const std::string partial_name = partial_year_file_name(year_digits(block.current_year), mode);
    EphemerisImage file;
    file.bytes.assign(static_cast<std::size_t>(complete_ephemeris_records(block.leap_year)) *
                          static_cast<std::size_t>(record_length_of(mode)),
                      '\0');
    block.ephemeris_day_map = DayMap{};
    const int n_days = days_in_year(block);
    for (int day : {-2, -1, 0, n_days + 1, n_days + 2, n_days + 3}) {
        if (!ephemeris_day(block, console, file, day, work)) return false;
    }
    // The day map records stay zero. The file is written whole under a temporary name and
    // renamed, so a partial file never lacks its outer days.
    if (!replace_file(partial_name, file.bytes)) {
        work.failure = "The ephemeris file " + partial_name + " cannot be written.";
        return false;
    }
    block.ephemeris_file_name = partial_name;
    return true;
}

bool fill_ephemeris_window(StageStateBlock& block, Console& console, EphemerisWork& work) {
    const std::string name = block.ephemeris_file_name;
    const int n_days = days_in_year(block);
    const EphemerisMode mode = mode_of(block);
    const std::size_t whole_size = static_cast<std::size_t>(complete_ephemeris_records(block.leap_year)) *
                                   static_cast<std::size_t>(record_length_of(mode));
    // Opened for update only: a missing file is not created here.
    FileHandle file_on_disk(std::fopen(name.c_str(), "r+b"));
    if (!file_on_disk) {
        work.failure = "The ephemeris file " + name + " is missing.";
        return false;
    }
    EphemerisImage file;
    file.bytes.assign(whole_size, '\0');
    if (!read_exactly_at(file_on_disk.get(), file.bytes.data(), whole_size, 0)) {
        work.failure = "The ephemeris file " + name + " is too short for the year " +
                       year_digits(block.current_year) + ".";
        return false;
    }
    block.ephemeris_day_map = day_map_from(reinterpret_cast<const uint8_t*>(file.bytes.data()));

    const int current = block.current_day;
    for (int day = current - 2; day <= current + ephemeris_window_days - 3; ++day) {
        if (day < 1 || day > n_days || day_present(block, day)) continue;
        if (!ephemeris_day(block, console, file, day, work)) return false;
    }
    put_day_map(block.ephemeris_day_map, reinterpret_cast<uint8_t*>(file.bytes.data()));
    // The day records go first and the map after them, so a set bit never points at a record
    // that was not written.
    const std::size_t map_size = 2 * ephemeris_record_length;
    bool written = write_exactly_at(file_on_disk.get(), file.bytes.data() + map_size, whole_size - map_size,
                                    static_cast<std::int64_t>(map_size)) &&
                   write_exactly_at(file_on_disk.get(), file.bytes.data(), map_size, 0);
    written = std::fclose(file_on_disk.release()) == 0 && written;
    if (!written) {
        work.failure = "The ephemeris file " + name + " cannot be written.";
        return false;
    }

    if (day_map_complete(block.ephemeris_day_map)) {
        const std::string complete_name = complete_year_file_name(year_digits(block.current_year), mode);
        if (!rename_file(name, complete_name)) {
            work.failure = "The ephemeris file " + name + " cannot be renamed " + complete_name + ".";
            return false;
        }
        block.ephemeris_file_name = complete_name;
    }
    if (block.first_day != current + 1) block.first_day = static_cast<int16_t>(current);
    return true;
}

bool complete_ephemeris_year(int16_t year, Console& console, EphemerisWork& work) {
    StageStateBlock block{};
    block.current_year = year;
    block.leap_year = leap_year_of(year);
    if (!initialise_ephemeris_year(block, console, work)) return false;
    const int days = 365 + block.leap_year;
    for (int day = 3; day <= days + ephemeris_window_days - 1; day += ephemeris_window_days) {
        block.current_day = static_cast<int16_t>(std::min(day, days));
        block.first_day = block.current_day;
        if (!fill_ephemeris_window(block, console, work)) return false;
    }
    return block.ephemeris_file_name == complete_ephemeris_name(year);
}
