// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/assets.h"

#include <array>
#include <utility>

namespace kesh {

namespace {
Assets g_assets;

struct named {
    // A pointer to member rather than an address: the table can be constexpr and names a field
    // without being tied to one Assets object; loading_order applies it to the object it is given.
    SDL_Surface* Assets::*slot;
    const char* file;
    bool alpha;
};
// The pictures before the fonts.
constexpr auto kFirstPictures = std::to_array<named>({
    {&Assets::menu, "menu.jpg", false},
    {&Assets::buildings, "buildings.jpg", false},
    {&Assets::score, "score.jpg", false},
    {&Assets::people, "people.jpg", false},
    {&Assets::army, "army.jpg", false},
    {&Assets::actions, "actions.jpg", false},
    {&Assets::news, "news.jpg", false},
    {&Assets::kesh_logo, "kesh_logo.png", true},
    {&Assets::age, "age.png", true},
    {&Assets::ageact, "ageact.png", true},
    {&Assets::build, "build.png", true},
    {&Assets::buildact, "buildact.png", true},
    {&Assets::multibuild, "multibuild.png", true},
    {&Assets::multibuildact, "multibuildact.png", true},
    {&Assets::teachin, "teachin.png", true},
    {&Assets::teachinact, "teachinact.png", true},
    {&Assets::teachinmulti, "teachinmulti.png", true},
    {&Assets::teachinmultiact, "teachinmultiact.png", true},
    {&Assets::arm, "arm.png", true},
    {&Assets::armact, "armact.png", true},
    {&Assets::multiarm, "multiarm.png", true},
    {&Assets::multiarmact, "multiarmact.png", true},
    {&Assets::thief, "thief.png", true},
    {&Assets::thiefact, "thiefact.png", true},
    {&Assets::multithief, "multithief.png", true},
    {&Assets::multithiefact, "multithiefact.png", true},
    {&Assets::magic, "magic.png", true},
    {&Assets::magicact, "magicact.png", true},
    {&Assets::casted, "casted.png", true},
    {&Assets::soldier, "soldier.png", true},
    {&Assets::soldieract, "soldieract.png", true},
    {&Assets::multisoldier, "multisoldier.png", true},
    {&Assets::multisoldieract, "multisoldieract.png", true},
    {&Assets::attack, "attack.png", true},
    {&Assets::attackact, "attackact.png", true},
    {&Assets::ship, "ship.png", true},
    {&Assets::shipact, "shipact.png", true},
    {&Assets::multiship, "multiship.png", true},
    {&Assets::multishipact, "multishipact.png", true},
    {&Assets::lightflag, "lightflag.png", true},
    {&Assets::darkflag, "darkflag.png", true},
    {&Assets::buildframes, "buildframes.gif", true},
    {&Assets::peoframes, "peoframes.gif", true},
    {&Assets::armyframes, "armyframes.gif", true},
    {&Assets::actframes, "actframes.gif", true},
    {&Assets::plus16, "plus16.gif", true},
    {&Assets::plus16act, "plus16act.gif", true},
    {&Assets::minus16, "minus16.gif", true},
    {&Assets::minus16act, "minus16act.gif", true},
    {&Assets::dragroe, "dragroe.png", true},
    {&Assets::dragroeact, "dragroeact.png", true},
    {&Assets::dragrod, "dragrod.png", true},
    {&Assets::dragrodact, "dragrodact.png", true},
    {&Assets::check32, "check32.gif", true},
    {&Assets::whitegrid32, "whitegrid32.gif", true},
    {&Assets::blackgrid32, "blackgrid32.gif", true},
    {&Assets::victory, "victory.jpg", false},
    {&Assets::defeat, "defeat.jpg", false},
});
// load_from opens the fonts after exactly this many entries, so a row added or removed here must
// change the constant too, or the build stops.
static_assert(kFirstPictures.size() == kPicturesBeforeFonts);

}  // namespace

Assets& assets() {
    return g_assets;
}

// Loads nothing itself: each entry holds the address of a slot inside `a`, which must therefore
// outlive the list. The sequence matters, since load_from matches entry i with the loader's job i,
// shifted by the intro's pictures when those come first.
std::vector<picture_entry> loading_order(Assets& a) {
    std::vector<picture_entry> out;
    // The slot comes by reference so that &slot is the field in `a` and not a local copy. `at`
    // stays null except for the covers, and jobs_of turns a non-null one into a flag of the
    // loader's job.
    auto add = [&](SDL_Surface*& slot, std::string file, bool alpha, SDL_Rect* at = nullptr) {
        out.push_back({&slot, std::move(file), alpha, at});
    };
    for (const named& n : kFirstPictures)
        add(a.*n.slot, n.file, n.alpha);
    // The first entry past the fixed table, at index kPicturesBeforeFonts, and so the first
    // picture taken once the fonts are open.
    add(a.kesh, "kesh.jpg", false);
    // The array's size sets how many files are needed, numbered from 0 (res0.gif first); one that
    // cannot be loaded makes load_from return -1.
    for (std::size_t i = 0; i < a.res.size(); ++i)
        add(a.res[i], "res" + std::to_string(i) + ".gif", true);
    for (std::size_t i = 0; i < a.dragon.size(); ++i)
        add(a.dragon[i], "dragon" + std::to_string(i) + ".png", true);
    for (std::size_t i = 0; i < a.guild.size(); ++i)
        add(a.guild[i], "guild" + std::to_string(i) + ".gif", true);
    // Both indices are joined without a separator: cover[1][2] reads cover12.png. That is
    // unambiguous only while they have one digit, as 1 and 12 would give the same name as 11 and
    // 2. Each cover also passes the rectangle at the same indices in cover_at, so the two arrays
    // must keep matching shapes.
    for (std::size_t k = 0; k < a.cover.size(); ++k) {
        for (std::size_t l = 0; l < a.cover[k].size(); ++l)
            add(a.cover[k][l], "cover" + std::to_string(k) + std::to_string(l) + ".png", true,
                &a.cover_at[k][l]);
    }
    return out;
}

}  // namespace kesh
