// Start-up cost of the pictures: loading and converting every picture of the tree to the
// display format, against the bare decoding of the same files measured in the same run.
// The counter "vs_decode" is the ratio (converted load time / bare decode time).
//
// Run from inside the staged tree (make bench does), under SDL_VIDEODRIVER=dummy.

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct File {
    std::string path;
    bool alpha;  // converted with per-pixel alpha, as the start-up does for GIF and PNG
};

std::vector<File> tree_pictures() {
    std::vector<File> out;
    DIR* d = opendir("graphics");
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        bool jpg = n.ends_with(".jpg"), png = n.ends_with(".png"), gif = n.ends_with(".gif");
        if (jpg || png || gif) out.push_back({"graphics/" + n, !jpg});
    }
    closedir(d);
    std::sort(out.begin(), out.end(), [](const File& a, const File& b) { return a.path < b.path; });
    return out;
}

const std::vector<File>& pictures() {
    static const std::vector<File> files = tree_pictures();
    return files;
}

double decode_all() {
    auto t0 = std::chrono::steady_clock::now();
    for (const File& f : pictures()) {
        SDL_Surface* s = IMG_Load(f.path.c_str());
        if (s) SDL_FreeSurface(s);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double load_all() {
    auto t0 = std::chrono::steady_clock::now();
    for (const File& f : pictures()) {
        SDL_Surface* s = IMG_Load(f.path.c_str());
        if (!s) continue;
        SDL_Surface* c = f.alpha ? SDL_DisplayFormatAlpha(s) : SDL_DisplayFormat(s);
        SDL_FreeSurface(s);
        if (c) SDL_FreeSurface(c);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_DecodeOnly(benchmark::State& state) {
    for (auto _ : state)
        decode_all();
    state.counters["files"] = static_cast<double>(pictures().size());
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

// Each iteration times both passes, so the ratio compares like with like (same caches, same run).
void BM_LoadAndConvert(benchmark::State& state) {
    double convert = 0, bare = 0;
    for (auto _ : state) {
        convert += load_all();
        state.PauseTiming();
        bare += decode_all();
        state.ResumeTiming();
    }
    state.counters["vs_decode"] = bare > 0 ? convert / bare : 0;
    state.counters["files"] = static_cast<double>(pictures().size());
}
BENCHMARK(BM_LoadAndConvert)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !SDL_SetVideoMode(768, 512, 32, SDL_SWSURFACE)) {
        std::fprintf(stderr, "bench_pictures: no video: %s\n", SDL_GetError());
        return 1;
    }
    if (pictures().empty()) {
        std::fprintf(stderr, "bench_pictures: no pictures below graphics/ (run it inside the tree)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
