#!/bin/sh
# Runs one Windows program under Wine the way it would run on a bare Windows:
#
#   wine-run.sh PREFIX-TEMPLATE PROGRAM [ARGUMENT...]
#
# - Every run gets a fresh Wine prefix of its own, a copy of PREFIX-TEMPLATE: programs running at the
#   same time share no wineserver, desktop, registry or files. The template is made on first use
#   (wineboot, once, under a lock): Windows 10, as the host runs on, and AeDebug Auto=1 with no
#   debugger, so that an unhandled exception ends the program with its exception code instead of
#   starting winedbg. A template of another Wine version is made again.
# - Every run gets a virtual X display of its own (xvfb-run -a). The display must answer (xdpyinfo)
#   before the program starts: one that does not, seen rarely when many runs start at once, is given
#   up and another started, up to three times.
# - WINEDEBUG=-all, so that what the program writes is all that is written.
# - The run is killed after VLXR_WINE_TIMEOUT seconds (120 unless set), with everything it started.
#
# The working folder is kept, and PROGRAM may be a Unix path; Wine sees it on drive Z:. The exit status
# is the program's (its low 8 bits: an access violation, 0xC0000005, gives 5), 124 after a time-out.
# CMake uses this script as the cross-compiling emulator of the Windows build (cmake/Wine.cmake), so
# that CTest runs every Windows program through it.
set -eu

if [ $# -lt 2 ]; then
  echo "usage: $0 PREFIX-TEMPLATE PROGRAM [ARGUMENT...]" >&2
  exit 2
fi
template=$1
shift

find_wine_tool() {
  command -v "$1" 2>/dev/null || { [ -x "/usr/lib/wine/$1" ] && echo "/usr/lib/wine/$1"; } || {
    echo "$0: $1 not found (Debian package wine64)" >&2
    exit 2
  }
}
wine=${WINE:-$(find_wine_tool wine64)}
wineserver=${WINESERVER:-$(find_wine_tool wineserver)}
command -v xvfb-run >/dev/null || { echo "$0: xvfb-run not found (Debian package xvfb)" >&2; exit 2; }
command -v xdpyinfo >/dev/null || { echo "$0: xdpyinfo not found (Debian package x11-utils)" >&2; exit 2; }

export WINEDEBUG=-all
# No Mono or Gecko installer: they are not needed, and would ask for a download.
export WINEDLLOVERRIDES="mscoree,mshtml="

# A failure before the program starts says so; the prefix goes with the run.
prefix=
started=
cleanup() {
  status=$?
  [ $status -eq 0 ] || [ -n "$started" ] || echo "$0: the run failed before the program started (status $status)" >&2
  [ -z "$prefix" ] || {
    WINEPREFIX="$prefix" "$wineserver" --kill >/dev/null 2>&1 || true
    rm -rf "$prefix"
  }
}
trap cleanup EXIT
trap 'exit 130' INT TERM

make_template() {
  rm -rf "$template" "$template.new"
  WINEPREFIX="$template.new" "$wine" wineboot --init >/dev/null 2>&1
  WINEPREFIX="$template.new" "$wine" winecfg -v win10 >/dev/null 2>&1
  WINEPREFIX="$template.new" "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Auto /t REG_SZ /d 1 /f >/dev/null 2>&1
  WINEPREFIX="$template.new" "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /t REG_SZ /d '' /f >/dev/null 2>&1
  WINEPREFIX="$template.new" "$wineserver" --wait
  echo "$version" >"$template.new/.wine-run-version"
  mv "$template.new" "$template"
}

version=$("$wine" --version)
current_template() {
  [ "$(cat "$template/.wine-run-version" 2>/dev/null)" = "$version" ]
}
mkdir -p "$(dirname "$template")"
if ! current_template; then
  exec 9>"$template.lock"
  flock 9
  current_template || make_template
  exec 9>&-
fi

# The copy: the system's DLLs and programs (system32, winsxs: the bulk of a prefix, and never written
# by a program) are hard links into the template, everything else is copied.
prefix=$(mktemp -d "$template.run.XXXXXX")
(
  cd "$template"
  find . -mindepth 1 -maxdepth 1 ! -name drive_c -exec cp -a {} "$prefix/" \;
  mkdir -p "$prefix/drive_c"
  find drive_c -mindepth 1 -maxdepth 1 ! -name windows -exec cp -a {} "$prefix/drive_c/" \;
  mkdir -p "$prefix/drive_c/windows"
  cd drive_c/windows
  for entry in * .[!.]*; do
    [ -e "$entry" ] || continue
    case $entry in
      system32 | winsxs) cp -al "$entry" "$prefix/drive_c/windows/" ;;
      *) cp -a "$entry" "$prefix/drive_c/windows/" ;;
    esac
  done
)

# The program's processes end before their display does: the wineserver is stopped inside xvfb-run.
# A display that does not answer leaves a mark in the prefix, and the program has not started.
silent_mark="$prefix/.display-did-not-answer"
started=yes
for attempt in 1 2 3; do
  status=0
  WINEPREFIX="$prefix" xvfb-run -a sh -c '
    seconds=$1 wine=$2 wineserver=$3 silent_mark=$4
    shift 4
    if ! xdpyinfo >/dev/null 2>&1; then
      : >"$silent_mark"
      exit 1
    fi
    status=0
    timeout --kill-after=5 "$seconds" "$wine" "$@" || status=$?
    "$wineserver" --kill >/dev/null 2>&1 || true
    exit $status' wine-run "${VLXR_WINE_TIMEOUT:-120}" "$wine" "$wineserver" "$silent_mark" "$@" || status=$?
  [ -e "$silent_mark" ] || exit $status
  rm -f "$silent_mark"
  echo "$0: the virtual display did not answer (attempt $attempt of 3)" >&2
done
exit $status
