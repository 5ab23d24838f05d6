#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Calls point one way: no layer's library needs a symbol that only a library above it defines. A static
# link does not always catch it (the program links every layer, and a member pulled in from above
# already defines the symbol), so the symbols are compared here. The arguments: the folder of the
# libraries, then the layers lowest first (the build's KESH_LAYERS).
set -u
dir=$1
shift
layers=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in "${!layers[@]}"; do
    lib=$dir/libkesh_${layers[$i]}.a
    [ -f "$lib" ] || { echo "no $lib"; exit 1; }
    nm -g --defined-only "$lib" | awk 'NF == 3 { print $3 }' | sort -u >"$work/defined_$i"
    nm -g --undefined-only "$lib" | awk '{ print $NF }' | sort -u >"$work/needed_$i"
done
status=0
: >"$work/below"
for i in "${!layers[@]}"; do
    sort -u -o "$work/below" "$work/below" "$work/defined_$i"
    for ((j = i + 1; j < ${#layers[@]}; j++)); do
        # An inline function or a template defined both here and above is not a call up.
        up=$(comm -12 "$work/needed_$i" "$work/defined_$j" | comm -23 - "$work/below")
        if [ -n "$up" ]; then
            echo "${layers[$i]} calls up into ${layers[$j]}:"
            echo "$up" | c++filt | sed 's/^/    /'
            status=1
        fi
    done
done
exit $status
