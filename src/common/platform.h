#pragma once
// The operating system's and the C library's own calls that the layers above common/ need:
// positioned reads and writes of an open file, the sine and cosine of one angle at once, and the
// folder of the running program.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Reads or writes length bytes at the byte offset of the open file, through its descriptor and
// past its stream buffer, in one call; true when all of them were transferred.
bool read_exactly_at(std::FILE* file, void* into, std::size_t length, std::int64_t offset);
bool write_exactly_at(std::FILE* file, const void* from, std::size_t length, std::int64_t offset);

// Sine and cosine of an angle in radians, double precision, from one call of the C library.
void sin_cos(double radians, double& sine, double& cosine);

// The folder of the running program as the system knows it (its links resolved), or "" when it
// cannot be told. What the suite ships beside its programs is found from there, never through a
// search path or the environment.
std::string running_program_directory();
