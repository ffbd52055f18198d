#!/usr/bin/env bash
# check-windows.sh [BUILD]: compiles every product source file (src/, tools/, resources/ and the
# build's sources generated from them; not tests/ or bench/) for x86-64 Windows with MinGW-w64, from
# the compile commands of the Linux build in BUILD (default build/). Files that include Qt are
# checked with -fsyntax-only against the installed Qt 6 headers (there is no Qt for Windows to link
# against); the Qt-free ones are compiled. The grammar generator, Qt-free, is then linked statically
# and run under Wine on resources/RADU.grm: its table must equal the Linux build's byte for byte.
# Names every file that fails and exits 1; a machine where Wine cannot start skips only the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build}" && pwd)
cxx=x86_64-w64-mingw32-g++-posix
wine=/usr/lib/wine/wine64  # Debian's wine64 puts its loader beside its libraries, not on PATH
db=$build/compile_commands.json
[ -f "$db" ] || { echo "check-windows: $db is missing: build the release build first" >&2; exit 1; }
command -v "$cxx" >/dev/null || { echo "check-windows: $cxx is missing (scripts/install-deps.sh)" >&2; exit 1; }
start=$(date +%s%N)

tmp=$(mktemp -d)
export WINEPREFIX=$tmp/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_started=0
cleanup() {
  if [ "$wine_started" -eq 1 ]; then
    /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
    wait "$wineboot" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p "$tmp/jobs" "$tmp/obj" "$tmp/failed" "$tmp/zlib"

# Wine makes its prefix (a few seconds) while the compiler runs.
if [ -x "$wine" ]; then
  wine_started=1
  (timeout 120 "$wine" wineboot --init >"$tmp/wineboot.log" 2>&1; echo $? >"$tmp/wineboot.rc") &
  wineboot=$!
fi

# zlib's two headers are the same for Windows; take them without the rest of /usr/include.
ln -s /usr/include/zlib.h /usr/include/zconf.h "$tmp/zlib/"

# One job per product file of the compile database: the Linux command with the cross compiler.
n=0 plain=0
dir="" cmd=""
gramgen_objs=()
while IFS= read -r line; do
  case $line in
    *'"directory": "'*) dir=${line#*\"directory\": \"}; dir=${dir%\"*} ;;
    *'"command": "'*) cmd=${line#*\"command\": \"}; cmd=${cmd%\"*}; cmd=${cmd//\\\"/\"}; cmd=${cmd//\\\\/\\} ;;
    *'"file": "'*)
      file=${line#*\"file\": \"}; file=${file%\"*}
      case $file in
        "$root"/src/* | "$root"/tools/* | "$root"/resources/* | "$build"/src/* | "$build"/tools/* | "$build"/resources/*) ;;
        *) continue ;;
      esac
      eval "set -- $cmd"
      shift  # the Linux compiler
      args=() obj=""
      while [ $# -gt 0 ]; do
        case $1 in
          -o) obj=$2; shift ;;
          -c | -fPIC | -g) ;;  # -c comes back below; -g only slows the check
          */mkspecs/linux-g++) args+=("${1%linux-g++}win32-g++") ;;
          *) args+=("$1") ;;
        esac
        shift
      done
      deps=$dir/$obj.d
      [ -f "$deps" ] || { echo "check-windows: $deps is missing: build the release build first" >&2; exit 1; }
      n=$((n + 1))
      label=${file#"$root"/}
      if grep -q '/QtCore/' "$deps"; then
        mode=(-fsyntax-only)
      else
        mode=(-c -o "$tmp/obj/$n.o")
        plain=$((plain + 1))
        case $file in "$root"/tools/gramgen/*) gramgen_objs+=("$tmp/obj/$n.o") ;; esac
      fi
      echo "$(wc -c <"$file") $tmp/jobs/$n.sh" >>"$tmp/order"
      {
        printf 'cd %q && ' "$dir"
        printf '%q ' "$cxx" "${args[@]}" -isystem "$tmp/zlib" "${mode[@]}"
        printf '>%q 2>&1 || echo %q >%q\n' "$tmp/jobs/$n.log" "$label" "$tmp/failed/$n"
      } >"$tmp/jobs/$n.sh"
      ;;
  esac
done <"$db"
[ "$n" -gt 0 ] || { echo "check-windows: no product file in $db" >&2; exit 1; }

# Largest sources first, so that no long compile starts last.
sort -rn "$tmp/order" | cut -d' ' -f2- | xargs -d '\n' -P "$(nproc)" -n 1 bash
echo "check-windows: $((n - plain)) files with Qt checked (-fsyntax-only), $plain Qt-free files compiled"

failed=0
for f in "$tmp"/failed/*; do
  [ -e "$f" ] || continue
  failed=1
  echo "check-windows: FAILED for Windows: $(cat "$f")"
  sed 's/^/    /' "$tmp/jobs/$(basename "$f").log" | head -40
done

# The grammar generator for Windows, linked from the objects just compiled.
if [ "$failed" -eq 0 ]; then
  if ! "$cxx" -static -o "$tmp/gramgen.exe" "${gramgen_objs[@]}" >"$tmp/link.log" 2>&1; then
    failed=1
    echo "check-windows: FAILED to link tools/gramgen for Windows"
    sed 's/^/    /' "$tmp/link.log" | head -40
  elif [ ! -x "$wine" ] || ! wait "$wineboot" || [ "$(cat "$tmp/wineboot.rc")" != 0 ]; then
    echo "check-windows: Wine cannot start here ($wine); tools/gramgen was linked for Windows but not run"
  else
    cp "$root/resources/RADU.grm" "$tmp/RADU.grm"
    if ! (cd "$tmp" && timeout 120 "$wine" gramgen.exe RADU.grm -o GRAMMAR) >"$tmp/wine.log" 2>&1; then
      failed=1
      echo "check-windows: FAILED: tools/gramgen did not run under Wine"
      sed 's/^/    /' "$tmp/wine.log" | head -20
    elif ! cmp "$tmp/GRAMMAR" "$build/resources/GRAMMAR"; then
      failed=1
      echo "check-windows: FAILED: tools/gramgen for Windows writes another table than the Linux build's"
    else
      echo "check-windows: tools/gramgen for Windows, run under Wine, writes the Linux build's table"
    fi
  fi
fi
ms=$((($(date +%s%N) - start) / 1000000))
printf 'check-windows: %d.%d s\n' $((ms / 1000)) $((ms % 1000 / 100))
exit "$failed"
