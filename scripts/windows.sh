#!/usr/bin/env bash
# Builds pta and the training terminal for 64-bit Windows on this Debian machine.
#
#   scripts/windows.sh qt        the toolchain and Qt for Windows only
#   scripts/windows.sh [build]   both programs and their tests in build-windows/
#
# Missing Debian packages are installed first (the MinGW-w64 compilers, wine, NSIS).
# Debian ships no Qt for Windows, so qtbase is built once from Debian's own source
# package of the qt6-base the Linux build uses, into the user's cache folder
# (${XDG_CACHE_HOME:-~/.cache}/pta/qt-windows/), under a name made of that version and
# the configure flags below: a fresh clone on the same machine finds it, and a changed
# flag or a new qt6-base builds a new one. docs/windows.md tells the whole story.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# Qt's build alone is allowed a few more, as it runs once per machine.
qt_jobs=${PTA_QT_JOBS:-$jobs}

say() { echo "windows: $*"; }

# The compilers (posix threads, see cmake/mingw-w64-x86_64.cmake), wine to run and test
# the programs with the fonts of fonts-liberation (cmake/wine-run.sh.in), NSIS for the
# installer, and dpkg-dev for apt-get source. The Linux Qt (install-deps.sh) gives the
# host tools (moc, rcc, uic) for both builds.
scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64 fonts-liberation nsis dpkg-dev qt6-base-dev qt6-base-dev-tools \
  cmake ninja-build

toolchain=$root/cmake/mingw-w64-x86_64.cmake
qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)

# qtbase's configure flags for Windows: the one place they are written.
qt_flags=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  # Modules neither program uses.
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_vulkan=OFF
  # The link is a local named pipe: no TLS, and no compressed resources to unpack.
  -DFEATURE_openssl=OFF
  -DFEATURE_zstd=OFF
  # No OpenGL at all: FEATURE_opengl=OFF alone still builds the dynamic GL loader.
  -DINPUT_opengl=no
  # direct2d off with directwrite3 on fails to link qwindows.dll in 6.4.2; GDI and the
  # first DirectWrite are what the windows platform plugin draws text with then.
  -DFEATURE_direct2d=OFF
  -DFEATURE_directwrite3=OFF
  # Debian's dfsg tarball leaves out the wintab headers tablet events are built on.
  -DFEATURE_tabletevent=OFF
  # Qt's own copies of the libraries below: MinGW-w64 on Debian has none of them.
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_libb2=OFF
)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/pta/qt-windows
qt_key="qtbase-${qt_version//[:+~]/_}-$(printf '%s\n' "${qt_flags[@]}" "$(sha256sum <"$toolchain")" | sha256sum | cut -c1-12)"
qt_prefix=$cache/$qt_key

# apt-get source from the mirror this machine installs its packages from, with a deb-src
# list and state of its own, so the machine's apt configuration stays as it is.
fetch_qt_source() {
  local into=$1 apt=$1/apt
  mkdir -p "$apt/lists/partial" "$apt/sources.list.d"
  python3 - "$apt/sources.list" <<'PY'
import glob, re, sys
lines = []
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            if line.strip().startswith("#") or ":" not in line:
                continue
            key, value = line.split(":", 1)
            fields[key.strip()] = value.strip()
        if "deb" not in fields.get("Types", "").split() or fields.get("Enabled", "yes") == "no":
            continue
        signed = fields.get("Signed-By", "")
        option = f" [signed-by={signed}]" if signed.startswith("/") else ""
        for uri in fields.get("URIs", "").split():
            for suite in fields.get("Suites", "").split():
                lines.append(f"deb-src{option} {uri} {suite} {fields.get('Components', 'main')}")
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        text = open(path).read()
    except OSError:
        continue
    for line in text.splitlines():
        if line.startswith("deb "):
            lines.append("deb-src " + line[4:])
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Get::List-Cleanup=0)
  mkdir -p "$apt/cache/archives/partial"
  # As root, apt would hand the downloads to its own user, who cannot write here.
  if [ "$(id -u)" -eq 0 ]; then
    options+=(-o APT::Sandbox::User=root)
  fi
  apt-get "${options[@]}" update -qq
  (cd "$into" && apt-get "${options[@]}" source -qq "qt6-base=$qt_version")
}

