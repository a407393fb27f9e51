#!/bin/bash
# Installs on Debian 12 what the build, the tests and the demo need. Quick when all is there.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev libgl1-mesa-dev
    libmariadb3 libmariadb-dev mariadb-server mariadb-client
    libgtest-dev libbenchmark-dev hyperfine
    clang libclang-rt-14-dev clang-format
    xvfb xauth xdotool fonts-dejavu-core fonts-dejavu-extra
    procps libmd-dev
    python3 ansible-core
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 imagemagick
    wixl msitools unzip icoutils
    dpkg-dev patchutils socat iproute2 file help2man lintian man-db
)
# MariaDB Connector/C for the Windows build, from Debian's source package.
connector_c() {
    "$(dirname "$0")/connector-c-source.sh" /var/cache/dbsettings/connector-c
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -eq 0 ]]; then
    connector_c
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
# Installing the server must not start the machine's own MariaDB service. The policy goes
# again however the script ends, also when apt-get fails.
if [[ ! -e /usr/sbin/policy-rc.d ]]; then
    trap '$sudo rm -f /usr/sbin/policy-rc.d' EXIT
    printf '#!/bin/sh\nexit 101\n' | $sudo tee /usr/sbin/policy-rc.d >/dev/null
    $sudo chmod +x /usr/sbin/policy-rc.d
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
connector_c
