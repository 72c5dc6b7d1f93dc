# Shared by scripts/run and scripts/test: install what is missing, then build.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/.." && pwd)

# install_missing_packages [PACKAGE...]: those named, or every list of
# scripts/packages-*.txt (build, run, package, test).
install_missing_packages() {
    local wanted missing=()
    if [ $# -gt 0 ]; then
        wanted="$*"
    else
        wanted=$(package_lists build run package test)
    fi
    for pkg in $wanted; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# package_lists NAME...: the packages of scripts/packages-NAME.txt, one a line.
package_lists() {
    local name
    for name in "$@"; do
        grep -v '^#' "$here/packages-$name.txt" | grep -v '^$'
    done | sort -u
}

# build PRESET [cmake options...]: configures the build tree of that preset
# of CMakePresets.json (build, build-asan, build-fuzz, build-core: each the
# folder of its name), with the tests and benchmarks unless the options say
# otherwise (scripts/run builds without them), whatever an earlier
# configuration of the tree chose, and builds it.
build() {
    local preset=$1; shift
    (cd "$top" && cmake --preset "$preset" "$@" >/dev/null)
    cmake --build "$top/$preset" --parallel "${TERBA_JOBS:-$(nproc)}"
}

# package DIR: the Debian package of debian/, built by dpkg-buildpackage
# from a copy of the tree in DIR/debian-build (so that nothing lands beside
# the tree) with the package's own build of only what it installs. The
# packages are copied into DIR (terba_VERSION-RELEASE_ARCH.deb and its
# -dbgsym) and checked by lintian, which must find no error, no warning and
# no info tag but those overridden with a reason. Prints the package's path.
package() {
    local dir=$top/$1 work deb
    work=$dir/debian-build
    rm -rf "$work" "$dir"/terba_*.deb "$dir"/terba-dbgsym_*.deb
    mkdir -p "$work/terba"
    (cd "$top" && git ls-files -z --cached --others --exclude-standard | \
        grep -zv '^web/page/node_modules/' | xargs -0 cp --parents -t "$work/terba")
    (cd "$work/terba" && DEB_BUILD_OPTIONS="parallel=${TERBA_JOBS:-$(nproc)} ${DEB_BUILD_OPTIONS:-}" \
        dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) || {
        tail -40 "$work/build.log" >&2
        return 1
    }
    cp "$work"/terba_*.deb "$work"/terba-dbgsym_*.deb "$dir"/
    deb=$(ls "$dir"/terba_*.deb)
    # Run as root, lintian would refuse to unpack the package without this.
    lintian --pedantic --info --fail-on error,warning,info,pedantic --allow-root "$work"/terba_*.changes >&2
    echo "$deb"
}
