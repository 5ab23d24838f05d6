// SPDX-License-Identifier: GPL-3.0-or-later
// What the two start-up benches share: the pictures the game loads, their bare decoding (the floor of
// both), and the processors a measurement runs on.
#pragma once

#include <sched.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

struct picture_file {
    std::string path;
    bool alpha;
};

// Every picture of the loading order, in that order.
std::vector<picture_file> loaded_pictures();
// The seconds IMG_Load takes for all of them, one after the other on this thread.
double decode_floor(const std::vector<picture_file>& files);
double seconds_since(std::chrono::steady_clock::time_point t0);

// The `count` processors of `all` that were least busy over a short look (/proc/stat), so that a row
// pinned to a few processors measures Kesh rather than whatever else runs on the machine's first ones
// (other benches pin there too); the first ones when that cannot be read.
cpu_set_t quietest_processors(const cpu_set_t& all, int count);

// While it lives, this thread (and the threads it starts) runs on the `count` quietest of the
// processors it may use; ok is false when there are fewer.
struct on_processors {
    cpu_set_t before;
    bool ok = false;
    explicit on_processors(int count);
    ~on_processors();
    on_processors(const on_processors&) = delete;
    on_processors& operator=(const on_processors&) = delete;
};

}  // namespace bench