# The licences of what the installer ships of Qt, and where its source comes from: the
# top-level licences, those of the third-party code built into the DLLs, and Debian's
# copyright file, which lists every part.
keep_qt_licences() {
  local source=$1 into=$qt_prefix/licenses
  rm -rf "$into"
  mkdir -p "$into/3rdparty"
  cp "$source"/LICENSES/* "$into/" 2>/dev/null || cp "$source"/LICENSE.* "$into/"
  cp "$source/debian/copyright" "$into/debian-copyright"
  local part
  for part in "$source"/src/3rdparty/*/; do
    local name
    name=$(basename "$part")
    find "$part" -maxdepth 1 -type f \( -iname 'LICENSE*' -o -iname 'COPYING*' -o -iname 'qt_attribution.json' \) \
      -exec install -D -m 0644 -t "$into/3rdparty/$name" {} +
  done
  {
    echo "These DLLs are Qt $qt_version's qtbase (LGPL-3.0, see LGPL-3.0-only.txt), built unchanged"
    echo "for x86_64-w64-mingw32 from Debian's source package qt6-base $qt_version:"
    echo
    echo "    apt-get source qt6-base=$qt_version"
    echo
    echo "(any Debian mirror, or the Debian archive's snapshot service for that version),"
    echo "with CMake and these flags (scripts/windows.sh of pta):"
    echo
    printf '    %s\n' "${qt_flags[@]}"
    echo
    echo "The third-party code built into them is listed with its licence in 3rdparty/ and in"
    echo "debian-copyright. Replacing the DLLs with another build of the same Qt version is"
    echo "allowed and works."
  } >"$into/SOURCE.txt"
  touch "$into/.complete"
}

with_qt_source() {
  local work=$cache/source-$qt_key
  rm -rf "$work"
  mkdir -p "$work"
  fetch_qt_source "$work"
  local source
  source=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
  "$@" "$source"
  rm -rf "$work"
}

configure_build_install_qt() {
  local source=$1 build=$cache/build-$qt_key
  rm -rf "$build" "$qt_prefix"
  # The Linux Qt's host tools; Debian keeps its CMake files under the multiarch folder.
  cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    "${qt_flags[@]}" >"$cache/$qt_key-configure.log"
  cmake --build "$build" --parallel "$qt_jobs" >"$cache/$qt_key-build.log"
  cmake --install "$build" >"$cache/$qt_key-install.log"
  keep_qt_licences "$source"
  rm -rf "$build"
  touch "$qt_prefix/.complete"
}

build_qt() {
  if [ -f "$qt_prefix/.complete" ]; then
    say "Qt for Windows from the cache: $qt_prefix"
    if [ ! -f "$qt_prefix/licenses/.complete" ]; then
      say "fetching the source of qt6-base $qt_version for its licences"
      with_qt_source keep_qt_licences
    fi
    return
  fi
  say "building qtbase $qt_version for Windows into $qt_prefix ($qt_jobs jobs; once per machine)"
  with_qt_source configure_build_install_qt
  say "Qt for Windows is in $qt_prefix"
}

build_qt
if [ "${1:-build}" = qt ]; then
  exit 0
fi

# Both programs and their tests, by the windows preset (CMakePresets.json), against
# that Qt.
export PTA_QT_WINDOWS=$qt_prefix
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$jobs"
if [ "${1:-build}" = build ]; then
  exit 0
fi

# scripts/windows.sh test: the unit, widget and flow tests under wine, offscreen, on a
# virtual X display of their own (wine's window manager wants one even then), the
# replays of the recorded roads, and the installer installed, run and removed.
if [ "$1" != test ]; then
  echo "usage: scripts/windows.sh [qt|build|test]" >&2
  exit 2
fi
scripts/install-deps.sh xvfb xauth xdotool faketime
if [ -z "${PTA_WINDOWS_DISPLAY:-}" ]; then
  PTA_WINDOWS_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" test
fi
wine_run=$root/build-windows/wine-run.sh
# Wine's server and its desktop started before the first tests start at once: started
# by several wine processes together, it left some of them hanging until their timeout.
"$wine_run" cmd /c exit

