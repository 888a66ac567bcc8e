#include "formats/year_file.h"

#include <cstdint>

#include "common/files.h"
#include "formats/file_names.h"

YearFileLookup find_year_file(const std::string& year_text, EphemerisMode mode) {
    const std::string complete = complete_year_file_name(year_text, mode);
    if (file_exists(complete)) return {complete, true};
    const std::string partial = partial_year_file_name(year_text, mode);
    if (!file_exists(partial)) return {partial, false};
    DayMap map;
    if (load_day_map(partial, map) && day_map_complete(map) && rename_file(partial, complete))
        return {complete, true};
    return {partial, true};
}

bool load_day_map(const std::string& year_file_name, DayMap& map) {
    constexpr int record_length = 24;
    std::optional<RecordFile> file =
        open_record_file(year_file_name, record_length, RecordAccess::read_only);
    if (!file) return false;
    uint8_t bytes[2 * record_length];
    (void)read_record(*file, 1, bytes);
    (void)read_record(*file, 2, bytes + record_length);
    close_record_file(*file);
    for (int i = 1; i <= 48; ++i) map[i] = bytes[i - 1];
    return true;
}

bool day_map_complete(const DayMap& map) {
    for (int i = 1; i <= 46; ++i)
        if (map[i] != 255) return false;
    return true;
}
