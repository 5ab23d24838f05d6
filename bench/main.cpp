// SPDX-License-Identifier: GPL-3.0-or-later
// Every speed and memory goal of the game, each against a floor measured in the same run, printed as
// one table. Run from inside the staged tree (make bench does), under SDL_VIDEODRIVER=dummy.

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "screens/screen_table.h"
#include "shell/app.h"
#include "table.h"
#include "world/world.h"

namespace bench {

namespace {

// One row per measure, in the order in which the measures first arrive. They are held back until
// the benchmarks are done, since print_table writes them in one go.
std::vector<Row> g_rows;
std::vector<std::string> g_scratch;

// The data directories in a scratch tree are symbolic links, and remove_all deletes a link without
// following it, so the staged tree's files stay. The error code keeps a failed removal from
// throwing during exit.
void remove_scratch() {
    std::error_code ec;
    for (const std::string& d : g_scratch)
        std::filesystem::remove_all(d, ec);
}

// Google Benchmark's own report is replaced by the table.
class Quiet : public benchmark::BenchmarkReporter {
  public:
    // Google Benchmark runs nothing when this returns false.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.error_occurred)
                std::fprintf(stderr, "%s: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
    }
};

// Fewer decimals as the value grows: 3.14159 gives "3.14 ms", 42.5 gives "42.5 ms" and 250.4 gives
// "250 ms". A negative value takes the last format, with two decimals.
std::string number(double v, const std::string& unit) {
    char buf[64];
    std::snprintf(buf, sizeof buf, v >= 100 ? "%.0f %s" : v >= 10 ? "%.1f %s" : "%.2f %s", v, unit.c_str());
    return buf;
}

void print_table() {
    std::printf("\n%-44s %14s %14s %8s  %s\n", "measure", "Kesh", "floor", "ratio", "goal");
    for (const Row& r : g_rows) {
        // Without a positive floor there is nothing to divide by: floor and ratio print as "-",
        // and a ratio goal counts as missed.
        const bool floor = r.floor > 0;
        const double ratio = floor ? r.kesh / r.floor : 0;
        std::string goal = "(reported)";
        bool met = true;
        char buf[64];
        if (r.goal_kind == Row::ratio_at_most) {
            std::snprintf(buf, sizeof buf, "ratio <= %.2f", r.goal);
            goal = buf;
            met = floor && ratio <= r.goal;
        } else if (r.goal_kind == Row::kesh_at_most) {
            goal = "<= " + number(r.goal, r.unit);
            met = r.kesh <= r.goal;
        }
        if (!met) goal += "  (missed)";
        // The ratio is cut to five characters, not rounded, while the goal is tested on the full
        // value: 2.0004 prints as 2.000 and still misses a goal of 2.
        std::printf("%-44s %14s %14s %8s  %s\n", r.measure.c_str(), number(r.kesh, r.unit).c_str(),
                    floor ? number(r.floor, r.unit).c_str() : "-",
                    floor ? (std::to_string(ratio).substr(0, 5)).c_str() : "-", goal.c_str());
    }
}

}  // namespace

void put_row(const Row& row) {
    // The measure's text is the key. Google Benchmark may call one benchmark function several
    // times, so a later row replaces the earlier one in its old place.
    for (Row& r : g_rows)
        if (r.measure == row.measure) {
            r = row;
            return;
        }
    g_rows.push_back(row);
}

// Returns an empty string when the directory cannot be made. The links point into the current
// directory, so this must be called while that is the staged tree.
std::string scratch_tree(const std::string& parent) {
    namespace fs = std::filesystem;
    std::string pattern = parent + "/kesh-bench-XXXXXX";
    // mkdtemp writes the final name over the X's, hence a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) return {};
    const fs::path dir = name.data();
    if (g_scratch.empty()) std::atexit(&remove_scratch);
    g_scratch.push_back(dir.string());
    const fs::path tree = fs::current_path();
    std::error_code ec;
    for (const char* d : {"constdata", "clauses", "graphics", "icons", "fonts"})
        fs::create_directory_symlink(tree / d, dir / d, ec);
    for (const char* d : {"games", "gamedata", "temp"})
        fs::create_directories(dir / d, ec);
    return dir.string();
}

}  // namespace bench

int main(int argc, char** argv) {
    kesh::install_screens();
    // The last 0 keeps a driver that the caller has already set.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (argc == 3 && std::strcmp(argv[1], "--session") == 0) return bench::run_session(std::atoi(argv[2]));

    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0 || !kesh::open_window(32)) {
        std::fprintf(stderr, "bench_kesh: no video: %s\n", SDL_GetError());
        return 1;
    }
    if (kesh::load_assets(false) < 0 || kesh::world_init() != 0) {
        std::fprintf(stderr,
                     "bench_kesh: the pictures, fonts or rules do not load (run it inside the tree)\n");
        return 1;
    }
    const std::filesystem::path tree = std::filesystem::current_path();
    bench::register_start_up();
    bench::register_first_screen();
    bench::register_screens();
    bench::register_turns();
    bench::register_scaled();
    benchmark::Initialize(&argc, argv);
    bench::Quiet quiet;
    benchmark::RunSpecifiedBenchmarks(&quiet);
    benchmark::Shutdown();
    std::error_code ec;
    // A relative argv[0] resolves against the working directory, so the staged tree is made
    // current again before the path is handed on.
    std::filesystem::current_path(tree, ec);
    bench::measure_session(argv[0]);
    bench::print_table();
    SDL_Quit();
    return 0;
}
