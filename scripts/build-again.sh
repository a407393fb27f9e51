#!/bin/bash
# Builds a tree's packages a second time, from a copy of the same sources in another folder, and
# compares byte for byte what the two builds ship: the archives (.tar.gz, ZIP), the .deb, and
# the unsigned programs. A difference is a time, a path of the build machine or an order that
# leaked into a file. Only the targets that the packages need are built, with the tree's own
# configure options.
#   scripts/build-again.sh TREE [CMAKE OPTION]...
# TREE: a built tree (build, build-windows); the options: those it was configured with.
# SOURCE_DATE_EPOCH dates both builds' packages (default: the time of the last commit); the tree
# is configured again with it, so that what it dates at configure time matches.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$(realpath "$1")
shift
options=("$@")
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
# -j2: the machine's two cores are shared.
jobs=(-j2)

# Another folder, and a path of another length, so that a build path that leaks shows.
again=$(mktemp -d /tmp/dbsettings-again-XXXXXX)
failed=0
trap '((failed)) && echo "kept for a look: $again" || rm -rf "$again"' EXIT

start=$SECONDS
# The same sources: what git tracks, with their changes, and new files it does not ignore.
mkdir "$again/source"
git ls-files -z --cached --others --exclude-standard |
    tar --null -T - -c | tar -x -C "$again/source"
# The install needs nothing but the programs built here, not the tests.
cmake -S "$again/source" -B "$again/build" -G Ninja "${options[@]}" \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake -S . -B "$tree" >/dev/null
# The packages' targets: the programs, the Debian package's files and the guide, where the
# tree has them.
targets=()
for target in dbsettings dbsettings-cli deb_files guide; do
    if ninja -C "$tree" -t query "$target" >/dev/null 2>&1; then
        targets+=("$target")
    fi
done
cmake --build "$tree" "${jobs[@]}" --target "${targets[@]}" >/dev/null
cmake --build "$again/build" "${jobs[@]}" --target "${targets[@]}" >/dev/null
echo "built ${targets[*]} again in $((SECONDS - start)) s"

pack() { # TREE OUT
    cpack --config "$1/CPackConfig.cmake" -B "$2" >/dev/null
    rm -rf "$2/_CPack_Packages"
}
pack "$tree" "$again/first"
pack "$again/build" "$again/second"

# different FIRST SECOND: says how the two differ.
different() {
    failed=1
    echo "DIFFERENT: $1 and $2"
    {
        case $1 in
        *.tar.gz) diff <(tar -tvzf "$1") <(tar -tvzf "$2") ;;
        *.zip) diff <(zipinfo -l "$1" | tail -n +3) <(zipinfo -l "$2" | tail -n +3) ;;
        *.deb) diff <(dpkg-deb -c "$1") <(dpkg-deb -c "$2") ;;
        esac
        echo "$(cmp -l "$1" "$2" | wc -l) bytes differ; their texts:"
        diff <(strings -n 8 "$1") <(strings -n 8 "$2")
    } | head -40 || true
}
compared=0
# compare FIRST SECOND: the same bytes, or how they differ.
compare() {
    compared=$((compared + 1))
    if cmp -s "$1" "$2"; then
        printf '%9d bytes  %s\n' "$(stat -c %s "$1")" "$(basename "$1")"
    else
        different "$1" "$2"
    fi
}
for package in "$again"/first/*; do
    # The MSI gets a new product code each build, by design.
    [[ $package == *.msi ]] || compare "$package" "$again/second/$(basename "$package")"
done
for program in "$tree"/bin/*; do
    name=$(basename "$program")
    if [[ $name =~ ^dbsettings(-cli)?(\.exe)?$ ]]; then
        compare "$program" "$again/build/bin/$name"
    fi
done
((compared > 0)) || { echo "nothing to compare in $tree"; failed=1; }
echo "compared $compared files in $((SECONDS - start)) s"
exit "$failed"
