/*
 * Packs a day's longitudes and speeds into a record and back, both directions using the same
 * offsets.
 */
#include "formats/precise_year_record.h"

#include <cstring>

#include "common/binary_fields.h"


void encode_precise_day(const PreciseDay& day, uint8_t* record) {
    std::memset(record, 0, precise_year_record_length);
    for (int b = 1; b <= 11; ++b) {
        // Body b takes 16 bytes, longitude before speed: body 11 starts at byte 160 and ends at
        // 176.
        put_double_le(record + 16 * (b - 1), day.longitude[b]);
        put_double_le(record + 16 * (b - 1) + 8, day.speed[b]);
    }
}

PreciseDay decode_precise_day(const uint8_t* record) {
    PreciseDay day;
    for (int b = 1; b <= 11; ++b) {
        day.longitude[b] = get_double_le(record + 16 * (b - 1));
        day.speed[b] = get_double_le(record + 16 * (b - 1) + 8);
    }
    return day;
}
