/*
 * Builds, writes, reads and checks files of fixed 64-byte text records. The readers for a body and
 * kind take the file's name and its last reachable record from the addressing functions, then pass
 * both to read_text_records, which does the checking. That function tests the length of the whole
 * file first, then fetches and scans just the records asked for. Failures travel up as finished
 * messages, so the callers pass them on unchanged.
 */
#include "formats/delineation_file.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/chart_points.h"
#include "common/files.h"

namespace {

constexpr std::size_t record_length = static_cast<std::size_t>(delineation_record_length);

// An aspect block holds two texts of place.lines each, while a house place already counts all its
// lines, hence texts is 2 or 1. For body 1 the natal file ends at 97 + 2 * 4 - 1 = 104 and the
// house file at 89 + 8 - 1 = 96.
int last_record(const TextPlace& place, int texts) { return place.first_record + texts * place.lines - 1; }

// Where the first byte outside codes 32 to 126 stands in a record: its column from 1, or 0.
std::size_t unprintable_column(std::string_view record) {
    for (std::size_t i = 0; i < record.size(); ++i) {
        const auto c = static_cast<unsigned char>(record[i]);
        if (c < 32 || c > 126) return i + 1;
    }
    return 0;
}

}  // namespace

int delineation_record_count(int body, DelineationKind kind) {
    // The last text of each file: natal point 13, house 12, partner 11 (the node).
    switch (kind) {
        case DelineationKind::transit_natal: return last_record(transit_natal_place(body, natal_point_count), 2);
        case DelineationKind::transit_transit:
            return last_record(transit_transit_place(body, transiting_body_count), 2);
        case DelineationKind::house: return last_record(house_place(body, house_count), 1);
    }
    return 0;
}

std::string delineation_record(std::string_view line) {
    std::string record(line);
    // A longer line keeps its length, so callers must stay within 64 characters: in
    // delineation_file_bytes an overlong one would shift every record after it.
    if (record.size() < record_length) record.resize(record_length, ' ');
    return record;
}

std::string delineation_file_bytes(const DelineationFile& file) {
    std::string bytes;
    bytes.reserve(file.records.size() * record_length);
    for (const std::string& record : file.records) bytes += delineation_record(record);
    return bytes;
}

Outcome<Done> write_delineation_file(const DelineationFile& file, const std::string& path) {
    if (!replace_file(path, delineation_file_bytes(file))) return failure("cannot write " + path);
    return done();
}

Outcome<std::vector<std::string>> read_text_records(const std::string& name, int reached, int first, int count) {
    // Raising first to 1 leaves count as it is, and keeps the byte offset below from going
    // negative.
    first = std::max(first, 1);
    std::vector<std::string> records;
    const std::optional<std::size_t> length = shipped_file_size(name);
    if (!length) return records;
    const std::string damaged = "Delineation file " + name + " is damaged: ";
    if (*length % record_length != 0)
        return failure(damaged + "its length, " + std::to_string(*length) +
                       " bytes, is not a whole number of 64-byte records.");
    // The cap keeps the count within an int. It lies far above what the delineation files reach,
    // so an oversized one is still refused, and the message gives the uncapped number.
    const auto held = static_cast<int>(std::min<std::size_t>(*length / record_length, 1 << 20));
    if (held > reached)
        return failure(damaged + "it holds " + std::to_string(*length / record_length) +
                       " records; its texts end at record " + std::to_string(reached) + ".");
    // With 104 records held, first 101 and count 8 give 4 records; first 110 gives -5, held to 0.
    // A negative count also yields none.
    const int wanted = std::clamp(held - first + 1, 0, std::max(count, 0));
    std::string bytes(static_cast<std::size_t>(wanted) * record_length, '\0');
    const std::optional<std::size_t> got =
        read_shipped_bytes(name, static_cast<std::size_t>(first - 1) * record_length, bytes.size(),
                           reinterpret_cast<uint8_t*>(bytes.data()));
    // An empty optional compares unequal to any size, so a failed read and a short one both end
    // here.
    if (got != bytes.size()) return failure("Delineation file " + name + " cannot be read.");
    for (int k = 0; k < wanted; ++k) {
        const std::string_view record = std::string_view(bytes).substr(static_cast<std::size_t>(k) * record_length,
                                                                       record_length);
        if (const std::size_t column = unprintable_column(record); column != 0)
            return failure(damaged + "record " + std::to_string(first + k) + " holds the character code " +
                           std::to_string(static_cast<unsigned char>(record[column - 1])) + " in column " +
                           std::to_string(column) + ".");
        records.emplace_back(record);
    }
    return records;
}

Outcome<DelineationFile> read_delineation_records(int body, DelineationKind kind, int first, int count) {
    // Repeated from read_text_records because first is also stored in the result, where it must be
    // the number of records[0].
    first = std::max(first, 1);
    Outcome<std::vector<std::string>> records =
        read_text_records(delineation_file_name(body, kind), delineation_record_count(body, kind), first, count);
    if (!records) return failure(records.message);
    return DelineationFile{body, kind, first, std::move(*records)};
}

Outcome<DelineationFile> read_delineation_file(int body, DelineationKind kind) {
    // No file holds more records than its addressing reaches; one that does is refused.
    return read_delineation_records(body, kind, 1, delineation_record_count(body, kind));
}

// An absent file passes, since it reads as a success without records.
Outcome<Done> check_delineation_files(bool transit_natal, bool transit_transit, bool house) {
    const std::pair<DelineationKind, bool> kinds[] = {{DelineationKind::transit_natal, transit_natal},
                                                      {DelineationKind::transit_transit, transit_transit},
                                                      {DelineationKind::house, house}};
    for (const auto& [kind, asked] : kinds) {
        if (!asked) continue;
        // The node is always the higher-numbered body of a pair, so it has no pair file.
        const int bodies = kind == DelineationKind::transit_transit ? transiting_body_count - 1 : transiting_body_count;
        for (int body = 1; body <= bodies; ++body)
            if (const Outcome<DelineationFile> read = read_delineation_file(body, kind); !read)
                return failure(read.message);
    }
    return done();
}
