# shellcheck shell=bash
# What ./run and ./test share: installing packages and building.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(getconf _NPROCESSORS_ONLN)}

say() { printf '%s\n' "$*" >&2; }

die() {
    say "$@"
    exit 1
}

have() { command -v "$1" >/dev/null; }

# listed_packages LIST...: the entries of scripts/packages/LIST.txt, one a line. An entry "a | b"
# comes out as "a b": either package will do, and the first is preferred.
listed_packages() {
    local list
    for list in "$@"; do
        sed -e '/^#/d' -e '/^$/d' -e 's/ *| */ /g' "$root/scripts/packages/$list.txt"
    done
}

any_installed() {
    [[ $(dpkg-query -W -f ' ${db:Status-Status}' "$@" 2>/dev/null) == *' installed'* ]]
}

# The first of the given packages that apt can install; with none, the last, for apt to report.
first_available() {
    while (($# > 1)) && [[ -z $(apt-cache madison "$1") ]]; do shift; done
    echo "$1"
}

# install_packages LIST...: installs what is missing from those lists, and touches nothing else.
install_packages() {
    if ! have apt-get; then
        say "There is no apt here. Should the build fail, install the equivalents of:"
        listed_packages "$@" | cut -d ' ' -f 1 | paste -s -d ' ' - | fold -s >&2
        return
    fi

    local entry choices missing=() chosen=() as_root=()
    while read -ra choices; do
        any_installed "${choices[@]}" || missing+=("${choices[*]}")
    done < <(listed_packages "$@")
    ((${#missing[@]} > 0)) || return 0

    if ((EUID != 0)); then
        have sudo || die "There is no sudo here. As root, install: ${missing[*]%% *}"
        as_root=(sudo)
    fi
    say "Installing: ${missing[*]%% *}"
    # One dead third-party source fails the update, though the lists that matter did arrive.
    "${as_root[@]}" apt-get -q update >&2 || say "The package lists are not all up to date."
    for entry in "${missing[@]}"; do
        read -ra choices <<<"$entry"
        chosen+=("$(first_available "${choices[@]}")")
    done
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y --no-install-recommends \
        -o DPkg::Lock::Timeout=300 install "${chosen[@]}" >&2
}

# configure FOLDER [CMAKE_OPTION...]
configure() {
    local folder=$root/$1 cache=()
    shift
    if have ccache; then cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    cmake -S "$root" -B "$folder" -G Ninja --log-level=WARNING "${cache[@]}" "$@" >/dev/null
}

# build FOLDER [CMAKE_OPTION...]
build() {
    configure "$@"
    cmake --build "$root/$1" --parallel "$jobs" >&2
}

build_release() { build build -DCMAKE_BUILD_TYPE=Release; }

# The page ends up in build/web; build/wasm holds what it is compiled from.
build_web() {
    local toolchain
    toolchain=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake
    build build/wasm -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DBRIVOMAR_SITE="$root/build/web"
}
