#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing pta need, and only
# those that are missing; given package names, those instead (scripts/windows.sh names
# what the Windows build needs). Needs root (or sudo) when something is missing.
set -euo pipefail

packages=("$@")
[ $# -gt 0 ] || packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev
  libxcb1-dev
  xvfb xauth xdotool x11-utils xclip imagemagick fonts-dejavu-core openbox wmctrl
  faketime
  clang libclang-rt-14-dev clang-format clang-tidy
  python3
  dpkg-dev lintian desktop-file-utils adduser
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is there already"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
