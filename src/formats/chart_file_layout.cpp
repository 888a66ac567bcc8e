/*
 * Converts chart values to and from the fixed-point fields of the file. The writers all scale
 * through scaled_half_up and differ in how they treat a result too wide for its field: an unsigned
 * angle becomes 0, a signed word is clamped, the 32- and 48-bit fields keep the low bits. The
 * readers divide by the same scale.
 */
#include "formats/chart_file_layout.h"

#include <cmath>

#include "common/binary_fields.h"

// House system 3, sidereal, options 2 and 1 give 3 + 16 + 1024 + 4096 = 5139. The precise bit,
// 2048, is not set here.
int16_t chart_flags_word(int house_system, int zodiac, int option_111, int option_122) {
    int word = house_system & chart_flag_house_system_mask;
    if (zodiac == 1) word |= chart_flag_sidereal;
    word |= (option_111 & 3) << chart_flag_two_bit_option_shift;
    word |= (option_122 & 1) << chart_flag_one_bit_option_shift;
    return static_cast<int16_t>(word);
}

int64_t scaled_half_up(double value, double scale) {
    const double product = std::floor(value * scale + 0.5);
    // The bound keeps the cast to 64 bits defined.
    if (!std::isfinite(product) || std::fabs(product) > 1e15) return 0;
    return static_cast<int64_t>(product);
}

uint16_t angle_word(float degrees) {
    int64_t value = scaled_half_up(static_cast<double>(degrees), 100.0);
    if (value < 0 || value > 65535) value = 0;
    return static_cast<uint16_t>(value);
}

void put_angle_x100(uint8_t* p, float degrees) { put_uint16_le(p, angle_word(degrees)); }

int16_t signed_x100(double value) {
    const int64_t scaled = scaled_half_up(value, 100);
    return static_cast<int16_t>(scaled < -32768 ? -32768 : scaled > 32767 ? 32767 : scaled);
}

void put_signed_x100(uint8_t* p, double value) { put_int16_le(p, signed_x100(value)); }

void put_x10000_32(uint8_t* p, double value) {
    put_uint32_le(p, static_cast<uint32_t>(scaled_half_up(value, 10000)));
}

void put_x10000_48(uint8_t* p, double value) {
    put_uint48_le(p, static_cast<uint64_t>(scaled_half_up(value, 10000)));
}

float angle_x100_at(const uint8_t* p) { return static_cast<float>(get_uint16_le(p)) / 100.0f; }

float signed_x100_at(const uint8_t* p) { return static_cast<float>(get_int16_le(p)) / 100.0f; }

double x10000_32_at(const uint8_t* p) { return static_cast<double>(get_uint32_le(p)) / 10000.0; }

double x10000_48_at(const uint8_t* p) { return static_cast<double>(get_uint48_le(p)) / 10000.0; }
