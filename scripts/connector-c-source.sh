#!/bin/bash
# MariaDB Connector/C from Debian's `mariadb` source package: the client library that the
# Windows build makes into libmySQL.dll.
#
#   connector-c-source.sh DIR
#
# Leaves the folder libmariadb/ of the source package, with the package's own patches to it
# applied, in DIR/libmariadb, and its version in DIR/VERSION. Quick when DIR holds it already.
# The source comes through apt from the mirrors that the machine's own apt sources name: a
# deb-src entry for each of their deb entries goes into /etc/apt/sources.list.d. What needs root
# (that entry, apt's lists, DIR) goes through sudo for another user.
set -euo pipefail

dir=${1:?usage: connector-c-source.sh DIR}
[[ -f $dir/VERSION && -f $dir/libmariadb/CMakeLists.txt ]] && exit 0

src_list=/etc/apt/sources.list.d/dbsettings-src.sources

source "$(dirname "$0")/apt-entries.sh"

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"

has_source() {
    [[ -n $(apt-cache showsrc --only-source mariadb 2>/dev/null) ]]
}
if ! has_source; then
    entries=$(derive_entries deb-src "" "$src_list")
    [[ -n $entries ]] || { echo "no deb entry in the machine's apt sources" >&2; exit 1; }
    printf '%s\n' "$entries" | $sudo tee "$src_list" >/dev/null
    # Only the source lists of that entry are fetched; the other lists stay as they are.
    $sudo apt-get update -qq -o Dir::Etc::SourceList="$src_list" -o Dir::Etc::SourceParts=- \
        -o APT::Get::List-Cleanup=0
    has_source || { echo "apt knows no source package mariadb" >&2; exit 1; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# apt's download user writes there.
chmod 755 "$work"
# The newest version whose files the mirror serves: a mirror may list a source that it does not
# carry (one of the security archive, say).
downloaded=""
for version in $(apt-cache showsrc --only-source mariadb | sed -n 's/^Version: //p' | sort -rV); do
    if (cd "$work" && apt-get source --download-only -qq --only-source "mariadb=$version" \
        >/dev/null 2>"$work/apt.log"); then
        downloaded=$version
        break
    fi
    echo "mariadb $version: not to be had from the mirror, trying an older version"
    rm -f "$work"/mariadb_*
done
[[ -n $downloaded ]] || { cat "$work/apt.log" >&2; exit 1; }
orig=$(echo "$work"/mariadb_*.orig.tar.*[^c])
debian=$(echo "$work"/mariadb_*.debian.tar.*)

mkdir -p "$work/src"
tar -xf "$orig" -C "$work/src" --strip-components=1 --wildcards '*/libmariadb/*'
# The package's patches to the client library apply as they do in Debian's own build; their
# parts for the rest of the server's source are left out.
tar -xf "$debian" -C "$work" debian/patches
if [[ -f $work/debian/patches/series ]]; then
    while read -r patch _; do
        [[ -n $patch && $patch != \#* ]] || continue
        filterdiff -p1 -i 'libmariadb/*' "$work/debian/patches/$patch" >"$work/part.patch"
        if [[ -s $work/part.patch ]]; then
            echo "applying the libmariadb part of $patch"
            patch -d "$work/src" -p1 -s -i "$work/part.patch"
        fi
    done <"$work/debian/patches/series"
fi

echo "$downloaded" >"$work/src/VERSION"
$sudo mkdir -p "$dir"
$sudo rm -rf "$dir/libmariadb" "$dir/VERSION"
$sudo cp -R "$work/src/libmariadb" "$work/src/VERSION" "$dir/"
echo "MariaDB Connector/C of mariadb $downloaded in $dir/libmariadb"
