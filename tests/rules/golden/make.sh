#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes frames.txt: the golden run of script.h played on the game as it
# stood at commit b00f184, before it became one value, built from a work
# tree of that commit beside this one. Run from anywhere in the repository:
#   tests/rules/golden/make.sh
set -e
here=$(cd "$(dirname "$0")" && pwd)
repo=$(git -C "$here" rev-parse --show-toplevel)
old=$(mktemp -d)
trap 'git -C "$repo" worktree remove --force "$old/tree" 2>/dev/null; rm -rf "$old"' EXIT
git -C "$repo" worktree add --detach "$old/tree" b00f184
cmake -S "$old/tree" -B "$old/build" -DMERAVOSS_TESTS=OFF >/dev/null
cmake --build "$old/build" --target gamecore -j8 >/dev/null
g++ -std=c++17 -O2 -I"$old/tree/src" -I"$here" "$here/oldframes.cpp" "$old/build/libgamecore.a" \
    $(pkg-config --cflags --libs allegro x11) -Wl,--wrap=play_sample -o "$old/oldframes"
"$old/oldframes" > "$here/frames.txt"
