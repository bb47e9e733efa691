#!/usr/bin/env bash
# Installs the Debian packages the project needs, and only those that are missing.
# Usage: tools/install-deps.sh   (as root, or with sudo on the PATH)
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins
  # tests and benchmarks
  libgtest-dev libbenchmark-dev
  # fonts the window uses
  fontconfig fonts-dejavu-core
  # install check and Debian package: entry and metadata validators, dpkg-shlibdeps
  desktop-file-utils appstream dpkg-dev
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
