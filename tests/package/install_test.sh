#!/usr/bin/env bash
# Installs the build into a scratch root, and the .deb into another, and runs each installed
# binary headless: it must find its data, keep its save in the user's data folder and exit 0.
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

run_installed() {  # root
  local root=$1 home=$1/home
  mkdir -p "$home"
  # No --data and no --save-dir: the installed layout and the user's folders must serve.
  local status=0
  (cd / && env -u XDG_DATA_HOME HOME="$home" "$root/usr/games/gillmarsh" --headless \
      --quit-after 0.5) >"$root/out.txt" 2>&1 || status=$?
  [ "$status" -eq 0 ] || { cat "$root/out.txt"; fail "$root: the installed binary exited $status"; }
  [ -f "$home/.local/share/Gillmarsh/Gillmarsh/save.db" ] ||
    fail "$root: no save in the user's data folder"
}

check_layout() {  # root
  local root=$1
  for f in usr/games/gillmarsh usr/share/gillmarsh/data/game.json \
      usr/share/applications/gillmarsh.desktop \
      usr/share/icons/hicolor/scalable/apps/gillmarsh.svg \
      usr/share/metainfo/com.gillmarsh.fishing.metainfo.xml usr/share/man/man6/gillmarsh.6.gz \
      usr/share/doc/gillmarsh/copyright usr/share/doc/gillmarsh/changelog.gz; do
    [ -e "$root/$f" ] || fail "$root: $f is missing"
  done
  grep -q '^Exec=gillmarsh$' "$root/usr/share/applications/gillmarsh.desktop" ||
    fail "the menu entry does not start the binary"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/gillmarsh.desktop"
  fi
}

# cmake --install into a scratch root.
DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
check_layout "$scratch/root"
run_installed "$scratch/root"

# The .deb: its dependencies are declared and its contents run the same way.
(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/deb" >/dev/null)
deb=$(ls "$scratch"/deb/gillmarsh_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libsdl2-image libsdl2-ttf libbox2d libsqlite3 libcurl4 fonts-noto-core; do
  [[ $depends == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
dpkg-deb -x "$deb" "$scratch/debroot"
check_layout "$scratch/debroot"
run_installed "$scratch/debroot"
echo "installed and ran: $(basename "$deb")"