# What differs under Windows or wine and is no fault of ours, one line each with its
# reason. Each stays in the Linux suite.
known_differences=(
  # Unix mode bits: Windows keeps a file to its user through its folder's ACL instead.
  'IniFile\.AnEightBitFileKeepsItsBytesAndAWriteKeepsThePermissions'
  'RunLog\.KeepsTheLastFiftyRuns' 'TerminalProcessTest\.KeepsTheTranscriptAndTheBookingToTheUser'
  # A symbolic link for the INI file: wine makes none (its CreateSymbolicLinkW makes
  # nothing, and a Unix link looks like the file it leads to).
  'IniFile\.AWriteThroughALinkLocksAndReplacesTheFileItself'
  'SettingsFile\.AnOfficeFileThatIsALinkIsRefusedWithTheSettingsMessages'
  # A folder under the run lock's name: QLockFile on Windows judges it another way.
  'StartUpCheck\.RunsPastALockThatNamesNoLiveRun'
  # The zone is set through TZ, which the C library reads and Qt on Windows does not.
  'RunLog\.EachLineBeginsWithTheLocalTimeAndItsOffset'
  # Without DISPLAY: Windows always has its desktop.
  'CommandLine\.IsAnsweredWithoutADisplay' 'TerminalProcessTest\.AnswersHelpAndAWrongCommandLineWithoutADisplay'
  # The system's own words for a missing folder differ.
  'TerminalProcessTest\.RefusesToStartWithAClearMessage'
)
status=0
failed() {
  echo "windows: $*" >&2
  status=1
}
# One wine process for each test program (scripts/wine-tests.py), two at a time: wine's
# server serialises much of what the tests do, and more at once on two cores only made
# the flow tests wait on each other until their watchdogs fired. The known differences
# are left out; each must name a test of the build.
known_options=()
for known in "${known_differences[@]}"; do
  known_options+=(--known "$known")
done
scripts/wine-tests.py --jobs "${PTA_WINE_JOBS:-2}" --timeout "${PTA_WINE_TIMEOUT:-600}" "${known_options[@]}" ||
  failed "the tests under wine failed"

# The same roads as on Linux. The replays and the road below share a wine prefix of
# their own, as each replay sets the per-user store in its registry. One wine server
# serves them all: left to itself it ends after each wine program, and a replay runs
# several, each of which then waited for a new one (the replays took a third longer).
export PTA_WINEPREFIX=$root/build-windows/wine-replay
replay_server() { WINEPREFIX=$PTA_WINEPREFIX /usr/lib/wine/wineserver "$@"; }
# The prefix made, and the server that made it gone: none starts while one runs.
"$wine_run" cmd /c exit
replay_server -w
replay_server -p
trap 'replay_server -k' EXIT
# Wine's own programs (its services, its desktop) started now, holding none of our
# output: they live as long as the server, and the replays' caller reads each replay's
# output until every holder of it is gone.
"$wine_run" cmd /c exit </dev/null >/dev/null 2>&1
echo "windows: every recorded road replayed by the Windows programs"
PTA_BIN=$root/build-windows/bin PYTHONPATH=$root/scripts python3 tests/replay/test_recorded_roads.py \
  RecordedRoads.test_each_recorded_run_replays_without_divergence || failed "a recorded road diverged under wine"

# The demo road driven as the agent would (OK in every box and in the PTA dialog), by
# the Windows programs and by the Linux ones: the PTA is issued, and the run log and the
# terminal's transcript are the same but for the times, the session's and the program's
# numbers, and the locale's name, which wine gives the C locale as en_US.
echo "windows: the demo road on Windows and on Linux"
if [ ! -x build/bin/pta ]; then
  cmake --preset normal >/dev/null && cmake --build --preset normal --parallel "$jobs" --target pta training-terminal
fi
road=$(mktemp -d)
PTA_BIN=$root/build-windows/bin scripts/replay.sh --record scenarios/demo.scn "$road/windows.log" "$road/windows.txt"
scripts/replay.sh --record scenarios/demo.scn "$road/linux.log" "$road/linux.txt"
masked_log() { sed -E 's/^[^ ]+T[^ ]+ //; s/ after [0-9]+ ms/ after ms/; /^start: /d; s/^(run clock: .*), locale [A-Za-z_]+,/\1,/' "$1"; }
masked_transcript() { sed -E 's/^[0-9:.]+ //; s/replay-[0-9]+/replay-N/; s/, pid [0-9]+/, pid N/' "$1"; }
if ! grep -q "end: in order, the PTA was issued" "$road/windows.log"; then
  failed "the demo road did not issue the PTA on Windows: $(tail -n 1 "$road/windows.log")"
elif ! diff <(masked_log "$road/linux.log") <(masked_log "$road/windows.log"); then
  failed "the demo road's run log differs between Linux and Windows"
elif ! diff <(masked_transcript "$road/linux.txt") <(masked_transcript "$road/windows.txt"); then
  failed "the demo road's transcript differs between Linux and Windows"
else
  echo "windows: the demo road issued the PTA with the same log and transcript as on Linux"
fi
rm -rf "$road"
replay_server -k
trap - EXIT
unset PTA_WINEPREFIX

# The installer: installed, run, upgraded and removed under wine.
cmake --build --preset windows --target installer >/dev/null
packaging/windows/check-installer.sh build-windows || failed "the installer check failed"
exit "$status"
