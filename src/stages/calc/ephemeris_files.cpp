#include "stages/calc/ephemeris_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <vector>

#include "astronomy/positions.h"
#include "astronomy/precise_positions.h"
#include "formats/ephemeris_mode.h"
#include "formats/precise_year_record.h"
#include "common/calendar.h"
#include "formats/day_map.h"
#include "common/platform.h"
#include "common/run_lock.h"
#include "formats/ephemeris_cache.h"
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

std::string day_counter_text(const StageStateBlock& block, int day) {
    // Days 0, -1, -2 are the last of December before, the days past the year's end the first of
    // January after: the counter shows the dates they are, not January 0 or December 32.
    int16_t year = block.current_year;
    MonthDay date = month_and_day(block, day);
    if (day < 1) {
        date = {12, static_cast<int16_t>(31 + day)};
        --year;
    } else if (day > days_in_year(block)) {
        date = {1, static_cast<int16_t>(day - days_in_year(block))};
        ++year;
    }
    return two_characters(date.month) + "/" + two_characters(date.day) + "/" + year_digits(year);
}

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

Outcome<Done> ephemeris_day(StageStateBlock& block, Console& console, EphemerisImage& file, int day,
                            EphemerisWork& work) {
    const MonthDay date = month_and_day(block, day);
    // 0h of the day, zone 0, delta T 0: the natal values of the block are left as they are.
    const Instant instant = instant_of(julian_day(block.current_year, date.month, date.day, 0, 0, 0));
    const EphemerisMode mode = mode_of(block);
    const std::size_t offset =
        static_cast<std::size_t>(ephemeris_record_of_day(day) - 1) * static_cast<std::size_t>(record_length_of(mode));
    if (mode == EphemerisMode::precise) {
        const Outcome<PreciseDay> precise = precise_day_positions(instant.julian_day);
        if (!precise) return failure(precise.message);
        encode_precise_day(*precise, reinterpret_cast<uint8_t*>(file.bytes.data() + offset));
    } else {
        const Outcome<BodyPositions> positions = compute_positions(instant, work.reader);
        if (!positions) return failure(positions.message);
        encode_day_record(day_record_of(*positions), reinterpret_cast<uint8_t*>(file.bytes.data() + offset));
    }
    show_line(console, "    " + day_counter_text(block, day));

    mark_day_written(block.ephemeris_day_map, day, days_in_year(block));
    return done();
}

namespace {

// The image of a new year file: every record zero, then days -2..0 and N+1..N+3 computed; the
// block's map is cleared.
Outcome<Done> outer_days(StageStateBlock& block, Console& console, EphemerisImage& file, EphemerisWork& work) {
    file.bytes.assign(static_cast<std::size_t>(complete_ephemeris_records(block.leap_year)) *
                          static_cast<std::size_t>(record_length_of(mode_of(block))),
                      '\0');
    block.ephemeris_day_map = DayMap{};
    const int n_days = days_in_year(block);
    for (int day : {-2, -1, 0, n_days + 1, n_days + 2, n_days + 3})
        if (Outcome<Done> written = ephemeris_day(block, console, file, day, work); !written) return written;
    return done();
}

Outcome<Done> write_new_year_file(const std::string& name, const EphemerisImage& file) {
    // Written whole under a temporary name and renamed, so no reader ever finds a part of it.
    if (replace_file(name, file.bytes)) return done();
    return failure("The ephemeris file " + name + " cannot be written.");
}

Outcome<Done> initialise_in_working_directory(StageStateBlock& block, Console& console, EphemerisWork& work) {
    const std::string partial_name = partial_year_file_name(year_digits(block.current_year), mode_of(block));
    block.ephemeris_file_name = partial_name;
    EphemerisImage file;
    // The day map records stay zero.
    if (Outcome<Done> outer = outer_days(block, console, file, work); !outer) return outer;
    return write_new_year_file(partial_name, file);
}

// A year of the cache whose lock another run keeps too long is computed in the working
// directory as without the cache, from the file the directory may hold already.
Outcome<Done> year_in_working_directory(StageStateBlock& block, Console& console, EphemerisWork& work) {
    const YearFileLookup found = find_year_file(year_digits(block.current_year), mode_of(block));
    if (!found.notice.empty()) show_line(console, found.notice);
    if (!found.present) return initialise_in_working_directory(block, console, work);
    block.ephemeris_file_name = found.name;
    if (load_day_map(found.name, block.ephemeris_day_map)) return done();
    return failure("Ephemeris file " + found.name + " cannot be read.");
}

// The whole year into the cache under the year's lock: one run computes it while the others
// wait, then find it published and compute nothing.
Outcome<Done> publish_cached_year(StageStateBlock& block, Console& console, EphemerisWork& work) {
    const std::string name = block.ephemeris_file_name;
    const FileLock lock = lock_file(name + std::string(cache_lock_suffix), work.lock_wait);
    if (!lock.held()) {
        if (lock.outcome != FileLockWait::timed_out)
            return failure("The ephemeris cache " + folder_of_year_file(name) + " cannot be used: " + lock.refusal + ".");
        show_line(console, "Another run has been computing the year " + year_digits(block.current_year) +
                               " of the ephemeris cache for too long; this run computes it in the working directory.");
        return year_in_working_directory(block, console, work);
    }
    if (exists_removing_empty(name)) {
        const Outcome<Done> sound = check_year_file(name, block.leap_year);
        if (sound && load_day_map(name, block.ephemeris_day_map)) return done();
        if (const std::string notice = set_aside_damaged_year_file(name, sound.message); !notice.empty())
            show_line(console, notice);
    }
    EphemerisImage file;
    if (Outcome<Done> outer = outer_days(block, console, file, work); !outer) return outer;
    for (int day = 1; day <= days_in_year(block); ++day)
        if (Outcome<Done> written = ephemeris_day(block, console, file, day, work); !written) return written;
    put_day_map(block.ephemeris_day_map, reinterpret_cast<uint8_t*>(file.bytes.data()));
    return write_new_year_file(name, file);
}

// The days of the window to compute: those in the year whose bit is clear.
std::vector<int> missing_days_of_window(const StageStateBlock& block) {
    std::vector<int> days;
    for (int day = block.current_day - 2; day <= block.current_day + ephemeris_window_days - 3; ++day)
        if (day >= 1 && day <= days_in_year(block) && !day_present(block, day)) days.push_back(day);
    return days;
}

// Writes the records of the days computed, each run of neighbouring days at once.
bool write_days(std::FILE* file_on_disk, const EphemerisImage& file, const std::vector<int>& days,
                std::size_t record_length) {
    for (std::size_t first = 0; first < days.size();) {
        std::size_t last = first;
        while (last + 1 < days.size() && days[last + 1] == days[last] + 1) ++last;
        const std::size_t offset = static_cast<std::size_t>(ephemeris_record_of_day(days[first]) - 1) * record_length;
        const std::size_t length = (last - first + 1) * record_length;
        if (!write_exactly_at(file_on_disk, file.bytes.data() + offset, length, static_cast<std::int64_t>(offset)))
            return false;
        first = last + 1;
    }
    return true;
}

}  // namespace

