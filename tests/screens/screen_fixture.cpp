// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <SDL/SDL_ttf.h>

#include "common/files.h"
#include "common/language.h"
#include "common/random.h"
#include "conflict/actions.h"
#include "realm/realm.h"
#include "realm/session.h"
#include "screens/screen_table.h"
#include "shell/app.h"
#include "shell/assets.h"
#include "shell/draw.h"
#include "storage/chronicle.h"
#include "storage/hall_of_fame.h"
#include "storage/names.h"
#include "storage/reports.h"
#include "storage/savegame.h"
#include "turn/account.h"
#include "turn/turn.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace kesh::testing {

namespace {

// As the program does first thing: every screen test enters screens through the table.
[[maybe_unused]] const bool g_screens_installed = (install_screens(), true);

// Path of this process's private copy of the staged tree. It stays empty until mkdtemp succeeds;
// after that the tests' folders and the locale path are built from it, and remove_tree deletes it
// at exit.
std::string g_tree;
// Turns true only on the last line of prepare, so any early return leaves it false, with g_failure
// holding the reason for SetUp to print.
bool g_ready = false;
std::string g_failure;

// Runs from atexit, where an escaping exception would end the process, hence the error_code
// overloads. It is registered after g_tree was constructed, so it runs before that string is
// destroyed.
void remove_tree() {
    std::error_code ec;
    if (!g_tree.empty()) fs::remove_all(g_tree, ec);
}

// Once per binary; a failure is remembered and reported by every test.
void prepare() {
    static bool done = false;
    if (done) return;
    // Set before the work rather than after it, so a failed preparation is not tried again for
    // each test.
    done = true;
    // SDL reads the driver names when it initialises, so both must be set before SDL_Init. The
    // final 1 overrides values from the caller's environment, and no display or sound device is
    // needed.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* env_tree = std::getenv("KESH_TREE");
    // An unset or empty KESH_TREE variable falls back to the path compiled in as the macro of the
    // same name.
    const std::string source = env_tree && *env_tree ? env_tree : KESH_TREE;

    // A writable array and not a string literal, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/kesh-screens-XXXXXX";
    if (!mkdtemp(pattern)) {
        g_failure = "cannot create a temporary folder";
        return;
    }
    g_tree = pattern;
    std::atexit(&remove_tree);
    std::error_code ec;
    // The target folder already exists, so the contents of source land directly in it. This has to
    // come before the change of working directory, since source may be a relative path.
    fs::copy(source, g_tree, fs::copy_options::recursive, ec);
    if (ec) {
        g_failure = "cannot copy the staged tree " + source + ": " + ec.message();
        return;
    }
    fs::current_path(g_tree, ec);
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || TTF_Init() < 0) {
        g_failure = std::string("SDL: ") + SDL_GetError();
        return;
    }
    if (!open_window(32)) {
        g_failure = "no window";
        return;
    }
    if (load_assets(false) < 0) {
        g_failure = "the staged tree " + source + " lacks a picture or a font (see above)";
        return;
    }
    if (world_init() != 0) {
        g_failure = "world_init failed";
        return;
    }
    g_ready = true;
}

// Leaves an existing, empty folder whether or not it was there before, so files written by one
// test do not reach the next.
void empty_folder(const std::string& name) {
    std::error_code ec;
    fs::remove_all(fs::path(g_tree) / name, ec);
    fs::create_directories(fs::path(g_tree) / name, ec);
}

// SDL_Event is a union, so only the member that matches the type is filled in; button is ignored
// for motion. Coordinates are narrowed to 16 bits, so callers pass window positions that are not
// negative.
SDL_Event mouse_event(Uint8 type, int x, int y, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.type = type;
        e.motion.x = static_cast<Uint16>(x);
        e.motion.y = static_cast<Uint16>(y);
    } else {
        e.button.type = type;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Uint16>(x);
        e.button.y = static_cast<Uint16>(y);
    }
    return e;
}

}  // namespace

SDL_Surface* window() {
    return assets().screen;
}

// The costly preparation happens once, while folders, game state, input, hall of fame and known
// names are reset for every test. Entering the first screen comes last, so that it starts from the
// cleared state.
void ScreenTest::SetUp() {
    prepare();
    ASSERT_TRUE(g_ready) << g_failure;
    for (const char* d : {"games", "gamedata", "temp"})
        empty_folder(d);
    // Czech, the game's own language, unless a test asks for another.
    use_language("", g_tree + "/locale");
    reset_game_state();
    realm().player_name.set("");
    realm().realm_name.set("");
    reset_input();
    reset_hall_of_fame();
    known_players().clear();
    known_realms().clear();
    // A fixed seed gives each test the same random sequence, whatever order the tests run in.
    rng_seed(1);
    enter_screen(PLAYER_NAME_ENTRY);
}

