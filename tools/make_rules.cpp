// SPDX-License-Identifier: GPL-3.0-or-later
// kesh_make_rules IN OUT: writes a rules file from its readable table, with the check number of every
// record, so that the game accepts it.
#include <iostream>
#include <string>

#include "common/files.h"
#include "realm/rules.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kesh_make_rules TABLE RULES_FILE\n";
        return 2;
    }
    auto table = kesh::read_file(argv[1]);
    if (!table) {
        std::cerr << "kesh_make_rules: " << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::string error;
    auto rules = kesh::make_rules_text(*table, &error);
    if (!rules) {
        std::cerr << "kesh_make_rules: " << argv[1] << ": " << error << '\n';
        return 1;
    }
    if (!kesh::write_file_replace(argv[2], *rules)) {
        std::cerr << "kesh_make_rules: " << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
