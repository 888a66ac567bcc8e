/*
 * Loads the page's folder into memory once: each regular file whose extension is in a fixed table
 * is kept under a slash and its name with its content type, and the rest are passed over. One
 * unreadable file or a missing index.html fails the whole load. Subfolders are not entered.
 */
#include "web/page_files.h"

#include <filesystem>
#include <system_error>

#include "common/files.h"

namespace web {

namespace {

namespace fs = std::filesystem;

struct Type {
    const char* extension;
    const char* content_type;
};
constexpr Type types[] = {
    {".html", "text/html; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"}, {".svg", "image/svg+xml"},
    {".png", "image/png"}, {".ico", "image/x-icon"},
};

}  // namespace

Outcome<PageFiles> read_page_files(const std::string& folder) {
    PageFiles page;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::string extension = entry.path().extension().string();
        for (const Type& t : types) {
            if (extension != t.extension) continue;
            std::optional<std::string> bytes = read_whole_file(entry.path().string());
            if (!bytes) return failure(entry.path().string() + " cannot be read");
            page.files["/" + entry.path().filename().string()] = {t.content_type, std::move(*bytes)};
        }
    }
    // A folder that cannot be opened gives an empty loop, so this comes before the index check,
    // which would otherwise blame a missing index.html.
    if (error) return failure("the page's folder " + folder + " cannot be read");
    const auto index = page.files.find("/index.html");
    if (index == page.files.end()) return failure("the page's folder " + folder + " holds no index.html");
    page.files["/"] = index->second;
    return page;
}

}  // namespace web
