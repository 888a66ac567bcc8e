#pragma once
// Integer fields of the record files and the 4-byte real of the files.
// The 4-byte real: byte 3 the exponent with bias 128 (0 means the value 0); bytes 0 to 2 the
// mantissa, least significant first; bit 7 of byte 2 the sign, standing in for the hidden 1.
// Value = (-1)^sign * m * 2^(e - 128), m = ((b2 | 128) * 65536 + b1 * 256 + b0) / 16777216.
#include <cstdint>

int16_t get_int16_le(const uint8_t* p);
uint16_t get_uint16_le(const uint8_t* p);
uint32_t get_uint32_le(const uint8_t* p);
uint64_t get_uint48_le(const uint8_t* p);
void put_int16_le(uint8_t* p, int16_t value);
void put_uint16_le(uint8_t* p, uint16_t value);
void put_uint32_le(uint8_t* p, uint32_t value);
void put_uint48_le(uint8_t* p, uint64_t value);

uint32_t get_uint24_be(const uint8_t* p);
uint16_t get_uint16_be(const uint8_t* p);
void put_uint24_be(uint8_t* p, uint32_t value);
void put_uint16_be(uint8_t* p, uint16_t value);

// IEEE binary64 of 8 bytes, least significant byte first (the precise mode's records).
double get_double_le(const uint8_t* p);
void put_double_le(uint8_t* p, double value);

double real4_to_double(const uint8_t* p);
float real4_to_float(const uint8_t* p);
// Rounds to the nearest 24-bit mantissa; values too small for the exponent become 0, values too
// large are stored as the largest magnitude of their sign. A value that is not finite becomes 0.
void double_to_real4(double value, uint8_t* p);
