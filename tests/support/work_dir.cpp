/*
 * Makes a scratch directory the current directory of the whole process, so plain relative names
 * given to the helpers land in it. A TempWorkDir must therefore be alive before such a helper is
 * called, and its files go when it does.
 */
#include "tests/support/work_dir.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

TempWorkDir::TempWorkDir() {
    previous = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "qxtest-XXXXXX").string();
    // mkdtemp replaces the six X's inside pattern itself, so pattern holds the real name
    // afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path = pattern;
    std::filesystem::current_path(path);
}

TempWorkDir::~TempWorkDir() {
    // The error_code overloads keep the destructor from throwing. The process steps back to the
    // previous directory before the scratch one is removed.
    std::error_code error;
    std::filesystem::current_path(previous, error);
    std::filesystem::remove_all(path, error);
}

std::string source_path(const std::string& relative) {
    return std::string(QX_SOURCE_DIR) + "/" + relative;
}

std::string binary_path(const std::string& relative) {
    return std::string(QX_BINARY_DIR) + "/" + relative;
}

void copy_into_work_dir(const std::string& from, const std::string& as_name) {
    const std::filesystem::path source(from);
    const std::filesystem::path target = as_name.empty() ? source.filename() : std::filesystem::path(as_name);
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
}

void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> printed_lines() {
    const std::string text = read_file("LPT1.PRN");
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // Text after the last CR LF still counts as a line, while a closing CR LF adds none:
        // "a\r\nb" and "a\r\nb\r\n" both give two lines.
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}
