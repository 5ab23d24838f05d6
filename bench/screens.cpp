// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen's redraw against its floor: the same blits, text renders, clip changes and flip, recorded
// from one drawing and replayed bare.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "conflict/actions.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "record.h"
#include "shell/input.h"
#include "storage/hall_of_fame.h"
#include "table.h"
#include "turn/turn.h"
#include "world/world.h"

namespace bench {

namespace {

struct Screen {
    kesh::screen_id id;
    const char* name;
};

// In the order a player meets them.
const Screen kScreens[] = {
    {kesh::PLAYER_NAME_ENTRY, "player name"},
    {kesh::REALM_NAME_ENTRY, "realm name"},
    {kesh::MAIN_MENU, "main menu"},
    {kesh::NEW_GAME_PARAMETERS, "new-game parameters"},
    {kesh::SETTINGS, "settings"},
    {kesh::HALL_OF_FAME, "hall of fame"},
    {kesh::MANUAL, "manual"},
    {kesh::ABOUT, "about"},
    {kesh::GAME_MENU, "game menu"},
    {kesh::PEOPLE, "people"},
    {kesh::BUILDINGS, "buildings"},
    {kesh::ARMY, "army"},
    {kesh::ACTIONS, "actions"},
    {kesh::HOME_NEWS, "home news"},
    {kesh::ACTION_NEWS, "action news"},
    {kesh::CHRONICLE, "chronicle"},
    {kesh::END_OF_GAME, "end of game"},
};

std::string g_folder;

// A game a few turns in, with a hall of fame and a turn of news that fills pages.
void prepare() {
    using namespace kesh;
    std::error_code ec;
    std::filesystem::current_path(g_folder, ec);
    new_game();
    realm().player_name.set("Bench");
    realm().realm_name.set("Kraj");
    for (int i = 0; i < 13; ++i)
        add_hall_of_fame_entry(1 + i % 7, 10 + i, "Hrac (Kraj)");
    for (std::size_t i = 0; i < 200; ++i) {
        const action_kind_info& k = kActionKindTable[i % kActionKindTable.size()];
        kesh_action a;
        a.side = static_cast<std::uint32_t>(i / kActionKindTable.size() % 2);
        a.kind = k.kind;
        a.count = 2;
        a.second_count = k.kind == ARM ? 1 : 0;
        a.strength = 60;
        enqueue_action(a, action_info(a.kind)->queue);
    }
    run_turn();
}

void BM_Redraw(benchmark::State& state) {
    const Screen& s = kScreens[state.range(0)];
    std::error_code ec;
    std::filesystem::current_path(g_folder, ec);
    kesh::enter_screen(s.id);
    kesh::draw_current_screen();  // what a first drawing lays out once is not the redraw
    start_recording();
    kesh::draw_current_screen();
    const recording_ptr rec = stop_recording();
    double kesh = 0, floor = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        kesh::draw_current_screen();
        kesh += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        floor += replay(*rec);
    }
    const double n = static_cast<double>(state.iterations());
    Row r;
    r.measure = std::string("redraw: ") + s.name;
    r.unit = "us";
    r.kesh = kesh / n * 1e6;
    r.floor = floor / n * 1e6;
    r.goal_kind = Row::ratio_at_most;
    r.goal = 1.2;
    put_row(r);
}

}  // namespace

void register_screens() {
    const std::filesystem::path tree = std::filesystem::current_path();
    g_folder = scratch_tree("/dev/shm");
    if (g_folder.empty()) g_folder = scratch_tree("/tmp");
    prepare();
    std::error_code ec;
    std::filesystem::current_path(tree, ec);
    for (std::size_t i = 0; i < std::size(kScreens); ++i)
        benchmark::RegisterBenchmark("redraw", BM_Redraw)->Arg(static_cast<int>(i))->MinTime(0.2);
}

}  // namespace bench
