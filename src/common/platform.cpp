/*
 * Wraps positioned file transfers, sincos and the lookup of the program's own path, with file and
 * path failures reported through the return value.
 */
#include "common/platform.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include <sys/types.h>
#include <unistd.h>

bool read_exactly_at(std::FILE* file, void* into, std::size_t length, std::int64_t offset) {
    // A short read, as at the end of the file, and the error result -1 both differ from length and
    // give false.
    return ::pread(::fileno(file), into, length, static_cast<off_t>(offset)) == static_cast<ssize_t>(length);
}

bool write_exactly_at(std::FILE* file, const void* from, std::size_t length, std::int64_t offset) {
    return ::pwrite(::fileno(file), from, length, static_cast<off_t>(offset)) == static_cast<ssize_t>(length);
}

void sin_cos(double radians, double& sine, double& cosine) { ::sincos(radians, &sine, &cosine); }

std::string running_program_directory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}
