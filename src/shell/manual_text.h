// SPDX-License-Identifier: GPL-3.0-or-later
// The text of the manual: headings, each followed by the paragraphs of its chapter (Windows-1250).
#pragma once

#include <span>

namespace kesh {

struct manual_entry {
    bool heading = false;
    const char* text = "";
};

std::span<const manual_entry> manual_entries();

}  // namespace kesh
