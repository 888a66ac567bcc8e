/*
 * Finds the picture module by its place relative to the running program's folder, opens it on
 * first request and hands out its table of drawing functions once version, entries and source
 * revision have passed. A refusal carries the whole message instead of a table.
 */
#include <cstring>
#include <filesystem>

#include <dlfcn.h>

#include "command_line/picture_module.h"
#include "common/platform.h"
#include "common/program_about.h"

namespace command_line {

namespace {

Outcome<const PictureDrawers*> open_picture_module() {
    const std::string path = picture_module_path();
    if (path.empty()) return failure("the pictures cannot be drawn: the folder of QXJOB cannot be told");
    const std::string cannot = "the pictures cannot be drawn: the picture module " + path;
    // An absolute path: the loader opens that file and no other. The module's symbols stay its
    // own, and it stays open until the program ends.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = ::dlerror();
        return failure(cannot + " cannot be opened (" + (why ? why : "no reason given") + ")");
    }
    const auto entry = reinterpret_cast<PictureModuleEntry>(::dlsym(module, picture_module_entry));
    const PictureDrawers* table = entry ? entry() : nullptr;
    // The version is compared first, so the other fields are read only from a table laid out as
    // this build expects.
    if (!table || table->version != picture_table_version || !table->revision || !table->wheel ||
        !table->timeline || !table->typeset_report)
        return failure(cannot + " is not the module of this QXJOB");
    if (std::strcmp(table->revision(), suite_revision()) != 0)
        return failure(cannot + " was built from the sources of revision " + table->revision() + ", QXJOB from " +
                       suite_revision());
    return table;
}

}  // namespace

std::string picture_module_path() {
    const std::string programs = running_program_directory();
    if (programs.empty()) return {};
    // Normalised as text alone: a ".." is folded without following links on disk.
    return (std::filesystem::path(programs) / QX_PICTURE_MODULE_FROM_BIN).lexically_normal().string();
}

Outcome<const PictureDrawers*> picture_drawers() {
    // Initialised once, even under concurrent calls; a failure is kept too, so later calls repeat
    // its message without trying again.
    static const Outcome<const PictureDrawers*> opened = open_picture_module();
    return opened;
}

}  // namespace command_line
