// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's side of common/platform.h. The player's folders are in the page's memory file system;
// every file the game writes is also handed to the page (web/page.js), which keeps it in IndexedDB and
// answers only once the storage has it, so that a save is reported done only when a reload would find
// it. The page puts the kept files back before the game starts.
#include "common/platform.h"

#include <emscripten.h>

#include <cerrno>

namespace {

// 1 when kept, 0 when the storage refused it (a full quota, storage denied).
EM_ASYNC_JS(int, page_keep_file, (const char* path, const char* data, int size), {
    const bytes = HEAPU8.slice(data, data + size);
    return await Module.keshPage.keepFile(UTF8ToString(path), bytes);
});

EM_ASYNC_JS(void, page_forget_file, (const char* path),
            { await Module.keshPage.forgetFile(UTF8ToString(path)); });

}  // namespace

namespace kesh {

bool platform_keeps_files() {
    return true;
}

bool keep_file(const std::string& path, std::string_view content) {
    if (page_keep_file(path.c_str(), content.data(), static_cast<int>(content.size())) == 1) return true;
    errno = ENOSPC;
    return false;
}

void forget_file(const std::string& path) {
    page_forget_file(path.c_str());
}

int platform_processors() {
    // Built single-threaded: the pictures are prepared on the page's own thread.
    return 1;
}

}  // namespace kesh
