/*
 * Settles which folder a run uses for its year files and maintains the one-line setting file that
 * names it. The lookup asks the setting file first and the environment variable second, and an
 * empty string as a successful result means that neither names a folder. Folders from either
 * source, and those given for a new setting, pass the same check before use. Failures travel up as
 * message fragments that each caller completes with its own wording.
 */
#include "formats/ephemeris_cache.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/files.h"
#include "common/record_text.h"

namespace {

namespace fs = std::filesystem;

// Longer names than this are no folder a person sets up; the system's own limit is higher.
constexpr std::size_t longest_folder_name = 1024;

// An empty directory gives the bare file name, which resolves against the current directory.
std::string setting_file_in(const std::string& directory) {
    return (directory.empty() ? std::string() : directory + "/") + std::string(ephemeris_cache_file);
}

// The folder the setting file names, "" when there is no setting file.
Outcome<std::string> folder_of_setting_file() {
    // The link itself is examined, not its target, so a dangling link counts as a present setting
    // and ends in a failure instead of passing silently for "no setting".
    const std::string name(ephemeris_cache_file);
    std::error_code error;
    if (fs::symlink_status(name, error).type() == fs::file_type::not_found) return std::string();
    const std::string damaged = "The ephemeris cache setting " + name + " is damaged: ";
    const std::optional<std::vector<std::string>> lines = read_text_lines(name);
    if (!lines) return failure("The ephemeris cache setting " + name + " cannot be read.");
    if (lines->empty()) return failure(damaged + "it is empty.");
    if (lines->size() > 1) return failure(damaged + "it holds " + std::to_string(lines->size()) + " lines, not one.");
    // The line is checked on reading too, since the file can be edited by hand.
    if (const Outcome<Done> sound = check_cache_folder(lines->front()); !sound)
        return failure(damaged + sound.message + ".");
    return lines->front();
}

}  // namespace

// The messages are fragments without a final period, because callers put their own opening before
// them. The test for an empty name has to come first: front() further down needs at least one
// character.
Outcome<Done> check_cache_folder(const std::string& folder) {
    if (folder.empty()) return failure("it names no folder");
    if (folder.size() > longest_folder_name)
        return failure("the folder's name is longer than " + std::to_string(longest_folder_name) +
                       " characters");
    if (has_control_character(folder)) return failure("the folder's name holds a control character");
    if (folder.front() != '/') return failure("the folder is not named by an absolute path");
    return done();
}

// For example, "/a/b/../c/" normalizes to "/a/c/" and then loses its final "/" to become "/a/c";
// the root "/" stays as it is.
std::string cache_folder_of(const std::string& given) {
    std::error_code error;
    std::string folder = fs::absolute(given, error).lexically_normal().string();
    // When no absolute path can be formed the name is kept as given, and a relative one is then
    // turned down by check_cache_folder.
    if (error) folder = given;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

Outcome<std::string> year_file_folder() {
    Outcome<std::string> folder = folder_of_setting_file();
    // A damaged setting ends the lookup here; the variable is not tried in its place.
    if (!folder) return folder;
    std::string named_by = std::string(ephemeris_cache_file);
    if (folder->empty()) {
        const char* variable = std::getenv(ephemeris_cache_variable);
        // A variable set to nothing counts as unset.
        if (!variable || !*variable) return std::string();
        if (const Outcome<Done> sound = check_cache_folder(variable); !sound)
            return failure(std::string("The environment variable ") + ephemeris_cache_variable +
                           " names no ephemeris cache: " + sound.message + ".");
        folder = std::string(variable);
        named_by = std::string("the environment variable ") + ephemeris_cache_variable;
    }
    // A folder that passed the name check may still be gone or be a file, so it is looked up on
    // each call. It is not created here; use_ephemeris_cache does that.
    std::error_code error;
    if (!fs::is_directory(*folder, error))
        return failure("The ephemeris cache folder " + *folder + " (named by " + named_by + ") " +
                       (fs::exists(*folder, error) ? "is not a folder." : "does not exist."));
    return folder;
}

bool write_ephemeris_cache(const std::string& directory, const std::string& folder) {
    return replace_file(setting_file_in(directory), crlf_text({folder}));
}

// Removing a file that is not there sets no error, so the result is true in that case as well.
bool remove_ephemeris_cache(const std::string& directory) {
    std::error_code error;
    fs::remove(setting_file_in(directory), error);
    return !error;
}

// The setting is written last, after the folder is known to exist, so a failed call does not leave
// a setting naming a folder that could not be made.
Outcome<std::string> use_ephemeris_cache(const std::string& directory, const std::string& given) {
    const std::string folder = cache_folder_of(given);
    if (const Outcome<Done> sound = check_cache_folder(folder); !sound)
        return failure("the ephemeris cache " + given + " cannot be used: " + sound.message);
    std::error_code error;
    fs::create_directories(folder, error);
    // This test decides, not the result of create_directories, which is false for a folder that
    // already existed.
    if (!fs::is_directory(folder, error))
        return failure("the ephemeris cache folder " + folder + " cannot be made");
    if (!write_ephemeris_cache(directory, folder))
        return failure(std::string(ephemeris_cache_file) + " cannot be written");
    return folder;
}
