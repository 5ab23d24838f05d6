// SPDX-License-Identifier: GPL-3.0-or-later
// The one table that `make bench` prints: measure, Kesh, floor, ratio, goal.
#pragma once

#include <string>

namespace bench {

struct Row {
    std::string measure;
    std::string unit;  // of Kesh and the floor
    double kesh = 0;
    double floor = 0;  // 0: none
    enum Goal { ratio_at_most, kesh_at_most, report } goal_kind = report;
    double goal = 0;
};

// Google Benchmark calls a benchmark several times while it settles the iterations: the last
// call's row stands.
void put_row(const Row& row);

// The registrations, in the table's order.
void register_start_up();
// The whole start-up as a process, to its first screen under an X server.
void register_first_screen();
void register_screens();
void register_turns();
// The redraw in the window enlarged 2 and 3 times.
void register_scaled();
// The peak memory of a whole session, run in a child process (main passes it --session and the file
// descriptor it reports its peak on).
void measure_session(const char* self);
int run_session(int report_fd);

// Scratch folders: the tree's read-only parts linked in, games/, gamedata/ and temp/ empty.
std::string scratch_tree(const std::string& parent);

}  // namespace bench
