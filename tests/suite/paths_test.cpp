// The paths QXJOB is given for the files it writes and reads: standard output, devices, FIFOs,
// pipes, links, directories and the working directory's own files. Each is refused before the
// job runs or served without harm, and nothing but the named file changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "command_line/job_run.h"
#include "common/files.h"
#include "formats/format_file.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"

namespace {

namespace fs = std::filesystem;

struct JobRun {
    int status = -1;
    std::string out;
    std::string errors;
};

const std::vector<std::string> world_job{"--dir", "work", "--world", "--from", "3/1/1985", "--to", "3/10/1985",
                                         "--zone", "est"};

JobRun run_job(const std::vector<std::string>& more) {
    std::vector<std::string> arguments = world_job;
    arguments.insert(arguments.end(), more.begin(), more.end());
    std::ostringstream out, errors;
    JobRun run;
    run.status = command_line::run_command(arguments, out, errors);
    run.out = out.str();
    run.errors = errors.str();
    return run;
}

// What a folder holds, entry by entry: the bytes of a file, where a link leads, or the kind.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> held;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        std::string& what = held[entry.path().filename().string()];
        if (fs::is_symlink(status)) what = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_regular_file(status)) what = "file " + read_whole_file(entry.path().string()).value_or("?");
        else if (fs::is_directory(status)) what = "directory";
        else if (fs::is_fifo(status)) what = "fifo";
        else what = "other";
    }
    return held;
}

// The names whose entries differ between two snapshots.
std::vector<std::string> changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> names;
    for (const auto& [name, what] : after)
        if (!before.contains(name) || before.at(name) != what) names.push_back(name);
    for (const auto& [name, what] : before)
        if (!after.contains(name)) names.push_back(name);
    return names;
}

