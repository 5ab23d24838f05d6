// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's side of common/platform.h: the file system keeps the files itself.
#include "common/platform.h"

#include <sched.h>

namespace kesh {

bool platform_keeps_files() {
    return false;
}

bool keep_file(const std::string&, std::string_view) {
    return true;
}

void forget_file(const std::string&) {}

int platform_processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

}  // namespace kesh
