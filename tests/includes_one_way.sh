#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming the line, when a folder includes one of the folders above it.
status=0
above() {
    folder=$1
    shift
    for other in "$@"; do
        if grep -rnE "#include *\"$other/" "src/$folder"; then status=1; fi
    done
}
above common realm conflict turn storage world shell screens
above realm conflict turn storage world shell screens
above conflict turn storage world shell screens
above turn world shell screens
above storage world shell screens
above world shell screens
if grep -rnE '#include *"conflict/' src/storage | grep -vE '"conflict/(actions|enemy)\.h"'; then status=1; fi
exit $status
