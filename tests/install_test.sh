#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks that it makes a proper desktop
# application: the program in bin/ and the window program it starts in lib/bitlens/, its manual
# page, a valid menu entry that starts it, its
# icon in the hicolor theme, and valid AppStream metadata that names that menu entry. Then
# makes the Debian package from the build and checks it with lintian.
# Usage: tests/install_test.sh BUILD_DIR APP_ID
set -euo pipefail

build_dir=${1:?usage: install_test.sh BUILD_DIR APP_ID}
app_id=${2:?usage: install_test.sh BUILD_DIR APP_ID}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

[[ -x $prefix/bin/bitlens ]] || fail "bin/bitlens is missing or not executable"
[[ -x $prefix/lib/bitlens/bitlens-window ]] ||
  fail "lib/bitlens/bitlens-window is missing or not executable"
[[ -e $prefix/bin/bitlens-window ]] && fail "the window program is in bin/"
# The installed bitlens finds the installed window program: offscreen, the window stays open
# until ended.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$prefix/bin/bitlens" 1 >/dev/null 2>"$prefix/window.log" ||
  status=$?
((status == 124)) || fail "the installed bitlens did not open the window: $(cat "$prefix/window.log")"

manual=$prefix/share/man/man1/bitlens.1.gz
if [[ -f $manual ]]; then
  # man passes --warnings on to groff, which then reports every problem of the page's markup.
  report=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null) ||
    fail "man -l could not render $manual"
  [[ -z $report ]] || fail "man -l warned: $report"
else
  fail "manual page $manual is missing"
fi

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

# Shell completion where each shell looks, and each script well-formed for its shell.
completions=(
  "bash -n:$prefix/share/bash-completion/completions/bitlens"
  "zsh -n:$prefix/share/zsh/vendor-completions/_bitlens"
  "fish --no-execute:$prefix/share/fish/vendor_completions.d/bitlens.fish"
)
for entry in "${completions[@]}"; do
  check=${entry%%:*}
  script=${entry#*:}
  if [[ ! -f $script ]]; then
    fail "no completion script $script"
  elif ! $check "$script"; then
    fail "$check finds $script malformed"
  fi
done
grep -q -- '--mode' "$prefix/share/bash-completion/completions/bitlens" ||
  fail "the bash completion does not offer --mode"

# The Debian package of the same build: every lintian error and warning fails the test.
package_dir=$prefix/package
if ! cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$package_dir" >"$prefix/cpack.log" 2>&1
then
  cat "$prefix/cpack.log" >&2
  fail "cpack could not make the Debian package"
fi
packages=("$package_dir"/*.deb)
if [[ -f ${packages[0]} ]]; then
  # lintian says on standard error that it runs as root; the tags go to standard output.
  tags=$(lintian --fail-on none "${packages[@]}" 2>/dev/null) || fail "lintian could not run"
  problems=$(grep -E '^(E|W): ' <<<"$tags" || true)
  [[ -z $problems ]] || fail "lintian reported: $problems"
  # An optimised build without sanitizers is hardened as Debian's own packages are.
  if grep -q '^BITLENS_SANITIZE:BOOL=OFF' "$build_dir/CMakeCache.txt" &&
    ! grep -q '^CMAKE_BUILD_TYPE:STRING=Debug' "$build_dir/CMakeCache.txt"; then
    notes=$(lintian --fail-on none --display-info "${packages[@]}" 2>/dev/null |
      grep -E 'hardening-no-(bindnow|fortify-functions|relro|pie)' || true)
    [[ -z $notes ]] || fail "lintian found the build unhardened: $notes"
  fi
else
  fail "cpack made no .deb"
fi

((failures == 0)) || exit 1
echo "install into a temporary prefix: program, manual, menu entry, icons and metadata are" \
  "valid; the Debian package is lintian-clean"
