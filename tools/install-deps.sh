#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those that are missing.
# Usage: tools/install-deps.sh   (as root, or with sudo on the PATH)
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  # the linker that lays out the window program's start-up code together (app/CMakeLists.txt)
  lld
  qt6-base-dev qt6-qpa-plugins
  # the command line's option parser (header-only), so bitlens needs no Qt to read it
  libcli11-dev
  # vendors' CMSIS-SVD register files are streamed through expat
  libexpat1-dev
  # tests and benchmarks; nlohmann's JSON reader checks the JSON lines independently; readelf
  # lists the libraries bitlens needs (g++ brings binutils, named here as the tests use it)
  libgtest-dev libbenchmark-dev nlohmann-json3-dev binutils
  # fonts the window uses
  fontconfig fonts-dejavu-core
  # install check and Debian package: entry and metadata validators, dpkg-shlibdeps, the
  # package checker and the manual page reader
  desktop-file-utils appstream dpkg-dev lintian man-db
  # the window pictured at scale 1 and 2 under a private X server
  xvfb xauth x11-utils xdotool imagemagick python3
  # a window manager on the private X server: the window's place is checked once it is framed
  openbox
  # the install check reads the zsh and fish completion scripts with their own shells
  zsh fish
  # the command line filter's benchmark measures peak memory with GNU time
  time
  # fuzz targets (libFuzzer and the sanitizer runtimes) and the tests under a German locale
  clang libclang-rt-14-dev locales
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  if ((EUID != 0)); then sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The locale tests run under de_DE.UTF-8; listing it in locale.gen keeps it through later runs
# of locale-gen.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the de_DE.UTF-8 locale"
  sudo=()
  if ((EUID != 0)); then sudo=(sudo); fi
  if grep -q '^# *de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
    "${sudo[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  else
    echo 'de_DE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo[@]}" locale-gen
fi
