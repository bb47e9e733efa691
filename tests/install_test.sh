#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that it makes a proper desktop
# application: the program in bin/, a valid menu entry that starts it, its icon in the hicolor
# theme, and valid AppStream metadata that names that menu entry.
# Usage: tests/install_test.sh BUILD_DIR
set -euo pipefail

build_dir=${1:?usage: install_test.sh BUILD_DIR}
app_id=org.example.bitlens
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

[[ -x $prefix/bin/bitlens ]] || fail "bin/bitlens is missing or not executable"

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
[[ -f $desktop ]] || fail "menu entry $desktop is missing"
[[ -f $metainfo ]] || fail "metadata $metainfo is missing"

if [[ -f $desktop ]]; then
  # Hints and warnings count too: a clean entry is the aim, not merely a loadable one.
  report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
  [[ -z $report ]] || fail "desktop-file-validate reported: $report"

  # The entry must start the installed program and show an installed icon.
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  [[ -x $prefix/bin/${exec_line%% *} ]] || fail "Exec=$exec_line is not an installed program"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  for size in 16x16 32x32; do
    [[ -f $prefix/share/icons/hicolor/$size/apps/$icon.png ]] || fail "no $size icon named $icon"
  done
  [[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] ||
    fail "no scalable icon named $icon"
fi

if [[ -f $metainfo ]]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate failed"
  # Validating the tree also checks that the metadata's launchable is the installed entry.
  appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree failed"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $app_id.desktop"
fi

# Every installed PNG icon must really be of the size its directory claims.
while IFS= read -r png; do
  dir_size=$(basename "$(dirname "$(dirname "$png")")")
  header=$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')  # the IHDR width and height, big-endian
  actual=$((16#${header:0:8}))x$((16#${header:8:8}))
  [[ $actual == "$dir_size" ]] || fail "$png is $actual, not $dir_size"
done < <(find "$prefix/share/icons" -name '*.png')

((failures == 0)) || exit 1
echo "install into a temporary prefix: program, menu entry, icons and metadata are valid"
