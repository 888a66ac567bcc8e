// QXJOB's pictures come from the picture module, opened only for a job that asks for a picture: a
// job without one maps neither the module nor the text layout libraries into the program (this
// test program links QXJOB's library as QXJOB does), a job with one maps both and writes it; and
// a QXJOB with no module beside it runs every job without pictures and refuses one with a
// picture, naming the module's place, before anything is written.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "command_line/job_run.h"
#include "command_line/picture_module.h"
#include "common/files.h"
#include "common/platform.h"
#include "tests/support/work_dir.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> world_march{"--world", "--from", "3/1/1985", "--to", "3/31/1985", "--zone", "est"};

std::string mapped_files() { return read_whole_file("/proc/self/maps").value_or(""); }

// A prepared working directory, made by the suite's own QXSETUP.
void prepare(const std::string& folder) {
    const std::string command = "'" + binary_path("bin/QXSETUP") + "' " + folder + " > setup.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << read_file("setup.txt");
}

// A program run to its end: its exit status, its standard error in errors.
int run_program(const std::string& program, const std::vector<std::string>& arguments, std::string& errors) {
    std::string command = "'" + program + "'";
    for (const std::string& a : arguments) command += " '" + a + "'";
    command += " > program.out 2> program.err";
    const int status = std::system(command.c_str());
    errors = read_file("program.err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> with(std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

TEST(PictureModule, OpenedOnlyForAJobThatAsksForAPicture) {
    TempWorkDir dir;
    prepare("work");
    const std::string module = command_line::picture_module_path();
    ASSERT_EQ(mapped_files().find(module), std::string::npos) << "a picture was drawn before in this process";
    std::ostringstream out, errors;
    ASSERT_EQ(command_line::run_command(with(world_march, {"--dir", "work", "--csv", "world.csv", "--json", "world.json"}),
                                        out, errors),
              0)
        << errors.str();
    EXPECT_GT(read_file("world.csv").size(), 100u);
    std::string maps = mapped_files();
    for (const std::string& library : {module, std::string("/libpango-"), std::string("/libharfbuzz."),
                                       std::string("/libglib-"), std::string("/libgobject-")})
        EXPECT_EQ(maps.find(library), std::string::npos) << library;

    ASSERT_EQ(command_line::run_command(with(world_march, {"--dir", "work", "--timeline-svg", "world.svg"}), out, errors), 0)
        << errors.str();
    EXPECT_NE(read_file("world.svg").find("<svg"), std::string::npos);
    maps = mapped_files();
    EXPECT_NE(maps.find(module), std::string::npos) << module;
    EXPECT_NE(maps.find("/libpango-"), std::string::npos);
}

TEST(PictureModule, AQxjobWithoutItsModuleRefusesOnlyAJobWithAPicture) {
    TempWorkDir dir;
    prepare("work");
    // QXJOB alone in a folder of programs, with no picture module at its place.
    const fs::path programs = fs::canonical(dir.path) / "alone" / "bin";
    fs::create_directories(programs);
    const std::string qxjob = (programs / "QXJOB").string();
    fs::copy_file(binary_path("bin/QXJOB"), qxjob);
    const fs::path module_from_programs =
        fs::path(command_line::picture_module_path()).lexically_relative(running_program_directory());
    const std::string missing = (programs / module_from_programs).lexically_normal().string();
    ASSERT_FALSE(fs::exists(missing));

    std::string errors;
    ASSERT_EQ(run_program(qxjob, with(world_march, {"--dir", "work", "--csv", "world.csv"}), errors), 0) << errors;
    EXPECT_GT(read_file("world.csv").size(), 100u);
    const std::string printed = read_file("work/LPT1.PRN");

    for (const char* picture : {"--timeline-svg", "--report-pdf"}) {
        EXPECT_EQ(run_program(qxjob, with(world_march, {"--dir", "work", "--csv", "again.csv", picture, "picture"}), errors),
                  4)
            << picture;
        EXPECT_NE(errors.find("the picture module " + missing + " cannot be opened"), std::string::npos) << errors;
        EXPECT_NE(errors.find("Nothing was written."), std::string::npos) << errors;
        EXPECT_FALSE(fs::exists("picture"));
        EXPECT_FALSE(fs::exists("again.csv"));
        EXPECT_EQ(read_file("work/LPT1.PRN"), printed);
        EXPECT_FALSE(fs::exists("work/I!FCF"));
    }
}

}  // namespace
