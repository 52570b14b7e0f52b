# Shared by ./run and ./check, which source it from the project's root.

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

# install_packages GROUP...: installs what is missing of those groups of tools/packages.txt.
install_packages() {
    local group package missing=() as_root=()
    for group in "$@"; do
        for package in $(packages "$group"); do
            [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
        done
    done
    ((${#missing[@]})) || return 0

    say "Installing missing packages: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# packages GROUP: the packages of one group of tools/packages.txt.
packages() {
    awk -v group="[$1]" '/^\[/ { on = ($0 == group); next } on && !/^#/' tools/packages.txt
}

# build PRESET [TARGET...]: configures build/PRESET on first use, then builds. With YAV_UNITY=ON (as CI sets it) or
# OFF, the build is configured again as a unity build or as a plain one where it isn't that already.
build() {
    local preset=$1 unity=()
    shift
    say "Building ($preset)"
    if [[ -n ${YAV_UNITY:-} ]]; then
        unity=(-DYAV_UNITY="$YAV_UNITY")
        grep -qx "YAV_UNITY:BOOL=$YAV_UNITY" "build/$preset/CMakeCache.txt" 2>/dev/null ||
            rm -f "build/$preset/build.ninja"
    fi
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" "${unity[@]}" --log-level=WARNING >/dev/null
    cmake --build "build/$preset" ${1:+--target "$@"}
}

if [[ -e .git ]] && command -v git >/dev/null; then
    git config core.hooksPath >/dev/null || git config core.hooksPath .githooks || true
fi
