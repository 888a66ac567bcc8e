/*
 * Converts planet tables between 12-byte records and floats. Reading runs through
 * read_planet_table_records: it checks the file's length, fits the requested range to what the
 * file holds, reads that stretch in one block, then decodes and checks each record;
 * read_planet_table asks it for the whole file. Writing encodes the records in order and replaces
 * the file without a range check, so a caller that wants one must call check_planet_table_record
 * first.
 */
#include "formats/planet_table.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/binary_fields.h"
#include "common/files.h"

namespace {

const Table<PlanetTableFile, 5> table_files = {{{
    {"JUPITER.EPH", 80},
    {"SATURN.EPH", 160},
    {"URANUS.EPH", 320},
    {"NEPTUNE.EPH", 320},
    {"PLUTO.EPH", 320},
}}};

// The shortest digits that give the value back.
std::string shortest(float value) {
    // The shortest form of a float takes far fewer than 32 characters, so the conversion cannot
    // run out of room and its error code is not looked at.
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, end.ptr);
}

PlanetTableRecord decoded(const uint8_t* bytes) {
    namespace r = planet_table_record;
    return {real4_to_float(bytes + r::longitude_real4), real4_to_float(bytes + r::latitude_real4),
            real4_to_float(bytes + r::radius_real4)};
}

std::string table_text(const std::string& name) { return "The planet table " + name; }

}  // namespace

// The planet must be 1 to 5; the number is used as the index as it stands.
const PlanetTableFile& planet_table_file(int planet) { return table_files[planet]; }

std::string planet_table_record_bytes(const PlanetTableRecord& record) {
    namespace r = planet_table_record;
    uint8_t bytes[planet_table_record_length];
    double_to_real4(record.longitude, bytes + r::longitude_real4);
    double_to_real4(record.latitude, bytes + r::latitude_real4);
    double_to_real4(record.radius, bytes + r::radius_real4);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string planet_table_bytes(const PlanetTable& table) {
    std::string bytes;
    bytes.reserve(table.records.size() * planet_table_record_length);
    for (const PlanetTableRecord& record : table.records) bytes += planet_table_record_bytes(record);
    return bytes;
}

Outcome<Done> write_planet_table(const PlanetTable& table) {
    if (!replace_file(table.name, planet_table_bytes(table)))
        return failure(table_text(table.name) + " cannot be written.");
    return done();
}

// The first field out of range decides the message, which has neither file name nor full stop
// because the reader sets it into a sentence of its own. The ends differ: longitude 360 passes,
// radius 0 or 100 does not.
Outcome<Done> check_planet_table_record(const PlanetTableRecord& record) {
    // Written as "not within" so that a value that is no number at all is refused too.
    if (!(record.longitude >= 0.0f && record.longitude <= planet_table_longitude_limit))
        return failure("the longitude " + shortest(record.longitude) + " lies outside 0 to 360 degrees");
    if (!(record.latitude >= -planet_table_latitude_limit && record.latitude <= planet_table_latitude_limit))
        return failure("the latitude " + shortest(record.latitude) + " lies outside -90 to 90 degrees");
    if (!(record.radius > 0.0f && record.radius < planet_table_radius_limit))
        return failure("the radius vector " + shortest(record.radius) + " lies outside 0 to 100 AU");
    return done();
}

Outcome<PlanetTable> read_planet_table_records(const std::string& name, long first, long count) {
    const std::optional<std::size_t> length = shipped_file_size(name);
    if (!length) return failure(table_text(name) + " is missing.");
    // Length 0 passes and leads to a table without records; 30 bytes would fail, 6 being left
    // over.
    if (*length % planet_table_record_length != 0)
        return failure(table_text(name) + " is damaged: its length, " + std::to_string(*length) +
                       " bytes, is not a whole number of 12-byte records.");
    // Only the start moves, not the count: first -2 with count 5 reads records 1 to 5.
    first = std::max(first, 1L);
    PlanetTable table{name, first, {}};
    const auto held = static_cast<long>(*length / planet_table_record_length);
    // With 100 records held, first 98 and count 10 give 3 records, and first 105 gives none. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
    const long wanted = std::clamp(held - first + 1, 0L, std::max(count, 0L));
    std::vector<uint8_t> bytes(static_cast<std::size_t>(wanted * planet_table_record_length));
    const std::optional<std::size_t> got = read_shipped_bytes(
        name, static_cast<std::size_t>((first - 1) * planet_table_record_length), bytes.size(), bytes.data());
    // An empty optional is unequal to any size, so a failed read and a short one both end here.
    if (got != bytes.size()) return failure(table_text(name) + " cannot be read.");
    for (long k = 0; k < wanted; ++k) {
        const PlanetTableRecord record = decoded(bytes.data() + k * planet_table_record_length);
        if (const Outcome<Done> sound = check_planet_table_record(record); !sound)
            return failure(table_text(name) + " is damaged: in record " + std::to_string(first + k) + " " +
                           sound.message + ".");
        table.records.push_back(record);
    }
    return table;
}

Outcome<PlanetTable> read_planet_table(const std::string& name) {
    // A missing file counts as 0 records here, and the call below then reports it missing. The
    // division drops a partial last record, but the length check in that call still refuses the
    // file.
    const long held = static_cast<long>(shipped_file_size(name).value_or(0) / planet_table_record_length);
    return read_planet_table_records(name, 1, held);
}
