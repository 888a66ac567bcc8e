/*
 * Packs a day's longitudes and speeds into a fixed-length record and unpacks them, byte by byte,
 * so the layout does not depend on the machine's byte order.
 */
#include "common/precise_year_record.h"

#include <cstring>

namespace {

void put_double_le(uint8_t* p, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(bits >> (8 * i));
}

double get_double_le(const uint8_t* p) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(p[i]) << (8 * i);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

void encode_precise_day(const PreciseDay& day, uint8_t* record) {
    std::memset(record, 0, precise_year_record_length);
    // Each body takes 16 bytes, longitude first: body 3 has its longitude at byte 32 and its speed
    // at 40. Element 0 is not stored.
    for (int b = 1; b <= 11; ++b) {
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
