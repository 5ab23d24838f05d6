// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the fuzz targets: the readers take paths, so every input is written to a file inside a
// private scratch folder that is the working directory for the whole run.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "realm/rules.h"

namespace kesh::fuzz {

// Makes a fresh folder with the game's writable subfolders and enters it; it is removed at exit. The
// corpus folders and crash files named on the command line are made absolute first, so that they are
// still found from inside it.
inline void enter_scratch_dir(int* argc, char*** argv) {
    static std::vector<std::string> absolute;  // the new argv entries live as long as the run
    if (argc && argv) absolute.reserve(static_cast<std::size_t>(*argc));  // no move may leave them dangling
    for (int i = 1; argc && argv && i < *argc; ++i) {
        const char* arg = (*argv)[i];
        if (arg[0] == '-') continue;
        absolute.push_back(std::filesystem::absolute(arg).string());
        (*argv)[i] = absolute.back().data();
    }
    static std::filesystem::path dir;
    std::string pattern = (std::filesystem::temp_directory_path() / "kesh_fuzz_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::cerr << "kesh fuzz: cannot make a scratch folder\n";
        std::abort();
    }
    dir = pattern;
    for (const char* sub : {"games", "gamedata", "temp", "constdata", "clauses"})
        std::filesystem::create_directories(dir / sub);
    std::filesystem::current_path(dir);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
}

inline void write_bytes(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An input holding several files keeps them apart with NUL bytes; missing parts are empty. A NUL
// followed by 0xFF stands for a NUL inside a file, so that every file can hold one; the last part also
// keeps its bare NULs.
inline std::vector<std::string> parts(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c != '\0') {
            out.back().push_back(c);
        } else if (i + 1 < size && data[i + 1] == 0xFF) {
            out.back().push_back('\0');
            ++i;
        } else if (out.size() < count) {
            out.emplace_back();
        } else {
            out.back().push_back('\0');
        }
    }
    out.resize(count);
    return out;
}

inline std::string as_string(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The costs of the shipped tables, for the targets whose reader works on a realm made from them.
inline void load_shipped_rules() {
    const std::string src = KESH_SOURCE_DIR;
    for (const char* name : {"buildings", "units"}) {
        auto table = read_file(src + "/data/" + name + ".txt");
        auto text = table ? make_rules_text(*table, nullptr) : std::nullopt;
        if (!text) {
            std::cerr << "kesh fuzz: data/" << name << ".txt does not convert\n";
            std::abort();
        }
        write_bytes(std::string("constdata/") + name + ".const", *text);
    }
    if (load_rules() != 0) std::abort();
}

}  // namespace kesh::fuzz
