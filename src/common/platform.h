#pragma once
// The operating system's and the C library's own calls that the layers above common/ need:
// positioned reads and writes of an open file, and the sine and cosine of one angle at once.
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Reads or writes length bytes at the byte offset of the open file, through its descriptor and
// past its stream buffer, in one call; true when all of them were transferred.
bool read_exactly_at(std::FILE* file, void* into, std::size_t length, std::int64_t offset);
bool write_exactly_at(std::FILE* file, const void* from, std::size_t length, std::int64_t offset);

// Sine and cosine of an angle in radians, double precision, from one call of the C library.
void sin_cos(double radians, double& sine, double& cosine);
