// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop and the browser do differently, behind a few calls. The build links one of the two:
// src/common/platform.cpp on the desktop, web/platform_web.cpp in the browser, where the player's folders
// live in memory and are kept in the browser's storage, and no thread beside the page's own may start.
#pragma once

#include <string>
#include <string_view>

namespace kesh {

// Whether the game's files are kept somewhere beyond the file system (the browser's storage), so that
// each write must be handed to keep_file too.
bool platform_keeps_files();
// Keeps the file's whole new content, before it is reported written; false (with errno set) when the
// storage refused it (full, denied): then the write has failed and the file keeps its previous content.
bool keep_file(const std::string& path, std::string_view content);
// The file is gone from its path (removed, or renamed away).
void forget_file(const std::string& path);

// The processors this program may run on its own threads, at least 1.
int platform_processors();

}  // namespace kesh
