#include "common/printer.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/record_text.h"
#include "common/utf8_text.h"

namespace {

// A printer file that is a device or a pipe has nothing to flush to a disk.
bool sync_printer_output(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return false;
    return !S_ISREG(status.st_mode) || sync_descriptor(descriptor);
}

}  // namespace

Printer open_printer() {
    Printer printer;
    printer.handle.reset(std::fopen(printer_file_name, "ab"));
    printer.failed = !printer.handle;
    // Pages go out in large pieces: a year's report is a megabyte or more.
    constexpr std::size_t buffer_size = 1 << 16;
    if (printer.handle) {
        printer.buffer.reset(new char[buffer_size]);  // left uninitialised: the stream fills it
        std::setvbuf(printer.handle.get(), printer.buffer.get(), _IOFBF, buffer_size);
    }
    return printer;
}

namespace {

void write_bytes(Printer& printer, std::string_view bytes) {
    printer.column += static_cast<int>(character_count(bytes));
    if (!printer.handle) return;
    // The printer file belongs to this one thread, so its stream needs no lock for each piece.
    if (::fwrite_unlocked(bytes.data(), 1, bytes.size(), printer.handle.get()) != bytes.size())
        printer.failed = true;
}

// A form feed is the printer's own page end.
bool is_control(char c) { return is_control_character(c) && c != '\f'; }

}  // namespace

void print_text(Printer& printer, std::string_view text) {
    // Texts come from files too: a control character among them goes to the printer as a blank,
    // so the printer receives printable characters, the layer's own line ends and form feeds.
    std::size_t at = 0;
    while (at < text.size() && !is_control(text[at])) ++at;
    if (at == text.size()) {
        write_bytes(printer, text);
        return;
    }
    std::string shown(text);
    for (char& c : shown)
        if (is_control(c)) c = ' ';
    write_bytes(printer, shown);
}

void print_line_end(Printer& printer) {
    write_bytes(printer, "\r\n");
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
    static constexpr std::string_view blanks =
        "                                                                                ";
    while (column > printer.column)
        print_text(printer, blanks.substr(0, std::min<std::size_t>(blanks.size(),
                                                                    static_cast<std::size_t>(column - printer.column))));
}

bool close_printer(Printer& printer) {
    if (!printer.handle) return false;
    bool ok = std::fflush(printer.handle.get()) == 0;
    ok = std::fclose(printer.handle.release()) == 0 && ok;
    return ok && !printer.failed;
}

bool close_printer_to_disk(Printer& printer) {
    if (!printer.handle) return false;
    bool ok = std::fflush(printer.handle.get()) == 0;
    ok = ok && sync_printer_output(::fileno(printer.handle.get()));
    ok = std::fclose(printer.handle.release()) == 0 && ok;
    return ok && !printer.failed;
}
