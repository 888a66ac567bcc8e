#pragma once
// The page the server shows: the files of its folder (HTML, CSS, JavaScript modules, pictures),
// read once when the server starts and served from memory by their names alone, so no request
// names a path of the file system.
#include <map>
#include <string>

#include "common/outcome.h"

namespace web {

struct PageFile {
    std::string content_type;
    std::string bytes;
};

struct PageFiles {
    std::map<std::string, PageFile> files;  // by "/name"; "/" is index.html
};

// The page's files, or why the folder cannot serve as the page.
Outcome<PageFiles> read_page_files(const std::string& folder);

}  // namespace web
