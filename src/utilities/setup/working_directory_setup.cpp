/*
 * Fills a working directory from the data folder and the folders directly inside it.
 * prepare_working_directory checks that there is data before it makes the directory, then copies
 * folder by folder, dropping the folder names so that all files land side by side. Files from
 * "defaults" go through present first, which protects the operator's own.
 */
#include "utilities/setup/working_directory_setup.h"

#include <algorithm>
#include <system_error>

#include "common/files.h"

namespace fs = std::filesystem;

namespace {

bool is_documentation(const fs::path& file) { return file.extension() == ".md"; }

// Files of one data folder, sorted so that every run copies in the same order.
std::vector<fs::path> data_files(const fs::path& folder) {
    std::vector<fs::path> files;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && !is_documentation(entry.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// An empty file counts as absent, so a default file of no length is replaced.
bool present(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    return !error && size > 0;
}

// Written under a temporary name and renamed over the old copy, so an interrupted setup never
// leaves a part of a file under the real name.
bool copy_whole(const fs::path& from, const fs::path& to) {
    // The suffix is added to the full target path, so both names are in one folder and the rename
    // stays within one file system.
    fs::path temporary = to;
    temporary += replacement_temporary_suffix;
    std::error_code error;
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    // copy_file carries over the source's permissions; a read-only data file would otherwise leave
    // the operator a read-only copy.
    if (!error) fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write |
                                               fs::perms::group_read | fs::perms::others_read,
                                error);
    if (!error) fs::rename(temporary, to, error);
    if (error) fs::remove(temporary, error);
    return !error;
}

}  // namespace

Outcome<PreparedFiles> prepare_working_directory(const fs::path& data_dir, const fs::path& working_dir) {
    std::error_code error;
    if (!fs::is_directory(data_dir, error))
        return failure("the suite's data folder " + data_dir.string() + " is missing");
    // The data folder's own files first, then its folders in name order.
    std::vector<fs::path> folders = {data_dir};
    for (const fs::directory_entry& entry : fs::directory_iterator(data_dir, error))
        if (entry.is_directory()) folders.push_back(entry.path());
    // Sorting from the second entry keeps the data folder itself in front. Order matters: outside
    // "defaults", a file replaces one of the same name from an earlier folder.
    std::sort(folders.begin() + 1, folders.end());
    std::size_t files = 0;
    for (const fs::path& folder : folders) files += data_files(folder).size();
    if (files == 0) return failure("the suite's data folder " + data_dir.string() + " holds no data");
    fs::create_directories(working_dir, error);
    // Asks for the result rather than the error, so a directory that was already there is accepted
    // and a plain file of that name is not.
    if (!fs::is_directory(working_dir, error)) return failure("cannot make the directory " + working_dir.string());
    PreparedFiles result;
    for (const fs::path& folder : folders) {
        const bool defaults = folder != data_dir && folder.filename() == "defaults";
        for (const fs::path& file : data_files(folder)) {
            const std::string name = file.filename().string();
            const fs::path target = working_dir / name;
            // A name already copied from an earlier folder counts as present too, and is then
            // listed as kept.
            if (defaults && present(target)) {
                result.kept.push_back(name);
                continue;
            }
            if (!copy_whole(file, target)) return failure("cannot write " + target.string());
            result.copied.push_back(name);
        }
    }
    return result;
}

// Works on the text of the path without looking at the disk: "/opt/suite/bin" with "../data" gives
// "/opt/suite/data".
fs::path shipped_data_directory(const fs::path& program_dir, const std::string& data_from_program_dir) {
    return (program_dir / data_from_program_dir).lexically_normal();
}
