#!/usr/bin/env bash
# sysroot.sh DIR PACKAGE...: Debian's armhf packages and everything they need, unpacked into DIR/root, for building
# and running the game for 32-bit ARM on another machine. The packages are fetched with a state of their own, so the
# machine's own package state is left as it is. Nothing is done when DIR/root already holds the same list.
set -euo pipefail
dir=$(realpath -m "$1")
shift
wanted="$*"
[[ -f $dir/root/.packages && $(<"$dir/root/.packages") == "$wanted" ]] && exit 0

state=$dir/apt
rm -rf "$dir/root"
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$dir/root"
: >"$state/status"
options=(-o APT::Architecture=armhf -o APT::Architectures=armhf -o APT::Install-Recommends=0
    -o Dir::State::Lists="$state/lists" -o Dir::State::Status="$state/status" -o Dir::Cache="$state/cache"
    -o Debug::NoLocking=1)
apt-get "${options[@]}" update -qq
apt-get "${options[@]}" install -y -qq --download-only "$@" >/dev/null
for package in "$state"/cache/archives/*.deb; do dpkg -x "$package" "$dir/root"; done
# Links to absolute paths would point out of the sysroot: make each relative to where it stands.
find "$dir/root" -type l -lname '/*' | while read -r link; do
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$dir/root$(readlink "$link")")" "$link"
done
echo "$wanted" >"$dir/root/.packages"