// Also catches faults left by drawings that a test caused without going through redraw.
void ScreenTest::TearDown() {
    EXPECT_EQ(input().region_faults, 0) << "a drawing registered a region out of its screen's order";
}

const std::string& ScreenTest::tree() {
    return g_tree;
}

void ScreenTest::enter(screen_id screen) {
    enter_screen(screen);
}

int ScreenTest::redraw() {
    const int result = draw_current_screen();
    EXPECT_EQ(input().region_faults, 0)
        << "screen " << input().current_screen << " registered a region out of its order";
    return result;
}

void ScreenTest::move(int x, int y) {
    dispatch_input(mouse_event(SDL_MOUSEMOTION, x, y, 0), 'm');
}

std::int32_t ScreenTest::press(int x, int y, Uint8 button) {
    return dispatch_input(mouse_event(SDL_MOUSEBUTTONDOWN, x, y, button), 'c');
}

void ScreenTest::release(int x, int y, Uint8 button) {
    dispatch_input(mouse_event(SDL_MOUSEBUTTONUP, x, y, button), 'm');
}

namespace {
// A height of -1 marks a region whose x and y are already the point to aim at. Otherwise they are
// the corner, and half the size is added: x 10 with w 5 gives 12.
void centre_of(const click_region& r, int& x, int& y) {
    if (r.h == -1) {
        x = r.x;
        y = r.y;
    } else {
        x = r.x + r.w / 2;
        y = r.y + r.h / 2;
    }
}
}  // namespace

// The index refers to the regions registered at this moment, so the screen must have been drawn or
// its table put back first. A bad index fails the test and returns 0, not the -1 that stands for
// the program's end.
std::int32_t ScreenTest::press_region(int i) {
    const auto rs = regions();
    if (i < 0 || static_cast<std::size_t>(i) >= rs.size()) {
        ADD_FAILURE() << "no region " << i << " (" << rs.size() << " registered)";
        return 0;
    }
    int x = 0, y = 0;
    centre_of(rs[static_cast<std::size_t>(i)], x, y);
    return press(x, y);
}

// Redraws after the move, so a test can look at pixels with the pointer already over the region.
void ScreenTest::hover_region(int i) {
    const auto rs = regions();
    if (i < 0 || static_cast<std::size_t>(i) >= rs.size()) {
        ADD_FAILURE() << "no region " << i;
        return;
    }
    int x = 0, y = 0;
    centre_of(rs[static_cast<std::size_t>(i)], x, y);
    move(x, y);
    redraw();
}

void ScreenTest::key(SDLKey sym, Uint16 unicode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.unicode = unicode;
    dispatch_input(e, 'k');
    key_released(sym);  // a whole tap: the next press of the key is not its repeat
}

// Copies just the first count entries; whatever lies beyond them in the fixed array is not a
// registered region.
std::vector<click_region> ScreenTest::regions() const {
    const click_region_table& t = input().table;
    return std::vector<click_region>(t.regions.begin(), t.regions.begin() + t.count);
}

// A point outside the window gives zeros in every field, which reads as black to a caller
// comparing colours. Inside the window, unused is 255, so the two cases can be told apart.
SDL_Color ScreenTest::pixel(int x, int y) const {
    SDL_Surface* s = window();
    SDL_Color c{0, 0, 0, 0};
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return c;
    SDL_LockSurface(s);
    // The pitch is in bytes, so the row is found with byte arithmetic before the cast. Reading
    // whole Uint32 values relies on the 32-bit window that prepare opens.
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_UnlockSurface(s);
    SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
    c.unused = 255;
    return c;
}

// The fonts are hinted by FreeType, which fits the stems of small text to the pixels less tightly than
// a face's own programs: a stroke's middle may be covered a little short of full.
constexpr int kInkTolerance = 24;

// Each channel is compared on its own: a wanted 200 accepts 176 to 224. One matching pixel is
// enough, and an empty rectangle gives false.
bool ScreenTest::has_colour(int x, int y, int w, int h, SDL_Color c) const {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            SDL_Color p = pixel(i, j);
            if (std::abs(p.r - c.r) <= kInkTolerance && std::abs(p.g - c.g) <= kInkTolerance &&
                std::abs(p.b - c.b) <= kInkTolerance)
                return true;
        }
    }
    return false;
}

