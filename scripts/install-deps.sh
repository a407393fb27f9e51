#!/bin/bash
# Installs on Debian 12 what the build, the tests and the demo need. Quick when all is there.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev libgl1-mesa-dev
    libmariadb3 libmariadb-dev mariadb-server mariadb-client
    libgtest-dev libbenchmark-dev hyperfine
    clang libclang-rt-14-dev clang-format
    xvfb xauth xdotool fonts-dejavu-core fonts-dejavu-extra fonts-wine
    at-spi2-core dbus-daemon python3-pyatspi
    procps libmd-dev strace
    python3 ansible-core
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 imagemagick
    wixl msitools unzip icoutils openssl
    dpkg-dev patchutils socat iproute2 file help2man lintian man-db pandoc debootstrap
)
# MariaDB Connector/C for the Windows build, from Debian's source package.
connector_c() {
    "$(dirname "$0")/connector-c-source.sh" /var/cache/dbsettings/connector-c
}

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
# osslsigncode 2.9, whose verify the signing test reads, is in the release's backports only: an
# entry for them, derived from the machine's own apt sources, serves that one package.
osslsigncode_from_backports() {
    local installed codename entries list=/etc/apt/sources.list.d/dbsettings-backports.sources
    installed=$(dpkg-query -W -f='${Version}' osslsigncode 2>/dev/null || true)
    [[ -n $installed ]] && dpkg --compare-versions "$installed" ge 2.9 && return 0
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    source "$(dirname "$0")/apt-entries.sh"
    entries=$(derive_entries deb "$codename-backports" "$list")
    [[ -n $entries ]] || { echo "no entry of $codename in the machine's apt sources" >&2; exit 1; }
    printf '%s\n' "$entries" | $sudo tee "$list" >/dev/null
    # Only the lists of that entry are fetched; the other lists stay as they are.
    $sudo apt-get update -qq -o Dir::Etc::SourceList="$list" -o Dir::Etc::SourceParts=- \
        -o APT::Get::List-Cleanup=0
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -t "$codename-backports" \
        osslsigncode
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then
    osslsigncode_from_backports
    connector_c
    exit 0
fi

echo "Installing: ${missing[*]}"
# Installing the server must not start the machine's own MariaDB service. The policy goes
# again however the script ends, also when apt-get fails.
if [[ ! -e /usr/sbin/policy-rc.d ]]; then
    trap '$sudo rm -f /usr/sbin/policy-rc.d' EXIT
    printf '#!/bin/sh\nexit 101\n' | $sudo tee /usr/sbin/policy-rc.d >/dev/null
    $sudo chmod +x /usr/sbin/policy-rc.d
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
osslsigncode_from_backports
connector_c
