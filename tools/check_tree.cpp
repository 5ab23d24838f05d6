// SPDX-License-Identifier: GPL-3.0-or-later
// Checks a staged data tree before anyone plays in it: every picture the start-up loads is
// there, in its format, with the size the generator draws and with transparency where the
// start-up converts it with alpha; the fonts with their licences, the rules and clauses files,
// and the writable folders. One line per problem on stdout; exit 1 when there was any.
//
// usage: kesh_check_tree TREE_DIR   (SDL_VIDEODRIVER=dummy is enough)

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// These are the formats has_magic can recognise by signature; has_magic and format_name each need
// a case for a new one.
enum class Format { JPEG, PNG, GIF, BMP };

// One expected picture. The path is joined to the tree's folder to open the file and also printed
// in front of each problem found with it.
struct Picture {
    std::string path;  // below the tree
    Format format;
    int w, h;
    bool alpha;  // must carry transparency (PNG alpha channel or a GIF transparent index)
};

// The sizes art/generate.py draws; the screens place everything from them.
std::vector<Picture> picture_table() {
    std::vector<Picture> t;
    // The format follows from the name's ending, and a name with none of the three endings counts
    // as BMP. The name is given without its folder, which is put in front here.
    auto add = [&](const std::string& name, int w, int h, bool alpha) {
        Format f = Format::BMP;
        if (name.ends_with(".jpg")) f = Format::JPEG;
        if (name.ends_with(".png")) f = Format::PNG;
        if (name.ends_with(".gif")) f = Format::GIF;
        t.push_back({"graphics/" + name, f, w, h, alpha});
    };
    add("intro.jpg", 768, 512, false);
    add("loadingborder.gif", 768, 512, true);
    add("loadingline.gif", 768, 512, true);
    for (const char* bg : {"menu", "buildings", "score", "people", "army", "actions", "news"})
        add(std::string(bg) + ".jpg", 768, 512, false);
    add("kesh_logo.png", 420, 124, true);
    add("age.png", 128, 128, true);
    add("ageact.png", 128, 128, true);
    // Two files of one size, both with transparency: "build" asks for graphics/build.png and
    // graphics/buildact.png.
    auto pair = [&](const std::string& name, int w, int h) {
        add(name + ".png", w, h, true);
        add(name + "act.png", w, h, true);
    };
    pair("build", 40, 40);
    pair("multibuild", 40, 40);
    pair("teachin", 32, 32);
    pair("teachinmulti", 32, 32);
    pair("arm", 32, 32);
    pair("multiarm", 32, 32);
    pair("thief", 40, 22);
    pair("multithief", 40, 22);
    pair("magic", 40, 22);
    // Added alone, since pair would also demand a castedact.png.
    add("casted.png", 40, 22, true);
    pair("soldier", 40, 22);
    pair("multisoldier", 40, 22);
    pair("attack", 40, 22);
    pair("ship", 40, 22);
    pair("multiship", 40, 22);
    add("lightflag.png", 40, 30, true);
    add("darkflag.png", 40, 30, true);
    for (const char* f : {"buildframes", "peoframes", "armyframes", "actframes"})
        add(std::string(f) + ".gif", 768, 512, true);
    for (const char* f : {"plus16", "plus16act", "minus16", "minus16act"})
        add(std::string(f) + ".gif", 16, 16, true);
    pair("dragroe", 32, 32);
    pair("dragrod", 32, 32);
    for (const char* f : {"check32", "whitegrid32", "blackgrid32"})
        add(std::string(f) + ".gif", 32, 32, true);
    add("victory.jpg", 768, 512, false);
    add("defeat.jpg", 768, 512, false);
    add("kesh.jpg", 768, 512, false);
    for (int i = 0; i < 19; ++i)
        add("res" + std::to_string(i) + ".gif", 32, 32, true);
    for (int i = 0; i < 8; ++i)
        add("dragon" + std::to_string(i) + ".png", 32, 32, true);
    for (int i = 0; i < 8; ++i)
        add("guild" + std::to_string(i) + ".gif", 40, 38, true);
    // Both digits run from 0 to 7, so this asks for 64 pictures, cover00.png to cover77.png.
    for (int k = 0; k < 8; ++k)
        for (int l = 0; l < 8; ++l)
            add("cover" + std::to_string(k) + std::to_string(l) + ".png", 768, 512, true);
    // Pushed directly because add would put graphics/ in front of the path.
    t.push_back({"icons/win.bmp", Format::BMP, 32, 32, false});
    return t;
}

const char* format_name(Format f) {
    switch (f) {
        case Format::JPEG:
            return "JPEG";
        case Format::PNG:
            return "PNG";
        case Format::GIF:
            return "GIF";
        case Format::BMP:
            return "BMP";
    }
    return "?";
}

// Succeeds only when all n bytes were read, so a shorter file fails just as one that cannot be
// opened does.
bool read_head(const std::string& path, unsigned char* buf, size_t n) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.read(reinterpret_cast<char*>(buf), static_cast<std::streamsize>(n));
    return in.gcount() == static_cast<std::streamsize>(n);
}

