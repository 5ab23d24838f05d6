#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Includes point one way. The arguments are the layers, lowest first (the build's KESH_LAYERS); every
# folder of src may include only itself and the folders below it, and main.cpp stands above them all.
# Fails naming each line that points up, and on a folder of src that is not a layer, which would
# otherwise go unchecked. Run from the source folder.
if [ $# -eq 0 ]; then
    echo "usage: $0 LAYER... (lowest first)" >&2
    exit 2
fi
status=0
for folder in src/*/; do
    folder=${folder#src/}
    folder=${folder%/}
    case " $* " in
        *" $folder "*) ;;
        *)
            echo "src/$folder is not one of the layers ($*)"
            status=1
            ;;
    esac
done
# A relative include would step around the folder names read here.
if grep -rnE '#include *"\.\./' src; then status=1; fi
if grep -rnE '#include *"main\.' src; then status=1; fi
for folder in "$@"; do
    above=""
    seen=0
    for other in "$@"; do
        [ $seen = 1 ] && above="$above|$other"
        [ "$other" = "$folder" ] && seen=1
    done
    above=${above#|}
    if [ -n "$above" ] && grep -rnE "#include *\"($above)/" "src/$folder"; then status=1; fi
done
exit $status