// Columns form the outer loop, so the first hit is the leftmost. Dark means all three channels
// below 48. Both loops stop at the window's edge, because pixel would report black beyond it; -1
// means nothing dark was found.
int ScreenTest::leftmost_dark(int y, int h) const {
    for (int x = 0; x < kWindowW; ++x)
        for (int r = y; r < y + h && r < kWindowH; ++r) {
            const SDL_Color c = pixel(x, r);
            if (c.r < 48 && c.g < 48 && c.b < 48) return x;
        }
    return -1;
}

// Checks only where the ink begins: in a window 800 wide, a text 200 wide should start at 300. The
// 4 pixels of slack allow for a first letter whose ink does not start exactly at its origin. The
// rest of the band must be free of dark pixels to the left of the text.
void ScreenTest::expect_centred_line(int y, const std::string& text) const {
    const int L16 = TTF_FontLineSkip(assets().font_small);
    const int expected = kWindowW / 2 - text_width(assets().font_small, text) / 2;
    EXPECT_NEAR(leftmost_dark(y, L16), expected, 4) << text;
}

// Queues each kind once for side 1, and once more for side 0 where player_too allows it, then
// returns the total. The SHI_ test is a range, so it depends on the order of those enumerators.
int queue_every_deed() {
    int queued = 0;
    for (const action_kind_info& k : kActionKindTable) {
        const bool player_too = k.kind == SPY_ARM || k.kind == SPY_RES || k.kind == THI_RES ||
                                k.kind == THI_ARM || k.kind == ARM ||
                                (k.kind >= SHI_DAM && k.kind <= SHI_LUK);
        for (std::uint32_t side : {0u, 1u}) {
            if (side == 0 && !player_too) continue;
            kesh_action a;
            a.side = side;
            a.kind = k.kind;
            a.count = 5;
            a.second_count = k.kind == ARM ? 2 : 0;
            a.strength = 40;
            enqueue_action(a, k.queue);
            ++queued;
        }
    }
    return queued;
}

// The sdl12-compat library reports itself as 1.2.50 or later, while the classic SDL 1.2 releases
// ended well below that patch number.
bool on_sdl12_compat() {
    const SDL_version* v = SDL_Linked_Version();
    return v->major == 1 && v->minor == 2 && v->patch >= 50;
}

// Saves one game per turn from first onwards, overwriting the current realm as it goes. Division
// is whole and runs left to right: top 1000, k 3, turn index 4 of 10 gives 200 * 5 / 10 = 100. The
// last turn reaches the full top / (k + 2).
void write_chronicle(Quantity first, int turns, Quantity top) {
    Realm& r = realm();
    for (int t = 0; t < turns; ++t) {
        // Each series its own share of the top, growing turn by turn.
        auto value = [&](int k) { return top / (k + 2) * (t + 1) / turns; };
        r.turn = first + t;
        for (Good g : indices(GOODS_COUNT))
            r.goods.set(g, value(g % 8));
        for (Profession p : indices(PEOPLE_COUNT))
            r.people.set(p, value(p % 5));
        for (BuildingType b : indices(BUILDING_COUNT))
            r.buildings.set_count(b, value(b));
        for (UnitType u : indices(UNIT_COUNT)) {
            unit_row row = r.army.get(u);
            row.count = value(u);
            r.army.set(u, row);
        }
        for (int s = 0; s < kDragonStages; ++s)
            r.dragons.set(s, static_cast<std::int32_t>(std::min<Quantity>(value(s), 65536)));
        save_game();
    }
    // A copy in the middle that no longer reads.
    char hex[24];
    // The suffix is the turn in lowercase hexadecimal: first 10 with 12 turns picks turn 16, so
    // ".test10".
    std::snprintf(hex, sizeof hex, ".test%llx", static_cast<unsigned long long>(first + turns / 2));
    write_file_replace(savegame_path() + hex, "damaged\n");
    // Two spy reports, one line each, starting with the turn. A top of 3000 gives 1000 and 600 in
    // the second turn and 1500 in the last one.
    write_file_replace(spies_path(), std::to_string(first + 1) + " spy_arm " + std::to_string(top / 3) + " " +
                                         std::to_string(top / 5) + "\n" + std::to_string(first + turns - 1) +
                                         " spy_res " + std::to_string(top / 2) + "\n");
}

