#!/bin/bash
# A root of Debian's i386 release in which the 32-bit Windows programs run under its own 32-bit
# Wine, and qemu-user's qemu-i386 that runs that root's programs on this 64-bit machine, whose
# kernel runs no 32-bit code. Nothing of another architecture is installed on the machine itself:
# its own 64-bit Wine stays as it is.
#
#   win32-root.sh prepare CACHE    makes what is missing in CACHE (quick when all is there)
#   win32-root.sh register CACHE   the binfmt_misc entry that hands i386 programs to qemu-i386
#   win32-root.sh unregister       removes that entry again
#
# CACHE (a folder outside the clone) keeps qemu/qemu-i386 and root/; each part is made once and
# marked done, so that a run stopped halfway is taken up again from the part it stopped in.
# The packages come from the mirrors of the machine's own apt sources. qemu-i386 is that of the
# release's backports: the release's own qemu spends minutes in every start of a Wine process.
set -euo pipefail

command=${1:?usage: win32-root.sh prepare|register CACHE | unregister}
binfmt=/proc/sys/fs/binfmt_misc
# A name of the project's own: other users of the machine may register i386 entries of theirs.
entry=dbsettings-i386
# qemu's own qemu-binfmt-conf.sh: a 32-bit little-endian ELF program for the 386.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
packages=(wine wine32 fonts-wine libgl1 libxrender1 libxrandr2 libxi6 libxcursor1
    libxinerama1 libxcomposite1 libfreetype6 libfontconfig1)

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
source "$(dirname "$0")/apt-entries.sh"

# release_entries: the machine's deb entries of the release itself, its updates and its
# security archive (a third party's entry serves no i386 root).
release_entries() {
    derive_entries deb "" "" | awk -v codename="$codename" '
        BEGIN { RS = ""; ORS = "\n\n" }
        {
            n = split($0, line, "\n"); ours = 0
            for (k = 1; k <= n; k++) if (line[k] ~ /^Suites:/) {
                m = split(line[k], suite, " "); ours = 1
                for (j = 2; j <= m; j++)
                    if (suite[j] !~ "^" codename "(-updates|-security)?$") ours = 0
            }
            if (ours) print
        }'
}

# fetch_qemu DIR: qemu-i386 of the release's backports in DIR, fetched with an apt state of its
# own, so that the machine's apt learns nothing of the backports and installs nothing.
fetch_qemu() {
    local dir=$1 state
    [[ -x $dir/qemu-i386 ]] && return 0
    state=$(mktemp -d)
    mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/parts"
    : >"$state/status"
    derive_entries deb "$codename-backports" "" >"$state/parts/backports.sources"
    [[ -s $state/parts/backports.sources ]] ||
        { echo "no entry of $codename in the machine's apt sources" >&2; exit 1; }
    local apt=(apt-get -qq -o Dir::State="$state" -o Dir::State::Lists="$state/lists"
        -o Dir::State::status="$state/status" -o Dir::Cache="$state/cache"
        -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/parts"
        -o APT::Architecture=amd64 -o APT::Architectures=amd64)
    # apt's download user writes there.
    chmod -R a+rwX "$state"
    "${apt[@]}" update
    # Its programs are linked statically: they run inside the root, which has no libraries of
    # the host.
    (cd "$state" && "${apt[@]}" download qemu-user)
    mkdir -p "$state/unpacked" "$dir"
    dpkg-deb -x "$state"/qemu-user_*.deb "$state/unpacked"
    local binary=$state/unpacked/usr/bin/qemu-i386
    file "$binary" | grep -Eq 'static(-pie)? linked' ||
        { echo "$binary is not statically linked" >&2; exit 1; }
    cp "$binary" "$dir/qemu-i386.part"
    mv "$dir/qemu-i386.part" "$dir/qemu-i386"
    rm -rf "$state"
}

register() {
    local qemu=$1/qemu/qemu-i386
    [[ -d $binfmt && -e $binfmt/register ]] || mount -t binfmt_misc binfmt_misc "$binfmt"
    [[ ! -e $binfmt/$entry ]] || echo -1 >"$binfmt/$entry"
    # F: the kernel opens qemu-i386 now, so that it also serves programs inside the root.
    echo ":$entry:M::$magic:$mask:$qemu:F" >"$binfmt/register"
}

unregister() {
    [[ ! -e $binfmt/$entry ]] || echo -1 >"$binfmt/$entry"
}

# make_root ROOT: debootstrap's minimal root, then Wine and the X libraries it loads. A part not
# marked done is made again from its start.
make_root() {
    local root=$1 entries mirror keyring
    entries=$(release_entries)
    mirror=$(printf '%s\n' "$entries" | awk -v codename="$codename" \
        '/^URIs:/ { uri = $2 } /^Suites:/ && $0 ~ " " codename "( |$)" { print uri; exit }')
    keyring=$(printf '%s\n' "$entries" | sed -n 's/^Signed-By: //p' | head -1)
    [[ -n $mirror ]] || { echo "no mirror of $codename in the machine's apt sources" >&2; exit 1; }
    if [[ ! -e $root.base-done ]]; then
        rm -rf "$root"
        debootstrap --arch=i386 --variant=minbase ${keyring:+--keyring="$keyring"} \
            "$codename" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
            { tail -20 "$root.debootstrap.log"; exit 1; }
        touch "$root.base-done"
    fi
    if [[ ! -e $root.wine-done ]]; then
        [[ -z $keyring ]] || { mkdir -p "$root$(dirname "$keyring")" && cp "$keyring" "$root$keyring"; }
        rm -f "$root/etc/apt/sources.list"
        printf '%s\n' "$entries" >"$root/etc/apt/sources.list.d/release.sources"
        # No service starts inside the root.
        printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
        chmod +x "$root/usr/sbin/policy-rc.d"
        in_root "$root" apt-get update -qq
        # An install stopped halfway is finished first.
        in_root "$root" dpkg --configure -a >"$root.wine.log" 2>&1
        in_root "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
            --no-install-recommends "${packages[@]}" >>"$root.wine.log" 2>&1 ||
            { tail -20 "$root.wine.log"; exit 1; }
        in_root "$root" apt-get clean
        touch "$root.wine-done"
    fi
}

# in_root ROOT COMMAND...: COMMAND inside the root, with /proc and /dev of its own namespace.
in_root() {
    local root=$1
    shift
    unshare --mount --propagation private -- /bin/bash -c '
        root=$1; shift
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
        exec chroot "$root" "$@"' in-root "$root" "$@"
}

case $command in
prepare)
    cache=${2:?usage: win32-root.sh prepare CACHE}
    mkdir -p "$cache"
    fetch_qemu "$cache/qemu"
    # The root's programs need the entry while the root is made; it goes again at the end.
    trap unregister EXIT
    register "$cache"
    make_root "$cache/root"
    ;;
register) register "${2:?usage: win32-root.sh register CACHE}" ;;
unregister) unregister ;;
*)
    echo "usage: win32-root.sh prepare|register CACHE | unregister" >&2
    exit 2
    ;;
esac
