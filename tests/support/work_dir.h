#pragma once
// A fresh temporary working directory for one test: the test runs inside it and it is removed
// afterwards. Helpers put the shipped data files there and read what the stages wrote.
#include <filesystem>
#include <string>
#include <vector>

struct TempWorkDir {
    std::filesystem::path previous;
    std::filesystem::path path;

    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;
};

// Path of a file in the source tree (for example "data/ASPECT.DAT") or the build tree.
std::string source_path(const std::string& relative);
std::string binary_path(const std::string& relative);
// Copies a file into the current working directory under its own name (or as_name).
void copy_into_work_dir(const std::string& from, const std::string& as_name = {});
// Writes bytes to a file of the working directory.
void write_file(const std::string& name, const std::string& bytes);
std::string read_file(const std::string& name);
// The printer file split into lines at CR LF (form feeds stay in the lines).
std::vector<std::string> printed_lines();
