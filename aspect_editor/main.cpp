#include "aspect_editor/editor.h"
#include "common/console.h"

int main() {
    Console console = standard_console();
    try {
        return run_aspect_editor(console);
    } catch (const EndOfInput&) {
        if (console.column != 1) show_line(console);
        show_line(console, end_of_input_message);
        return 1;
    }
}
