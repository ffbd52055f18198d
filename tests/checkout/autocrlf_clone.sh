#!/usr/bin/env bash
# autocrlf_clone.sh SOURCE MKTEXTS GRAMGEN: a clone of SOURCE's HEAD made with core.autocrlf=true
# (as Git for Windows offers at install) holds the same bytes as a plain clone in every file a tool
# or test reads byte for byte, and the build's tools make the same built-in texts and grammar
# table from it. Exits 77 (skipped) outside a Git checkout.
set -euo pipefail
src=$1 mktexts=$2 gramgen=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A checkout owned by another user (a CI container's) is still read: through a global setting, as
# the clone's own process leaves settings given by -c behind.
printf '[safe]\n\tdirectory = *\n' >"$tmp/gitconfig"
export GIT_CONFIG_GLOBAL=$tmp/gitconfig
if ! command -v git >/dev/null || ! git -C "$src" rev-parse -q --verify HEAD >/dev/null 2>&1; then
  echo "$src is no Git checkout: nothing to clone"
  exit 77
fi
export ASAN_OPTIONS=detect_leaks=0
for kind in plain:false crlf:true; do
  git -c advice.detachedHead=false -c core.autocrlf="${kind#*:}" clone -q --no-hardlinks "$src" "$tmp/${kind%%:*}"
done
# The setting must have taken effect, or the comparison below shows nothing.
if ! grep -q $'\r' "$tmp/crlf/README.md"; then
  echo "core.autocrlf=true gave README.md no CR LF: the clone did not convert line ends" >&2
  exit 1
fi
failed=0
for data in resources/texts resources/RADU.grm resources/English.lng tests/data tests/fuzz/corpus; do
  diff -r -q "$tmp/plain/$data" "$tmp/crlf/$data" || failed=1
done
for clone in plain crlf; do
  root=$tmp/$clone
  mkdir "$root/out"
  for folder in structures captions; do
    "$mktexts" "$root/out/$folder.txt" "$root/resources/texts/$folder" || failed=1
  done
  "$gramgen" "$root/resources/RADU.grm" -o "$root/out/GRAMMAR" || failed=1
done
diff -r -q "$tmp/plain/out" "$tmp/crlf/out" || failed=1
[ "$failed" -eq 0 ] && echo "an autocrlf clone builds the same resources as a plain clone"
exit "$failed"
