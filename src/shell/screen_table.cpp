// SPDX-License-Identifier: GPL-3.0-or-later
// The installed table of screens, which every decision on the screen id reads.
#include "shell/screen_table.h"

#include <cstdio>
#include <cstdlib>

namespace kesh {

namespace {

std::span<const screen_entry> g_screens;

}  // namespace

void install_screen_table(std::span<const screen_entry> table) {
    g_screens = table;
}

const screen_entry* screen_of(screen_id n) {
    if (g_screens.empty()) {
        std::fputs("kesh: a screen was asked for before the table of screens was installed\n", stderr);
        std::abort();
    }
    if (n < 0 || static_cast<std::size_t>(n) >= g_screens.size()) return nullptr;
    return &g_screens[static_cast<std::size_t>(n)];
}

}  // namespace kesh
