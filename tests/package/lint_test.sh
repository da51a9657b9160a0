#!/usr/bin/env bash
# Makes the .deb and has Debian's own checkers look at it: lintian (pedantic, informational
# tags shown) must find no error and no warning, and the AppStream metadata it installs must
# validate. Its manual page must name every option of --help.
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in lintian appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps installs it)"
done

(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/deb" >/dev/null)
deb=$(ls "$scratch"/deb/gillmarsh_*.deb)
lintian -I --pedantic --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root' ||
  [ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian finds errors or warnings in $(basename "$deb")"

dpkg-deb -x "$deb" "$scratch/root"
# The manual page names every option the game takes.
page=$(zcat "$scratch/root/usr/share/man/man6/gillmarsh.6.gz")
for option in $("$scratch/root/usr/games/gillmarsh" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -qF -- "${option//-/\\-}" <<<"$page" || fail "the manual page does not describe $option"
done
appstreamcli validate --pedantic --no-net \
  "$scratch"/root/usr/share/metainfo/*.metainfo.xml || fail "the AppStream metadata is not valid"
echo "lintian and appstreamcli pass: $(basename "$deb")"
