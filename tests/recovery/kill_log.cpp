/*
 * Turns the log of a run into a list of operations, names what the suite was doing at each, and
 * picks the operation numbers at which a test can stop it. job_entry_end supplies the bound that
 * activity_of takes, so it is worked out first from the same list. Nothing is kept between calls.
 */
#include "tests/recovery/kill_log.h"

#include <fstream>
#include <sstream>

std::vector<FileOperation> read_operation_log(const std::filesystem::path& log) {
    std::vector<FileOperation> operations;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        FileOperation op;
        fields >> op.number >> op.kind;
        // Takes the rest of the line, so a name with spaces stays whole. A log that cannot be
        // opened gives an empty list.
        std::getline(fields >> std::ws, op.file);
        operations.push_back(op);
    }
    return operations;
}

long job_entry_end(const std::vector<FileOperation>& operations) {
    long end = 0;
    for (const FileOperation& op : operations)
        if (op.kind == "close" && op.file == "I!FCF") end = op.number;
    return end;
}

namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The printer file takes a buffered write for every piece of a line; other files take one.
bool printer_write(const FileOperation& op) { return op.kind == "fwrite" && op.file == "LPT1.PRN"; }

}  // namespace

std::string activity_of(const FileOperation& op, long entry_end) {
    const std::string& f = op.file;
    if (op.number <= entry_end) return "job entry";
    if (contains(f, "$$$$$$$$.$$$") || (op.kind == "delete" && f == "I!FCF")) return "job control file rewrite";
    // Has to come before the chart test, or deleting D$A$T$A$.CHT would be called a chart.
    if (op.kind == "delete" && (contains(f, "D$A$T$A$") || contains(f, "F$O$R$M$")))
        return "temporary file deletion";
    if (contains(f, "LPT1.PRN")) return "report page";
    if (contains(f, ".CHT") || contains(f, ".NAT")) return "chart";
    if (contains(f, "EPH.tmp") || (op.kind == "rename" && contains(f, "PART.EPH") && !contains(f, "ALL.EPH")))
        return "year file initialisation";
    if (contains(f, "PART.EPH") || contains(f, "ALL.EPH")) return "ephemeris fill";
    return "other";
}

std::vector<long> chosen_kill_points(const std::vector<FileOperation>& operations, int write_samples) {
    long writes = 0;
    for (const FileOperation& op : operations) writes += printer_write(op);
    // Integer division, so more than write_samples can be kept: 1000 writes with 300 samples give
    // every = 3 and the indexes 1, 4, 7 and so on, 333 in all. write_samples must not be zero.
    const long every = writes > write_samples ? writes / write_samples : 1;
    std::vector<long> points;
    long write_index = 0;
    for (const FileOperation& op : operations) {
        if (!printer_write(op) || write_index++ % every == every / 2) points.push_back(op.number);
    }
    return points;
}
