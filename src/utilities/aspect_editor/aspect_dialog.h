#pragma once
// The editor's notices and the aspect data dialog, in add mode (every value asked) and change
// mode (RETURN keeps the current value).
#include <string_view>

#include "common/console.h"
#include "formats/aspect_file.h"

// The bell line, an empty line, the message and "    Any key to continue ... "; then one key.
void show_notice(Console& console, std::string_view message);

enum class DialogMode { add, change };

// Runs the dialog; in change mode current holds the entry's values and its name is kept.
AspectEntry aspect_data_dialog(Console& console, DialogMode mode, const AspectEntry& current = {});
