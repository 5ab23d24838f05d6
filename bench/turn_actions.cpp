// A turn with 1,000 queued deeds of every kind and side, against the same turn with empty queues,
// measured in the same run. The counter "vs_empty" is the ratio (turn with deeds / turn without).
//
// Run from inside the staged tree (make bench does): the rules and the clauses are read from there; the
// turns write their news and savegames into a temporary folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "conflict/actions.h"
#include "conflict/enemy.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "turn/turn.h"
#include "world/world.h"

namespace {

constexpr int kDeeds = 1000;

struct Snapshot {
    kesh::Realm realm;
    kesh::EnemyRealm enemy;
    kesh::EnemyFleet fleet;
    kesh::Session session;
};

Snapshot g_start;
std::vector<kesh::kesh_action> g_deeds;

void set_units(kesh::UnitType u, kesh::Quantity count) {
    kesh::unit_row row = kesh::realm_army().get(u);
    row.count = count;
    row.busy = 0;
    kesh::realm_army().set(u, row);
}

// A new game with an army, thieves, ships and shadows at home, and 1,000 deeds cycling through the
// kinds and sides that the clauses tell.
void prepare() {
    using namespace kesh;
    new_game();
    realm().player_name.set("Bench");
    realm().realm_name.set("Kraj");
    set_units(KNIGHTS, 400);
    set_units(HEAVY_CAVALRY, 100);
    set_units(THIEVES, 1000);
    set_units(SHIPS, 300);
    set_units(SHADOWS, 50);
    realm_dragons().set(0, 40);
    g_start = {realm(), enemy_realm(), enemy_fleet(), session()};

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
    for (int i = 0; i < kDeeds; ++i)
        g_deeds.push_back(kinds[static_cast<std::size_t>(i) % kinds.size()]);
}

void restore(bool with_deeds) {
    kesh::realm() = g_start.realm;
    kesh::enemy_realm() = g_start.enemy;
    kesh::enemy_fleet() = g_start.fleet;
    kesh::session() = g_start.session;
    kesh::reset_action_queues();
    if (with_deeds)
        for (const kesh::kesh_action& a : g_deeds)
            kesh::enqueue_action(a, kesh::action_info(a.kind)->queue);
}

double timed_turn(bool with_deeds) {
    restore(with_deeds);
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(kesh::run_turn());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_TurnEmptyQueues(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        restore(false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(kesh::run_turn());
    }
}
BENCHMARK(BM_TurnEmptyQueues)->Unit(benchmark::kMillisecond);

// Each iteration times both turns, so the ratio compares like with like (same caches, same run).
void BM_TurnThousandDeeds(benchmark::State& state) {
    double full = 0, empty = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restore(true);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(kesh::run_turn());
        full += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        empty += timed_turn(false);
        state.ResumeTiming();
    }
    state.counters["vs_empty"] = empty > 0 ? full / empty : 0;
    state.counters["deeds"] = kDeeds;
}
BENCHMARK(BM_TurnThousandDeeds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (kesh::world_init() != 0) {
        std::fprintf(stderr,
                     "bench_turn_actions: the rules or the clauses do not load (run it inside the tree)\n");
        return 1;
    }
    // The turns write their reports and savegames below the working directory: keep them out of the tree.
    char pattern[] = "/tmp/kesh-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::filesystem::path scratch = pattern;
    std::error_code ec;
    std::filesystem::create_directories(scratch / "games", ec);
    std::filesystem::create_directories(scratch / "gamedata", ec);
    const std::filesystem::path tree = std::filesystem::current_path();
    std::filesystem::current_path(scratch, ec);

    prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::filesystem::current_path(tree, ec);
    std::filesystem::remove_all(scratch, ec);
    return 0;
}