void keep_eventful_turn() {
    // From the realm as it stands: what it made, ate and paid; half of its buildings and units grew by a
    // third, the other half lost six sevenths; every third stock ran out; the eldest dragon grew.
    TurnLedger l;
    // A full copy, with s referring to it, so the later edits touch the ledger's own snapshots and
    // leave the live realm alone.
    l.start = realm();
    const Realm& s = l.start;
    l.before_production = s.goods;
    // Gold drops before production, as if wages had been paid: 300 becomes 101.
    l.before_production.set(GOLD, s.goods.get(GOLD) / 3 + 1);
    l.after_production = l.before_production;
    // Goods before SPARE grow by half plus one, so 10 becomes 16 and an empty stock still shows
    // some output.
    for (Good g : indices(SPARE))
        l.after_production.set(g, l.before_production.get(g) + l.before_production.get(g) / 2 + 1);
    l.after_meals = l.after_production;
    l.after_meals.set(FOOD, l.after_production.get(FOOD) / 4);
    l.end = s;
    for (Good g : indices(GOODS_COUNT))
        l.end.goods.set(g, g % 3 == 0 ? 0 : l.after_meals.get(g));
    for (Profession p : indices(PEOPLE_COUNT))
        l.end.people.set(p, s.people.get(p) + s.people.get(p) / 5 + 1);
    // Odd indices shrink and even ones grow: 70 becomes 11 or 94. The added one means that nothing
    // ends at zero.
    auto changed = [](Quantity v, int i) { return i % 2 ? v / 7 + 1 : v + v / 3 + 1; };
    for (BuildingType b : indices(BUILDING_COUNT))
        l.end.buildings.set_count(b, changed(s.buildings.count(b), b));
    for (UnitType u : indices(UNIT_COUNT)) {
        unit_row row = l.end.army.get(u);
        row.count = changed(s.army.get(u).count, u);
        l.end.army.set(u, row);
    }
    l.end.dragons.set(0, s.dragons.get(0) / 2);
    l.end.dragons.set(7, 1);
    keep_turn_ledger(l);
}

}  // namespace kesh::testing

namespace kesh::testing {

namespace {
// Reads the row first and changes two fields, so anything else stored in it survives.
void set_units(UnitType u, Quantity count, Quantity busy) {
    unit_row row = realm_army().get(u);
    row.count = count;
    row.busy = busy;
    realm_army().set(u, row);
}
}  // namespace

// Prepares one of three situations: 0 is a realm short of nearly everything, 2 a new game shortly
// before peace ends, and any other value a realm facing a great army. Only 2 starts afresh; the
// others adjust the realm as it stands.
void counsel_realm(int which) {
    Realm& r = realm();
    if (which == 2) {
        new_game();
        // Set after new_game, which replaces the realm and its turn with it.
        r.turn = kPeaceEndsAtTurn - 2;
        return;
    }
    r.peace = false;
    r.spell_flags.fill(false);
    if (which == 0) {
        r.buildings.set_count(CASTLE, 1);  // where thieves and soldiers could be trained
        set_units(THIEVES, 3, 3);          // all away
        set_units(KNIGHTS, 0, 0);
        set_units(HEAVY_CAVALRY, 0, 0);
        set_units(SHIPS, 0, 0);
        r.goods.set(FOOD, 0);
        r.goods.set(GOLD, 0);
        r.dragons.set(4, 2);
        r.buildings.set_count(DENS, 0);
        r.masons_budget.set(0);
        r.buildings.set_count(WORKSHOPS, 0);
        r.people.set(FARMERS, std::max<Quantity>(r.people.get(FARMERS), 5));
    } else {
        // The player's spies counted a great army in the turn just run.
        write_news(std::nullopt, false, true);
        // The report's name goes in first and its six fields follow in order, so these calls
        // cannot be rearranged.
        write_news("spy_arm", true, false);
        for (const char* field : {"0", "1", "0", "0", "499999", "499999"})
            write_news(field, false, false);
        set_units(THIEVES, 20, 0);
        set_units(KNIGHTS, 10, 0);
        set_units(HEAVY_CAVALRY, 0, 0);
        set_units(SHIPS, 4, 0);
        r.buildings.set_count(TOWERS, 0);
        r.buildings.set_count(LIGHTHOUSES, 0);
        // Raises a low stock to 1000 but leaves a larger one untouched.
        r.goods.set(MAGIC, std::max<Quantity>(r.goods.get(MAGIC), 1000));
    }
}

}  // namespace kesh::testing
