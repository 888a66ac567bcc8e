// QXSETUP [--precise | --classic] [--cache FOLDER | --no-cache] [DIR]: prepares DIR (the current directory when none is given) as a working directory.
#include <cstdio>
#include <optional>
#include <string>

#include "common/platform.h"
#include "formats/ephemeris_cache.h"
#include "formats/ephemeris_mode.h"
#include "common/program_about.h"
#include "utilities/setup/working_directory_setup.h"

namespace {

const ProgramAbout about = {
    "QXSETUP", "[--precise | --classic]\n               [--cache FOLDER | --no-cache] [DIR]",
    "Prepares DIR (the current directory when none is given, made when it does not\n"
    "exist) as a working directory of the suite: copies the planet tables, the\n"
    "delineation files, the default aspect table and the atlas of places from the\n"
    "suite's data. An aspect table already there is kept, and so is every file of\n"
    "the operator's (TITLE.FIL, I!FCF, natal data, charts, LPT1.PRN).\n",
    "  --precise  every job run in DIR takes the precise ephemeris (EPHMODE.DAT)\n"
    "  --classic  every job run in DIR takes the suite's own ephemeris again\n"
    "  --cache FOLDER  every job run in DIR keeps its year files in the ephemeris\n"
    "             cache FOLDER (made when missing), shared with every other working\n"
    "             directory that uses it, so that each year is computed once\n"
    "             (EPHCACHE.DAT)\n"
    "  --no-cache  DIR keeps its own year files again (or those of the cache that\n"
    "             the environment variable QX_EPHEMERIS_CACHE names)\n",
    "  0  the directory is prepared\n"
    "  1  the suite's data was not found, or a file could not be written\n"};

}  // namespace

// Reads the whole command line before touching the disk, so a refused line leaves the directory as
// it was. After that come the data files, the ephemeris mode and the cache, in that order; a
// failure in a later step leaves the earlier ones done.
int main(int argc, char** argv) {
    std::string dir = ".";
    // Counted apart, because dir holds "." both by default and when the operator types it.
    int directories = 0;
    std::optional<EphemerisMode> mode;
    // Three states: no value leaves the cache setting alone, an empty string removes it, and a
    // name sets that folder.
    std::optional<std::string> cache;  // "" for --no-cache
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        const StandardOption option = standard_option(argument);
        if (option != StandardOption::none) return show_standard_option(about, option);
        if (argument == "--cache" || argument.starts_with("--cache=") || argument == "--no-cache") {
            std::string folder;
            if (argument.starts_with("--cache=")) {
                // The prefix "--cache=" is 8 characters long, so "--cache=years" gives "years".
                folder = argument.substr(8);
            } else if (argument == "--cache") {
                // Steps over the next argument, so the loop does not read it again as a directory.
                // It is taken as it stands, even when it begins with '-'.
                if (++i == argc) return refuse_command_line(about, "--cache needs a folder");
                folder = argv[i];
            }
            // An empty folder must stop here: further down an empty string means --no-cache, so
            // "--cache=" would remove the setting.
            if (argument != "--no-cache" && folder.empty()) return refuse_command_line(about, "--cache needs a folder");
            // A second cache option is refused even when it repeats the first, whereas --precise
            // or --classic may be repeated as long as they agree.
            if (cache) return refuse_command_line(about, "give only one of --cache and --no-cache");
            cache = folder;
            continue;
        }
        if (argument == "--precise" || argument == "--classic") {
            const EphemerisMode given = argument == "--precise" ? EphemerisMode::precise : EphemerisMode::classic;
            if (mode && *mode != given) return refuse_command_line(about, "give only one of --precise and --classic");
            mode = given;
            continue;
        }
        // A lone "-" passes this test and is taken as a directory name.
        if (argument.size() > 1 && argument[0] == '-')
            return refuse_command_line(about, "unknown option " + argument);
        if (++directories > 1) return refuse_command_line(about, "more than one directory given");
        dir = argument;
    }
    // QX_DATA_FROM_BIN is the path from the program's folder to the data, joined to the folder the
    // running program is in.
    const Outcome<PreparedFiles> result =
        prepare_working_directory(shipped_data_directory(running_program_directory(), QX_DATA_FROM_BIN), dir);
    if (!result) {
        std::fprintf(stderr, "QXSETUP: %s; %s is not prepared.\n", result.message.c_str(), dir.c_str());
        return 1;
    }
    // The ephemeris mode goes last, into a directory that is ready.
    if (mode && !write_ephemeris_mode(dir, *mode)) {
        std::fprintf(stderr, "QXSETUP: %s cannot be written in %s.\n", std::string(ephemeris_mode_file).c_str(),
                     dir.c_str());
        return 1;
    }
    // Runs only for --no-cache; without a cache option both this step and the next are passed
    // over.
    if (cache && cache->empty() && !remove_ephemeris_cache(dir)) {
        std::fprintf(stderr, "QXSETUP: %s cannot be removed from %s.\n", std::string(ephemeris_cache_file).c_str(),
                     dir.c_str());
        return 1;
    }
    if (cache && !cache->empty()) {
        const Outcome<std::string> used = use_ephemeris_cache(dir, *cache);
        if (!used) {
            std::fprintf(stderr, "QXSETUP: %s in %s.\n", used.message.c_str(), dir.c_str());
            return 1;
        }
    }
    // The number counts copied files only; those kept are named one by one after it.
    std::printf("%s is prepared: %zu data files copied", dir.c_str(), result->copied.size());
    for (const std::string& name : result->kept) std::printf(", your %s kept", name.c_str());
    std::printf(".\n");
    return 0;
}
