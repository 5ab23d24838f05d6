// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile deeds: the action record, its 18 kinds with their queues and report keys, the four queues
// that wait for the end of the turn, and the news record each resolved action leaves.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

namespace kesh {

enum action_kind : std::uint32_t {
    SPY_DRA = 0,
    SPY_ARM,
    SPY_PEO,
    SPY_RES,
    THI_RES,
    THI_ARM,
    THI_DES,
    THI_DRA,
    SHI_DAM,
    SHI_JAN,
    SHI_ELS,
    SHI_JON,
    SHI_LUK,
    SHI_DES,
    DOPEFISH_LIVES,
    SHA_FEA,
    SHA_DRA,
    ARM,
};
inline constexpr int kActionKinds = 18;

enum action_queue : std::uint32_t { THIEF_QUEUE = 0, ARMY_QUEUE, FLEET_QUEUE, SHADOW_QUEUE };
inline constexpr int kActionQueues = 4;

// One queued deed. side 0: the player acts against the enemy; 1: the enemy acts against the player.
struct kesh_action {
    std::uint32_t side = 0;
    std::uint32_t kind = 0;
    std::int64_t count = 0;
    std::int64_t second_count = 0;
    std::int64_t strength = 0;
};

struct action_kind_info {
    action_kind kind;
    action_queue queue;
    std::string_view report_key;
};

inline constexpr auto kActionKindTable = std::to_array<action_kind_info>({
    {SPY_DRA, THIEF_QUEUE, "spy_dra"},
    {SPY_ARM, THIEF_QUEUE, "spy_arm"},
    {SPY_PEO, THIEF_QUEUE, "spy_peo"},
    {SPY_RES, THIEF_QUEUE, "spy_res"},
    {THI_RES, THIEF_QUEUE, "thi_res"},
    {THI_ARM, THIEF_QUEUE, "thi_arm"},
    {THI_DES, THIEF_QUEUE, "thi_des"},
    {THI_DRA, THIEF_QUEUE, "thi_dra"},
    {SHI_DAM, FLEET_QUEUE, "shi_dam"},
    {SHI_JAN, FLEET_QUEUE, "shi_jan"},
    {SHI_ELS, FLEET_QUEUE, "shi_els"},
    {SHI_JON, FLEET_QUEUE, "shi_jon"},
    {SHI_LUK, FLEET_QUEUE, "shi_luk"},
    {SHI_DES, FLEET_QUEUE, "shi_des"},
    {DOPEFISH_LIVES, FLEET_QUEUE, "dopefish_lives"},
    {SHA_FEA, SHADOW_QUEUE, "sha_fea"},
    {SHA_DRA, SHADOW_QUEUE, "sha_dra"},
    {ARM, ARMY_QUEUE, "arm"},
});
static_assert(kActionKindTable.size() == kActionKinds);
static_assert([] {
    for (std::size_t i = 0; i < kActionKindTable.size(); ++i)
        if (kActionKindTable[i].kind != i) return false;
    return true;
}(), "one row per kind, in the order of the kinds");

// The row of a kind; nullptr for a value that is no kind.
const action_kind_info* action_info(std::uint32_t kind);

// The process-wide queue n (0..3).
std::deque<kesh_action>& action_queue_of(action_queue n);

// Appends a copy at the back of queue n; a queue number of 4 or more is ignored.
void enqueue_action(const kesh_action& a, std::uint32_t queue);

// Empties all four queues (part of the one reset of the game state).
void reset_action_queues();

// What one resolved action reports: the report key, the side, the success flag and the kind's own
// values in the order they are written (each as its decimal text).
struct news_record {
    std::string_view key;
    std::uint32_t side = 0;
    bool success = false;
    std::vector<std::int64_t> values;
};

// The records of the running turn's resolutions, in the order of resolution; the turn driver hands
// them to the news writer.
using news_records = std::vector<news_record>;

}  // namespace kesh