// Reads everything written to a FIFO or a pipe's read end until its writers have closed it.
struct Reader {
    std::string bytes;
    std::thread thread;
    explicit Reader(std::function<int()> open_it) {
        thread = std::thread([this, open_it] {
            const int descriptor = open_it();
            char buffer[4096];
            for (ssize_t n; (n = ::read(descriptor, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
            ::close(descriptor);
        });
    }
};

class Paths : public ::testing::Test {
protected:
    TempWorkDir dir;
    std::string csv, json;  // the job's files as standard output takes them

    void SetUp() override {
        fs::create_directory("work");
        fs::current_path("work");
        ASSERT_EQ(prepare_work_dir(), 32);
        fs::current_path("..");
        const JobRun first = run_job({"--csv", "-"});
        ASSERT_EQ(first.status, 0) << first.errors;
        csv = first.out;
        json = run_job({"--json", "-"}).out;
        ASSERT_NE(csv.find("transit-transit"), std::string::npos) << csv;
        ASSERT_EQ(json.rfind("{\n  \"format\": \"orbwright-skyledger-events\"", 0), 0u) << json;
    }
};

TEST_F(Paths, OutputsRefusedBeforeTheJobRuns) {
    write_file("real.csv", "kept");
    fs::create_directory("folder");
    fs::create_directory_symlink("folder", "link-to-folder");
    fs::create_symlink("nowhere", "link-to-nothing");
    fs::create_symlink("work/ASPECT.DAT", "link-to-aspects");
    fs::create_hard_link("work/LPT1.PRN", "printer-copy.prn");
    struct Case {
        std::vector<std::string> options;
        std::string refusal;
    };
    const std::string kept = ", a file the suite keeps in its working directory; name another file";
    const Case cases[] = {
        {{"--printer", "work/LPT1.PRN"}, "it is LPT1.PRN" + kept},
        {{"--json", "work/ASPECT.DAT"}, "it is ASPECT.DAT" + kept},
        {{"--json", "work/JUPITER.EPH"}, "it is JUPITER.EPH" + kept},
        {{"--csv", "work/1985PART.EPH"}, "it is 1985PART.EPH" + kept},
        {{"--json", "work/LPT1.EVT"}, "it is LPT1.EVT" + kept},
        {{"--json", "work/I!FCF"}, "it is I!FCF" + kept},
        {{"--csv", "work/SUTRNA.DYS"}, "it is SUTRNA.DYS" + kept},
        {{"--csv", "work/ATLAS.GZ"}, "it is ATLAS.GZ" + kept},
        {{"--csv", "work/F$O$R$M$.0"}, "it is F$O$R$M$.0" + kept},
        {{"--csv", "work/lpt1.prn"}, "it is lpt1.prn" + kept},
        {{"--csv", "work/1985PART.EPH.lock"}, "it is 1985PART.EPH.lock" + kept},
        {{"--json", "link-to-aspects"}, "it is ASPECT.DAT" + kept},
        {{"--printer", "printer-copy.prn"}, "it is a file the suite keeps in its working directory"},
        {{"--json", "work"}, "it is a directory"},
        {{"--json", "folder"}, "it is a directory"},
        {{"--json", "link-to-folder"}, "it is a directory"},
        {{"--json", "link-to-nothing"}, "it is a link that leads to no file"},
        {{"--json", "no/such/folder.json"}, "it is in a folder that is not there"},
        {{"--csv", "real.csv", "--json", "./real.csv"}, "--csv and --json name the same file"},
    };
    const auto caller_before = snapshot(".");
    const auto work_before = snapshot("work");
    for (const Case& c : cases) {
        const JobRun run = run_job(c.options);
        EXPECT_EQ(run.status, 3) << c.options[1] << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.refusal), std::string::npos) << c.options[1] << "\n" << run.errors;
        EXPECT_EQ(changed(caller_before, snapshot(".")), std::vector<std::string>{}) << c.options[1];
        EXPECT_EQ(changed(work_before, snapshot("work")), std::vector<std::string>{}) << c.options[1];
    }
}

// The files of the machine's ephemeris cache, and the setting that names it, are the suite's too.
TEST_F(Paths, CacheFilesRefusedAsOutputs) {
    fs::create_directory("cache");
    write_file("cache/1985ALL.EPH", "year");
    write_file("work/EPHCACHE.DAT", fs::absolute("cache").string() + "\r\n");
    const auto cache_before = snapshot("cache");
    const auto work_before = snapshot("work");
    for (const std::string path : {"cache/1985ALL.EPH", "cache/1986ALL.PRE.LCK", "work/EPHCACHE.DAT"}) {
        const JobRun run = run_job({"--csv", path});
        EXPECT_EQ(run.status, 3) << path << "\n" << run.errors;
        EXPECT_NE(run.errors.find("name another file"), std::string::npos) << path << "\n" << run.errors;
    }
    EXPECT_EQ(changed(cache_before, snapshot("cache")), std::vector<std::string>{});
    EXPECT_EQ(changed(work_before, snapshot("work")), std::vector<std::string>{});
}

TEST_F(Paths, OutputsServedWithoutHarm) {
    write_file("notes.csv.tmp", "the user's own notes");
    write_file("real.json", "old");
    fs::create_symlink("real.json", "link.json");
    ASSERT_EQ(::mkfifo("events.fifo", 0600), 0);
    const auto work_before = snapshot("work");
    const auto caller_before = snapshot(".");

    // A regular file beside a file of its temporary's usual name; a link to a file.
    JobRun run = run_job({"--csv", "notes.csv", "--json", "link.json"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(read_file("notes.csv"), csv);
    EXPECT_EQ(read_file("real.json"), json);
    EXPECT_TRUE(fs::is_symlink("link.json"));
    EXPECT_EQ(changed(caller_before, snapshot(".")), (std::vector<std::string>{"notes.csv", "real.json"}));
    // The run itself adds its pages and nothing else stays of it.
    EXPECT_EQ(changed(work_before, snapshot("work")), std::vector<std::string>{"LPT1.PRN"});

    // Devices and FIFOs are written as streams and stay what they are.
    // QXJOB works in its working directory meanwhile: the reader opens the FIFO by its full path.
    const std::string fifo_path = fs::absolute("events.fifo").string();
    Reader fifo([&] { return ::open(fifo_path.c_str(), O_RDONLY); });
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    Reader pipe([&] { return pipe_ends[0]; });
    const std::string pipe_path = "/dev/fd/" + std::to_string(pipe_ends[1]);
    run = run_job({"--csv", pipe_path, "--json", "events.fifo", "--printer", "/dev/null"});
    EXPECT_EQ(run.status, 0) << run.errors;
    ::close(pipe_ends[1]);
    // Lets a reader go that nothing opened.
    ::close(::open("events.fifo", O_WRONLY | O_NONBLOCK));
    fifo.thread.join();
    pipe.thread.join();
    EXPECT_EQ(fifo.bytes, json);
    EXPECT_EQ(pipe.bytes, csv);
    EXPECT_TRUE(fs::is_fifo("events.fifo"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(changed(caller_before, snapshot(".")), (std::vector<std::string>{"notes.csv", "real.json"}));
    EXPECT_EQ(read_file("notes.csv.tmp"), "the user's own notes");
}

TEST_F(Paths, InputsLookedAtBeforeAnythingIsRead) {
    const std::string format = crlf_text(format_file_lines(TransitNatalTable{}, TransitTransitTable{}));
    write_file("none.fmt", format);
    fs::create_symlink("none.fmt", "link.fmt");
    ASSERT_EQ(::mkfifo("no-writer", 0600), 0);
    fs::create_directory("folder");
    struct Case {
        std::vector<std::string> options;
        std::string refusal;
    };
    const Case cases[] = {
        {{"--format", "/dev/zero"}, "/dev/zero is not a regular file"},
        {{"--format", "./no-writer"}, "no-writer is not a regular file"},
        {{"--format", "/etc/passwd"}, "/etc/passwd is not a format file: "},
        {{"--format", "./folder"}, "folder is not a regular file"},
    };
    const auto work_before = snapshot("work");
    for (const Case& c : cases) {
        const JobRun run = run_job(c.options);
        EXPECT_EQ(run.status, 3) << c.options[1] << "\n" << run.errors;
        EXPECT_NE(run.errors.find(c.refusal), std::string::npos) << c.options[1] << "\n" << run.errors;
        EXPECT_EQ(changed(work_before, snapshot("work")), std::vector<std::string>{}) << c.options[1];
    }
    // A natal data file is looked at the same way; the world job's options are left out.
    for (const char* path : {"/dev/zero", "./no-writer", "./folder"}) {
        std::ostringstream out, errors;
        const int status = command_line::run_command(
            {"--dir", "work", "--natal", path, "--from", "3/1/1985", "--to", "3/10/1985", "--zone", "est"}, out,
            errors);
        EXPECT_EQ(status, 3) << path << "\n" << errors.str();
        EXPECT_NE(errors.str().find("is not a natal data file (not a regular file)"), std::string::npos)
            << errors.str();
        EXPECT_EQ(changed(work_before, snapshot("work")), std::vector<std::string>{}) << path;
    }
    // A link to a format file is followed; this one selects no pair, and QXJOB says so.
    const JobRun run = run_job({"--format", "./link.fmt", "--csv", "-"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("QXJOB: warning: "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("link.fmt selects no transit-transit pair: no contact to print."), std::string::npos)
        << run.errors;
}

}  // namespace
