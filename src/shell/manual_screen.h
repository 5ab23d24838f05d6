// SPDX-License-Identifier: GPL-3.0-or-later
// The manual's pages, laid out from its text when the manual is entered.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace kesh {

// One page: the chapter's heading and the paragraphs [first, end) of the manual's entries.
struct manual_page {
    std::size_t heading = 0;
    std::size_t first = 0;
    std::size_t end = 0;
};

// Every chapter starts a page; its paragraphs follow while their heights (each plus the gap) fit into
// `room`, then go on to a further page under the same heading.
struct manual_entry;
std::vector<manual_page> lay_out_manual(const std::function<int(const manual_entry&)>& height, int room,
                                        int gap);

// The height of the pages' text area, and a paragraph's height in it.
int manual_body_room();
// A paragraph's height on the page, with the goods' table that follows it.
int manual_paragraph_height(const manual_entry& entry);

// The pages laid out on entering the manual, and the one shown (from 0).
const std::vector<manual_page>& manual_pages();
std::size_t manual_page_shown();

}  // namespace kesh
