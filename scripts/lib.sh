# Shared by scripts/run and scripts/test: install what is missing, then build.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/.." && pwd)

# install_missing_packages [PACKAGE...]: those named, or scripts/packages.txt.
install_missing_packages() {
    local wanted missing=()
    if [ $# -gt 0 ]; then
        wanted="$*"
    else
        wanted=$(grep -v '^#' "$here/packages.txt" | grep -v '^$')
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

# build DIR [cmake options...]
build() {
    local dir=$1; shift
    cmake -S "$top" -B "$top/$dir" -G Ninja "$@" >/dev/null
    cmake --build "$top/$dir" --parallel "${TERBA_JOBS:-$(nproc)}"
}

# package DIR: the Debian package of the build in DIR, written there as
# terba_VERSION-RELEASE_ARCH.deb and checked by lintian, which must find no
# error. Prints the package's path.
package() {
    local dir=$top/$1 deb
    rm -f "$dir"/terba_*.deb
    (cd "$dir" && cpack -G DEB >/dev/null)
    deb=$(ls "$dir"/terba_*.deb)
    # Run as root, lintian would refuse to unpack the package without this.
    lintian --fail-on error --allow-root "$deb" >&2
    echo "$deb"
}
