// SPDX-License-Identifier: GPL-3.0-or-later
#include "conflict/actions.h"

namespace kesh {

namespace {
// Holds the process-wide queues and the lookup of a kind's row; deeds join at the back, so taking
// from the front yields them in the order queued.
std::array<std::deque<kesh_action>, kActionQueues> g_queues;
}  // namespace

const action_kind_info* action_info(std::uint32_t kind) {
    if (kind >= kActionKindTable.size()) return nullptr;
    return &kActionKindTable[kind];
}

std::deque<kesh_action>& action_queue_of(action_queue n) {
    // The modulo keeps the index inside the array: 5 would give queue 1.
    return g_queues[static_cast<std::size_t>(n) % g_queues.size()];
}

void enqueue_action(const kesh_action& a, std::uint32_t queue) {
    if (queue >= kActionQueues) return;
    g_queues[queue].push_back(a);
}

void reset_action_queues() {
    for (auto& q : g_queues) q.clear();
}

}  // namespace kesh
