#!/usr/bin/env bash
# What an edit costs the build: the headers app/application/application.h
# pulls, and for one window header of each window folder the compile units
# ninja would rebuild after the header changes, with the targets beside them.
#
#   scripts/rebuild_cost.sh [TARGET...]   # on build/ (or $R6M_BUILD_DIR)
#
# With targets (e.g. r6client) only the units those targets need count;
# without, every default target's (the libraries, programs and tests).
# Needs a configured build (scripts/build.sh); the counts are exact on a
# build that is up to date, and units ninja would rebuild anyway are left
# out of each header's set (their number is printed first).
#
# How it measures:
# - headers: the compiler's include trace (g++ -H) of a one-line unit that
#   includes application.h, with the flags of app/application's units from
#   compile_commands.json; the repository's headers are the ones counted, the
#   system's are printed beside them.
# - rebuild sets: each header's modification time is saved on a reference
#   file, the header touched, `ninja -n` lists the compile steps, and the
#   header gets its old time back (also on an interrupt), so the tree and
#   the build are left as they were. Units are counted by folder; in
#   app/application each rebuilt unit is named (a unity batch by its group,
#   a source compiled alone by its file) with the sources in it that include
#   the header, and the folder's own batch (the one holding its entries or
#   steps unit) is told apart from the others.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${R6M_BUILD_DIR:-$root/build}"
headers_target=90
targets=("$@")
headers=(features/items/sash.h features/shops/shop.h features/social/party.h
         features/atlas/calendar.h features/gm/gm_hooks.h features/progression/report.h
         ui/hud/target_board.h app/hud/question_box.h)

[ -f "$build/build.ninja" ] && [ -f "$build/compile_commands.json" ] ||
  { echo "no configured build in $build: run scripts/build.sh first" >&2; exit 1; }
work="$(mktemp -d)"
restore=()
cleanup() {
  for pair in "${restore[@]+"${restore[@]}"}"; do touch -r "${pair%%|*}" "${pair#*|}"; done
  rm -rf "$work" "$build/rebuild_cost.ninja"
}
trap cleanup EXIT INT TERM

# 1. The headers application.h pulls.
flags="$(python3 - "$build/compile_commands.json" <<'EOF'
import json, shlex, sys
for e in json.load(open(sys.argv[1])):
    if "/app/application/" in e["file"]:
        words = shlex.split(e["command"])[1:]
        out, skip = [], False
        for w in words:
            if skip:
                skip = False
            elif w in ("-o", "-c"):
                skip = True
            else:
                out.append(w)
        print(shlex.join(out))
        break
EOF
)"
echo '#include "app/application/application.h"' >"$work/one.cpp"
eval "c++ $flags -H -fsyntax-only $work/one.cpp" 2>"$work/trace" || true
grep -E '^\.+ ' "$work/trace" | sed -E 's/^\.+ //' | xargs -r realpath -m | sort -u >"$work/all"
own=$(grep -c "^$root/" "$work/all" || true)
system=$(grep -vc "^$root/" "$work/all" || true)
windows=$(grep "^$root/" "$work/all" | grep -cE "/(features|ui/hud)/" || true)
printf 'application.h pulls %d headers of the repository (target <= %d), %d of them from\n' \
  "$own" "$headers_target" "$windows"
printf '  features/ and ui/hud/; and %d system headers\n' "$system"

# 2. What one window header's edit rebuilds.
# A copy of the build file without its own regeneration step, which a dry
# run would stop at (the glob check always marks it).
manifest="$build/rebuild_cost.ninja"
awk '/^build build\.ninja:/ {skip = 1} skip && /^$/ {skip = 0; next} !skip' \
  "$build/build.ninja" >"$manifest"
restore+=("$manifest|$manifest")
units() {  # the compile steps `ninja -n` lists, one object per line
  ninja -C "$build" -f rebuild_cost.ninja -n "${targets[@]+"${targets[@]}"}" 2>/dev/null | sed -nE 's/^\[[0-9]+\/[0-9]+\] Building CXX object (.*)$/\1/p' | sort
}
units >"$work/stale"
stale=$(wc -l <"$work/stale")
[ "$stale" -eq 0 ] || echo "note: $stale units are out of date already and are left out below"
echo
echo "target: a window header rebuilds its own folder (with its tests) and, in app/application,"
echo "  only its folder's unit (the unity batch of its entries, steps and inputs units); each"
echo "  rebuilt unit is named with the sources in it that include the header"
for h in "${headers[@]}"; do
  [ -f "$root/$h" ] || { echo "$h: no such header"; continue; }
  ref="$work/ref.$(basename "$h")"
  touch -r "$root/$h" "$ref"
  restore+=("$ref|$root/$h")
  touch "$root/$h"
  units | comm -13 "$work/stale" - >"$work/set"
  touch -r "$ref" "$root/$h"
  count=$(wc -l <"$work/set")
  echo "$h: $count units"
  sed -E 's#/CMakeFiles/.*##' "$work/set" | sort | uniq -c | sed -E 's/^ *([0-9]+) (.*)$/  \2: \1/'
  # app/application's rebuilt units, each a unity batch (named by its group,
  # or by its number without groups) or a source compiled alone, with the
  # sources in it that include the header.
  : >"$work/sources"
  : >"$work/app_units"
  folder=$(echo "$h" | sed -nE 's#^features/([^/]+)/.*#\1#p; s#^ui/hud/.*#hud#p')
  own="window_entries_${folder:-none}\.cpp|${folder:-none}_steps\.cpp"
  while read -r object; do
    case "$object" in app/application/*) ;; *) continue ;; esac
    name=$(basename "$object" .o)
    batch="$build/${object%.o}"
    if [ -f "$batch" ] && [ "${name#unity_}" != "$name" ]; then
      unit=${name#unity_}
      unit=${unit%_cxx.cxx}
      members=$(sed -nE 's/^#include "(.*)"$/\1/p' "$batch")
    else
      unit=${name%.o}
      members=$(grep -oE "\"file\": \"[^\"]*/app/application/$unit\"" \
        "$build/compile_commands.json" | head -1 | sed -E 's/^"file": "(.*)"$/\1/')
    fi
    includers=""
    for src in $members; do
      deps="$work/deps.$(basename "$src")"
      [ -f "$deps" ] || eval "c++ $flags -MM $src" >"$deps" 2>/dev/null || true
      if grep -q "$root/$h" "$deps"; then
        basename "$src" >>"$work/sources"
        includers="$includers $(basename "$src")"
      fi
    done
    # The folder's own unit: the one that holds its entries or steps unit.
    kind=other
    for src in $members; do
      if basename "$src" | grep -qxE "$own"; then kind=own; fi
    done
    echo "$kind $unit:${includers:- (none)}" >>"$work/app_units"
  done <"$work/set"
  if [ -s "$work/app_units" ]; then
    echo "  app/application units rebuilt: $(wc -l <"$work/app_units")" \
      "(the folder's own $(grep -c '^own ' "$work/app_units" || true)," \
      "other $(grep -c '^other ' "$work/app_units" || true)), each with its sources that include it:"
    sort "$work/app_units" | sed -E 's/^own /    (own) /; s/^other /    /' | fold -s -w 100 |
      sed -E '/^    /!s/^/        /'
    echo "  app/application sources that include it: $(wc -l <"$work/sources")," \
      "inputs units among them: $(grep -c '_inputs\.cpp$' "$work/sources" || true)"
  fi
done
