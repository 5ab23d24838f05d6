// SPDX-License-Identifier: GPL-3.0-or-later
// One turn's computation at a mid-game realm, its files written to memory, and how it grows with the
// dragons, the houses and the queued deeds; the same turn with its files in a tmpfs folder, which adds the
// kernel's work for four replaced files; then the whole end-turn click to the news on ext4.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/files.h"
#include "conflict/actions.h"
#include "conflict/enemy.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "shell/input.h"
#include "table.h"
#include "turn/turn.h"
#include "world/world.h"

namespace bench {

namespace {

// The state that restore puts back before a timed turn. The action queues are not part of it, so
// restore empties those itself.
struct Snapshot {
    kesh::Realm realm;
    kesh::EnemyRealm enemy;
    kesh::EnemyFleet fleet;
    kesh::Session session;
};

// Filled once by prepare and only read afterwards, so each timed turn starts from the same realm
// whatever earlier turns did.
Snapshot g_mid;
std::vector<kesh::kesh_action> g_deeds;
std::string g_tmpfs;
std::string g_ext4;

// Reads the whole row and writes it back, so that the fields other than count and busy keep their
// values.
void set_units(kesh::UnitType u, kesh::Quantity count) {
    kesh::unit_row row = kesh::realm_army().get(u);
    row.count = count;
    row.busy = 0;
    kesh::realm_army().set(u, row);
}

// Turn 30 or so of a game that is going well: every profession at work, a town, an army.
void prepare() {
    using namespace kesh;
    new_game();
    realm().player_name.set("Bench");
    realm().realm_name.set("Kraj");
    for (int p = 0; p < kProfessions; ++p)
        realm_people().set(static_cast<Profession>(p), 120);
    realm_people().set(UNEMPLOYED, 300);
    realm_buildings().set_count(HOUSES, 400);
    realm_buildings().set_count(WORKSHOPS, 200);
    realm_buildings().set_count(TOWERS, 20);
    realm_buildings().set_count(PORTS, 5);
    realm_buildings().set_count(LAIRS, 10);
    realm_buildings().set_count(DENS, 10);
    for (int g = 0; g < GOODS_COUNT; ++g)
        realm_goods().set(static_cast<Good>(g), 5000);
    set_units(KNIGHTS, 300);
    set_units(HEAVY_CAVALRY, 50);
    set_units(THIEVES, 40);
    set_units(SHIPS, 20);
    for (int s = 0; s < 4; ++s)
        realm_dragons().set(s, 4);
    // The amounts set above are only a starting point: three turns run on them before the snapshot
    // is taken, and their files go to the folder that register_turns has entered.
    for (int t = 0; t < 3; ++t)
        run_turn();
    g_mid = {realm(), enemy_realm(), enemy_fleet(), session()};

    // One deed for each kind on each side, then repeated in turn up to 1000. With a table of 20
    // kinds this would hold 40 deeds, each queued 25 times.
    std::vector<kesh_action> kinds;
    for (const action_kind_info& k : kActionKindTable)
        for (std::uint32_t side : {0u, 1u}) {
            kesh_action a;
            a.side = side;
            a.kind = k.kind;
            a.count = 2;
            a.second_count = k.kind == ARM ? 1 : 0;
            a.strength = 60;
            kinds.push_back(a);
        }
    for (std::size_t i = 0; i < 1000; ++i)
        g_deeds.push_back(kinds[i % kinds.size()]);
}

// Travels through the benchmark's integer arguments: register_turns casts it to int and BM_Turn
// casts it back.
enum class Growth { none, dragons, houses, deeds };

// Growth is applied on top of a fresh copy of the snapshot, so it does not pile up from one
// iteration to the next.
void restore(Growth g) {
    kesh::realm() = g_mid.realm;
    kesh::enemy_realm() = g_mid.enemy;
    kesh::enemy_fleet() = g_mid.fleet;
    kesh::session() = g_mid.session;
    // The queues lie outside the snapshot: without this, deeds still queued would carry over into
    // the next timed turn.
    kesh::reset_action_queues();
    switch (g) {
        case Growth::none:
            break;
        case Growth::dragons:
            // Fills every stage, where prepare sets only stages 0 to 3.
            for (int s = 0; s < kesh::kDragonStages; ++s)
                kesh::realm_dragons().set(s, 65536);
            break;
        case Growth::houses:
            // This row raises the unemployed along with the houses, so its distance from the
            // mid-game turn is the cost of both.
            kesh::realm_buildings().set_count(kesh::HOUSES, 400000);
            kesh::realm_people().set(kesh::UNEMPLOYED, 1000000);
            break;
        case Growth::deeds:
            for (const kesh::kesh_action& a : g_deeds)
                kesh::enqueue_action(a, kesh::action_info(a.kind)->queue);
            break;
    }
}

// The clock starts after restore, so copying the state and queueing the deeds are not counted.
double timed_turn(Growth g) {
    restore(g);
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(kesh::run_turn());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void in_folder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::current_path(dir, ec);
}

enum class Files { memory, tmpfs };

// The row's figures come from timed_turn's own clock. The library's timing of the loop also
// includes restore, and decides only how many iterations are run.
void BM_Turn(benchmark::State& state) {
    in_folder(g_tmpfs);
    const Growth g = static_cast<Growth>(state.range(0));
    const Files files = static_cast<Files>(state.range(1));
    kesh::memory_files store;
    if (files == Files::memory) kesh::write_files_to(&store);
    double kesh = 0, mid = 0;
    for (auto _ : state) {
        kesh += timed_turn(g);
        // The floor is timed in the same iteration as the grown turn, so that both meet the same
        // conditions on the machine.
        if (g != Growth::none) mid += timed_turn(Growth::none);
    }
    // The store is local to this call, so writing must be turned away from it before it is
    // destroyed.
    kesh::write_files_to(nullptr);
    const double n = static_cast<double>(state.iterations());
    Row r;
    r.unit = "us";
    // Summed seconds to mean microseconds: 0.004 s over 100 iterations gives 40.
    r.kesh = kesh / n * 1e6;
    switch (g) {
        case Growth::none:
            if (files == Files::memory) {
                r.measure = "turn: mid-game realm, files in memory";
                r.goal_kind = Row::kesh_at_most;
                r.goal = 50;
            } else {
                // No goal is set here or for the growth rows: goal_kind keeps its default, report.
                r.measure = "turn: mid-game realm, files on tmpfs";
            }
            break;
        case Growth::dragons:
            r.measure = "turn: 8 x 65536 dragons (floor: mid-game)";
            break;
        case Growth::houses:
            r.measure = "turn: 400000 houses (floor: mid-game)";
            break;
        case Growth::deeds:
            r.measure = "turn: 1000 queued deeds (floor: mid-game)";
            break;
    }
    if (g != Growth::none) r.floor = mid / n * 1e6;
    put_row(r);
}

// The end-turn button's work up to the drawn home news, the files on ext4 (the build's disk).
void BM_EndTurnToNews(benchmark::State& state) {
    in_folder(g_ext4);
    double kesh = 0;
    for (auto _ : state) {
        // Outside the clock, as in timed_turn; the turn, the change of screen and the drawing are
        // inside it.
        restore(Growth::none);
        const auto t0 = std::chrono::steady_clock::now();
        kesh::run_turn();
        kesh::enter_screen(kesh::HOME_NEWS);
        kesh::draw_current_screen();
        kesh += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    Row r;
    r.measure = "end-turn click to the drawn news, on ext4";
    r.unit = "ms";
    r.kesh = kesh / static_cast<double>(state.iterations()) * 1e3;
    r.goal_kind = Row::kesh_at_most;
    // In the row's unit, ms: about 16.7, a sixtieth of a second.
    r.goal = 1000.0 / 60;
    put_row(r);
}

}  // namespace

// Makes the folders and the snapshot at registration, since the benchmarks read them when they run
// later. The working directory is changed for prepare's turns and then set back to the tree.
void register_turns() {
    const std::filesystem::path tree = std::filesystem::current_path();
    g_tmpfs = scratch_tree("/dev/shm");
    g_ext4 = scratch_tree(tree.parent_path().string());
    if (g_tmpfs.empty()) g_tmpfs = scratch_tree("/tmp");
    in_folder(g_tmpfs);
    prepare();
    in_folder(tree.string());
    // The growth rows write to memory like the mid-game row they are measured against.
    auto turn = [](Growth g, Files files) {
        benchmark::RegisterBenchmark("turn", BM_Turn)
            ->Args({static_cast<int>(g), static_cast<int>(files)})
            ->MinTime(0.3);
    };
    turn(Growth::none, Files::memory);
    turn(Growth::none, Files::tmpfs);
    for (Growth g : {Growth::dragons, Growth::houses, Growth::deeds})
        turn(g, Files::memory);
    // A fixed count instead of a minimum time, so the number of turns written to disk is known
    // beforehand.
    benchmark::RegisterBenchmark("end_turn_to_news", BM_EndTurnToNews)->Iterations(50);
}

}  // namespace bench
