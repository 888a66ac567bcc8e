/*
 * Appends report text to the printer file while keeping count of the print column. Text goes
 * through print_text, which records a failed write in the printer; close_printer gives the final
 * verdict.
 */
#include "common/printer.h"

Printer open_printer() {
    Printer printer;
    printer.handle.reset(std::fopen(printer_file_name, "ab"));
    // A printer that did not open can still be printed to: the column moves on, nothing is
    // written, and close_printer returns false.
    printer.failed = !printer.handle;
    // Pages go out in large pieces: a year's report is a megabyte or more.
    if (printer.handle) std::setvbuf(printer.handle.get(), nullptr, _IOFBF, 1 << 16);
    return printer;
}

void print_text(Printer& printer, std::string_view text) {
    printer.column += static_cast<int>(text.size());
    if (!printer.handle) return;
    if (std::fwrite(text.data(), 1, text.size(), printer.handle.get()) != text.size())
        printer.failed = true;
}

void print_line_end(Printer& printer) {
    print_text(printer, "\r\n");
    // The CR LF was counted as two columns, so the count is set back.
    printer.column = 1;
}

void print_line(Printer& printer, std::string_view text) {
    print_text(printer, text);
    print_line_end(printer);
}

void print_form_feed(Printer& printer) {
    print_text(printer, "\f");
    printer.column = 1;
}

void print_to_column(Printer& printer, int column) {
    // From column 4 to column 10 takes 6 blanks; a column already reached or passed adds none.
    if (column > printer.column)
        print_text(printer, std::string(static_cast<std::size_t>(column - printer.column), ' '));
}

bool close_printer(Printer& printer) {
    if (!printer.handle) return false;
    bool ok = std::fflush(printer.handle.get()) == 0;
    ok = std::fclose(printer.handle.release()) == 0 && ok;
    return ok && !printer.failed;
}
