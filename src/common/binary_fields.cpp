/*
 * Moves numbers between memory and the fixed byte layouts of files. Integers are put together and
 * taken apart by shifts, one byte at a time, so the result depends neither on the machine's byte
 * order nor on alignment. Doubles travel as their bit pattern, while the four-byte reals have a
 * layout of their own and are converted by arithmetic. No function knows the length of its buffer:
 * the caller provides all the bytes of the field.
 */
#include "common/binary_fields.h"

#include <cmath>
#include <cstring>

int16_t get_int16_le(const uint8_t* p) { return static_cast<int16_t>(get_uint16_le(p)); }
uint16_t get_uint16_le(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t get_uint32_le(const uint8_t* p) {
    return static_cast<uint32_t>(get_uint16_le(p)) |
           (static_cast<uint32_t>(get_uint16_le(p + 2)) << 16);
}
uint64_t get_uint48_le(const uint8_t* p) {
    return static_cast<uint64_t>(get_uint32_le(p)) |
           (static_cast<uint64_t>(get_uint16_le(p + 4)) << 32);
}
void put_int16_le(uint8_t* p, int16_t value) { put_uint16_le(p, static_cast<uint16_t>(value)); }
void put_uint16_le(uint8_t* p, uint16_t value) {
    p[0] = static_cast<uint8_t>(value & 0xFF);
    p[1] = static_cast<uint8_t>(value >> 8);
}
void put_uint32_le(uint8_t* p, uint32_t value) {
    put_uint16_le(p, static_cast<uint16_t>(value & 0xFFFF));
    put_uint16_le(p + 2, static_cast<uint16_t>(value >> 16));
}
void put_uint48_le(uint8_t* p, uint64_t value) {
    put_uint32_le(p, static_cast<uint32_t>(value & 0xFFFFFFFFu));
    put_uint16_le(p + 4, static_cast<uint16_t>((value >> 32) & 0xFFFF));
}

uint32_t get_uint24_be(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
}
uint16_t get_uint16_be(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
void put_uint24_be(uint8_t* p, uint32_t value) {
    p[0] = static_cast<uint8_t>((value >> 16) & 0xFF);
    p[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    p[2] = static_cast<uint8_t>(value & 0xFF);
}
void put_uint16_be(uint8_t* p, uint16_t value) {
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value & 0xFF);
}

double get_double_le(const uint8_t* p) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(p[i]) << (8 * i);
    double value = 0;
    // The bits are copied, not converted, so every pattern survives, including infinities and NaN.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void put_double_le(uint8_t* p, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The exponent is in the last byte, biased by 128, and the sign is the top bit of the third. For
// 1.0 the exponent byte is 129 and the mantissa 0x800000, giving 2^23 * 2^(129 - 152) = 1.
double real4_to_double(const uint8_t* p) {
    const int exponent = p[3];
    if (exponent == 0) return 0.0;
    // The leading mantissa bit is always 1 and is not stored; the sign holds its place, so it is
    // set again here.
    const uint32_t mantissa = (static_cast<uint32_t>(p[2] | 0x80) << 16) |
                              (static_cast<uint32_t>(p[1]) << 8) | p[0];
    const double magnitude = std::ldexp(static_cast<double>(mantissa), exponent - 128 - 24);
    return (p[2] & 0x80) ? -magnitude : magnitude;
}

float real4_to_float(const uint8_t* p) { return static_cast<float>(real4_to_double(p)); }

void double_to_real4(double value, uint8_t* p) {
    p[0] = p[1] = p[2] = p[3] = 0;
    // Zero, infinities and NaN all leave four zero bytes, which read back as 0.
    if (value == 0.0 || !std::isfinite(value)) return;
    const bool negative = value < 0;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // 0.5 <= fraction < 1
    uint64_t mantissa = static_cast<uint64_t>(std::nearbyint(std::ldexp(fraction, 24)));
    // Rounding can carry to 2^24, one bit too many: 0.99999999 does so. Half the mantissa with the
    // exponent one higher is the same value, here 1.0.
    if (mantissa == (1u << 24)) {
        mantissa >>= 1;
        ++exponent;
    }
    int biased = exponent + 128;
    // Too small for the format: the bytes stay zero.
    if (biased < 1) return;
    // Too large: the greatest magnitude is stored with the sign kept. This already happens to
    // 3e38, which a float can hold, as its exponent comes to 256.
    if (biased > 255) {
        biased = 255;
        mantissa = (1u << 24) - 1;
    }
    p[0] = static_cast<uint8_t>(mantissa & 0xFF);
    p[1] = static_cast<uint8_t>((mantissa >> 8) & 0xFF);
    p[2] = static_cast<uint8_t>(((mantissa >> 16) & 0x7F) | (negative ? 0x80 : 0));
    p[3] = static_cast<uint8_t>(biased);
}