// b must hold at least 8 bytes, the length of the PNG signature; the other formats look at fewer.
bool has_magic(Format f, const unsigned char* b) {
    switch (f) {
        case Format::JPEG:
            return b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
        case Format::PNG:
            return std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0;
        case Format::GIF:
            return std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0;
        case Format::BMP:
            return b[0] == 'B' && b[1] == 'M';
    }
    return false;
}

// True when some pixel of the loaded surface is transparent: a colour key (GIF) or an
// alpha channel with at least one pixel below opaque (PNG).
bool has_transparency(SDL_Surface* s) {
    // The flag alone decides here; no pixel is compared with the key.
    if (s->flags & SDL_SRCCOLORKEY) return true;
    SDL_PixelFormat* f = s->format;
    if (f->Amask == 0) return false;
    // These masks put alpha in the top 8 bits of every pixel value, whatever layout the picture
    // was decoded to, so the scan below needs only one shift.
    SDL_Surface* c = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, 0x000000FFu, 0x0000FF00u,
                                          0x00FF0000u, 0xFF000000u);
    if (!c) return false;
    // This changes the caller's surface, but not its Amask, which main still reads afterwards.
    SDL_SetAlpha(s, 0, 255);  // copy the alpha channel instead of blending it
    SDL_BlitSurface(s, nullptr, c, nullptr);
    bool found = false;
    SDL_LockSurface(c);
    for (int y = 0; y < c->h && !found; ++y) {
        // The pitch counts bytes and may exceed 4 * w, so the row is found on a byte pointer
        // before the cast to pixels.
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(c->pixels) + y * c->pitch);
        for (int x = 0; x < c->w; ++x)
            if ((row[x] >> 24) < 255) {
                // The break leaves only this row; found ends the outer loop.
                found = true;
                break;
            }
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return found;
}

// stat follows symbolic links, so a link to a regular file counts, while a folder or a dangling
// link does not.
bool is_file(const std::string& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_dir(const std::string& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kesh_check_tree TREE_DIR\n");
        return 2;
    }
    // A slash already at the end of the argument does no harm: a doubled one names the same path.
    const std::string tree = std::string(argv[1]) + "/";
    int problems = 0;
    // Reporting never ends the run, so one run lists the problems of the whole tree.
    auto problem = [&](const std::string& what) {
        std::printf("%s\n", what.c_str());
        ++problems;
    };

    for (const Picture& p : picture_table()) {
        const std::string full = tree + p.path;
        unsigned char head[8] = {};
        // Each of the first three checks needs the one before it to pass, so a failure skips the
        // rest and gives one line for one cause.
        if (!is_file(full)) {
            problem(p.path + ": missing");
            continue;
        }
        // The signature is compared before decoding because IMG_Load goes by content and would
        // accept a PNG named .gif. The order within the condition matters too: has_magic sees the
        // buffer only once all 8 bytes are filled.
        if (!read_head(full, head, sizeof head) || !has_magic(p.format, head)) {
            problem(p.path + ": not a " + format_name(p.format) + " file");
            continue;
        }
        SDL_Surface* s = IMG_Load(full.c_str());
        if (!s) {
            problem(p.path + ": cannot be decoded: " + IMG_GetError());
            continue;
        }
        // From here on the checks are independent and none skips ahead, so one picture can get
        // several lines and the surface is always freed below. A 32x32 lightflag.png gives
        // "graphics/lightflag.png: 32x32, expected 40x30".
        if (s->w != p.w || s->h != p.h)
            problem(p.path + ": " + std::to_string(s->w) + "x" + std::to_string(s->h) + ", expected " +
                    std::to_string(p.w) + "x" + std::to_string(p.h));
        if (p.alpha && !has_transparency(s)) problem(p.path + ": has no transparent pixels");
        // A palette PNG whose transparency arrives as a colour key passes the check above but has
        // no alpha mask, and is caught here. GIFs are exempt, as a colour key is how theirs
        // arrives.
        if (p.format == Format::PNG && p.alpha && s->format->Amask == 0)
            problem(p.path + ": has no alpha channel");
        SDL_FreeSurface(s);
    }

    for (const char* f :
         {"fonts/UOT.ttf", "fonts/bookos.ttf", "fonts/UOT.LICENSE.txt", "fonts/bookos.LICENSE.txt",
          "constdata/buildings.const", "constdata/units.const", "clauses/actions.clauses"})
        if (!is_file(tree + f)) problem(std::string(f) + ": missing");

    // Writable means for the user who runs this check, so run it as the one who will play.
    for (const char* d : {"games", "gamedata", "temp"}) {
        const std::string full = tree + d;
        if (!is_dir(full))
            problem(std::string(d) + "/: missing");
        else if (access(full.c_str(), W_OK) != 0)
            problem(std::string(d) + "/: not writable");
    }

    // The count is not returned itself: an exit status keeps only its low 8 bits, so 256 problems
    // would read as 0.
    return problems ? 1 : 0;
}