Outcome<Done> initialise_ephemeris_year(StageStateBlock& block, Console& console, EphemerisWork& work) {
    if (!folder_of_year_file(block.ephemeris_file_name).empty()) return publish_cached_year(block, console, work);
    return initialise_in_working_directory(block, console, work);
}

Outcome<Done> fill_ephemeris_window(StageStateBlock& block, Console& console, EphemerisWork& work) {
    const std::string name = block.ephemeris_file_name;
    const EphemerisMode mode = mode_of(block);
    const std::size_t whole_size = static_cast<std::size_t>(complete_ephemeris_records(block.leap_year)) *
                                   static_cast<std::size_t>(record_length_of(mode));
    // Opened for update only: a missing file is not created here.
    FileHandle file_on_disk(std::fopen(name.c_str(), "r+b"));
    if (!file_on_disk) return failure("The ephemeris file " + name + " is missing.");
    // Runs in other working directories may fill the same file at once (a year file shared by a
    // link): the fill holds the file's lock from reading the map to writing it back, and writes
    // only the days it computed, so no run writes over a day another run wrote meanwhile.
    const FileLockWait locked = lock_descriptor(::fileno(file_on_disk.get()), work.lock_wait);
    if (locked != FileLockWait::taken)
        return failure(locked == FileLockWait::timed_out
                           ? "Another run has held the ephemeris file " + name + " for too long."
                           : "The ephemeris file " + name + " cannot be locked: " + std::strerror(errno) + ".");
    EphemerisImage file;
    file.bytes.assign(whole_size, '\0');
    if (!read_exactly_at(file_on_disk.get(), file.bytes.data(), whole_size, 0))
        return failure("The ephemeris file " + name + " is too short for the year " + year_digits(block.current_year) +
                       ".");
    block.ephemeris_day_map = day_map_from(reinterpret_cast<const uint8_t*>(file.bytes.data()));

    const std::vector<int> computed = missing_days_of_window(block);
    for (int day : computed)
        if (Outcome<Done> written = ephemeris_day(block, console, file, day, work); !written) return written;
    put_day_map(block.ephemeris_day_map, reinterpret_cast<uint8_t*>(file.bytes.data()));
    // The day records go first and the map after them, so a set bit never points at a record
    // that was not written.
    const std::size_t map_size = 2 * ephemeris_record_length;
    bool written = write_days(file_on_disk.get(), file, computed, static_cast<std::size_t>(record_length_of(mode))) &&
                   write_exactly_at(file_on_disk.get(), file.bytes.data(), map_size, 0);
    if (!written) return failure("The ephemeris file " + name + " cannot be written.");
    // Still under the lock, so the year is renamed once.
    if (day_map_complete(block.ephemeris_day_map)) {
        const std::string complete_name =
            year_file_in(folder_of_year_file(name), complete_year_file_name(year_digits(block.current_year), mode));
        if (!rename_file(name, complete_name))
            return failure("The ephemeris file " + name + " cannot be renamed " + complete_name + ".");
        block.ephemeris_file_name = complete_name;
    }
    if (std::fclose(file_on_disk.release()) != 0) return failure("The ephemeris file " + name + " cannot be written.");
    if (block.first_day != block.current_day + 1) block.first_day = block.current_day;
    return done();
}

Outcome<Done> complete_ephemeris_year(int16_t year, Console& console, EphemerisWork& work) {
    StageStateBlock block{};
    block.current_year = year;
    block.leap_year = leap_year_of(year);
    if (Outcome<Done> initialised = initialise_ephemeris_year(block, console, work); !initialised) return initialised;
    const int days = 365 + block.leap_year;
    for (int day = 3; day <= days + ephemeris_window_days - 1; day += ephemeris_window_days) {
        block.current_day = static_cast<int16_t>(std::min(day, days));
        block.first_day = block.current_day;
        if (Outcome<Done> filled = fill_ephemeris_window(block, console, work); !filled) return filled;
    }
    if (block.ephemeris_file_name != complete_ephemeris_name(year))
        return failure("The ephemeris file " + block.ephemeris_file_name + " was not completed.");
    return done();
}
