#pragma once
// FNV-1a of 64 bits: the same bytes give the same checksum on every machine and in every run, so
// a checksum kept in a file can be compared by a later run.
#include <cstdint>
#include <string_view>

inline uint64_t fnv1a_64(std::string_view bytes, uint64_t hash = 14695981039346656037ull) {
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}
