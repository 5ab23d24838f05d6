// SPDX-License-Identifier: GPL-3.0-or-later
// The text of the manual: headings, each followed by the paragraphs of its chapter, in the language in use.
#pragma once

#include <span>

namespace kesh {

struct manual_entry {
    bool heading = false;
    const char* text = "";
    bool goods = false;  // the goods' icons and names follow the paragraph
};

std::span<const manual_entry> manual_entries();

}  // namespace kesh
