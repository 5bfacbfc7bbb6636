#!/usr/bin/env bash
# Installs the missing packages of a section of packages.txt, then builds.
# Usage: Tools/setup.sh SECTION PRESET [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
section=$1 preset=$2
shift 2

wanted_packages() {
    awk -v last="[$section]" '/^\[/ { if (done) exit; done = $0 == last; next } /^[a-z]/' Tools/packages.txt
}

install_missing_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system: install the counterparts of Tools/packages.txt yourself." >&2
        return
    fi
    local package missing=() as_root=()
    for package in $(wanted_packages); do
        [[ $(dpkg-query -W -f '${db:Status-Abbrev}' "$package" 2>/dev/null) == *ii* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "About to install: ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing_packages
[[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
cmake --build --preset "$preset" --target "${@:-all}"
