#!/usr/bin/env bash
# Builds the packages from build/ (scripts/build.sh first) into build/packages/: the .deb,
# its debug symbols (pta-dbgsym, a .ddeb) and the .tar.gz; then checks the .deb and the
# .ddeb with lintian, which must report no error, and the desktop entries with
# desktop-file-validate. docs/packaging.md lists the warnings that remain.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=build/packages

rm -rf "$packages"
cpack --config build/CPackConfig.cmake -B "$packages" >/dev/null
rm -rf "$packages/_CPack_Packages"

# CPack 3.25 writes the .ddeb's md5sums with the staging directory's absolute paths and
# leaves it without a documentation folder; Debian's own debug packages list relative
# paths and link their folder to the main package's.
for ddeb in "$packages"/*.ddeb; do
  tree=$(mktemp -d)
  dpkg-deb --raw-extract "$ddeb" "$tree"
  find "$tree/usr/lib/debug" -type f -name '*.debug' -exec chmod 0644 {} +
  mkdir -p "$tree/usr/share/doc"
  ln -s pta "$tree/usr/share/doc/pta-dbgsym"
  (cd "$tree" && find usr -type f | sort | xargs md5sum) >"$tree/DEBIAN/md5sums"
  dpkg-deb --root-owner-group -Zxz --build "$tree" "$ddeb" >/dev/null
  rm -rf "$tree"
done

lintian --fail-on error "$packages"/*.deb "$packages"/*.ddeb
entries=$(mktemp -d)
dpkg-deb --extract "$packages"/pta_*.deb "$entries"
desktop-file-validate "$entries"/usr/share/applications/*.desktop
rm -rf "$entries"
ls -1 "$packages"
