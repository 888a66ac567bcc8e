#include "common/console.h"
#include "title_editor/title_editor.h"

int main() {
    Console console = standard_console();
    try {
        return run_title_editor(console);
    } catch (const EndOfInput&) {
        if (console.column != 1) show_line(console);
        show_line(console, end_of_input_message);
        return 1;
    }
}
