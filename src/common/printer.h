#pragma once
// The line printer: the device "LPT1:" is the file LPT1.PRN in the working directory, opened for
// appending by each stage that prints and closed when it is done. Lines end with CR LF, a page
// ends with a form feed (byte 12). The line width is 255, so the layer never breaks a line.
#include <memory>
#include <string>
#include <string_view>

#include "common/files.h"

inline constexpr const char* printer_file_name = "LPT1.PRN";

struct Printer {
    // The stream's buffer. It stands before the handle, so the stream is closed before the
    // buffer goes; a printer is opened into an empty record, never assigned over an open one.
    std::unique_ptr<char[]> buffer;
    FileHandle handle;
    int column = 1;  // column the next character goes to
    bool failed = false;
};

// Opens LPT1.PRN for appending; a printer that cannot be opened reports failed.
Printer open_printer();
void print_text(Printer& printer, std::string_view text);
void print_line_end(Printer& printer);
void print_line(Printer& printer, std::string_view text = {});
void print_form_feed(Printer& printer);
// Blanks up to the column (counted from 1); nothing when the column is reached or passed.
void print_to_column(Printer& printer, int column);
// Flushes and closes; false when anything written since opening failed.
bool close_printer(Printer& printer);
// The same, and the pages are on the disk before it returns: a job leaves the job control file
// only after that.
bool close_printer_to_disk(Printer& printer);
