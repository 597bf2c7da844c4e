#!/usr/bin/env bash
# Builds the Debian package twice as the README does (release preset, then cpack), from two
# fresh copies of the source in folders of different names, one after the other, with a
# different umask, time zone and locale each time, and checks that:
#   - the two .deb files are the same bytes;
#   - every member of the package's archives carries the time of the last commit;
#   - nothing in the package, the program above all, names the folder it was built in.
#
# usage: check_reproducible.sh CMAKE CPACK SOURCE_DIR
# In a git checkout each copy is a shallow clone of HEAD with the working tree's changes
# and new files laid over it, so uncommitted work is tested too; otherwise it is a copy of
# the tree without its build folders.
set -euo pipefail

cmake=$1 cpack=$2 src=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in dpkg-deb dpkg-parsechangelog ar strings; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

in_git=0
if top=$(git -C "$src" rev-parse --show-toplevel 2>/dev/null) &&
    [ "$(realpath "$top")" = "$(realpath "$src")" ]; then
    in_git=1
    git -C "$src" diff --binary HEAD >"$work/changes.diff"
fi

copy_source() {
    local dest=$1
    mkdir -p "$dest"
    if [ "$in_git" = 1 ]; then
        git -C "$dest" init -q
        git -C "$dest" fetch -q --depth 1 "file://$(realpath "$src")" HEAD
        git -C "$dest" -c advice.detachedHead=false checkout -q FETCH_HEAD
        if [ -s "$work/changes.diff" ]; then
            git -C "$dest" apply "$work/changes.diff"
        fi
        git -C "$src" ls-files -z --others --exclude-standard |
            tar -C "$src" --null -T - -cf - | tar -C "$dest" -xf -
    else
        tar -C "$src" --exclude='./build*' -cf - . | tar -C "$dest" -xf -
    fi
}

# build_package SOURCE UMASK TZ LOCALE: the README's commands, with SOURCE_DATE_EPOCH left
# for the build to find.
build_package() {
    local dir=$1 start=$SECONDS
    (
        cd "$dir"
        umask "$2"
        export TZ=$3 LC_ALL=$4
        unset SOURCE_DATE_EPOCH
        "$cmake" --preset release
        "$cmake" --build --preset release -j 2
        cd build/release
        "$cpack" -G DEB
    ) >"$dir.log" 2>&1 || { tail -n 40 "$dir.log"; fail "building the package in $dir failed"; }
    echo "built the package in $dir in $((SECONDS - start)) s"
}

first=$work/first/shantufang
second=$work/another-folder/src
copy_source "$first"
build_package "$first" 022 UTC C.UTF-8
copy_source "$second"
build_package "$second" 002 CST-8 C

debs=("$first"/build/release/shantufang_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no shantufang_*.deb in $first"
other=$second/build/release/${deb##*/}
[ -f "$other" ] || fail "cpack made no ${deb##*/} in $second"
echo "package: ${deb##*/}, $(stat -c %s "$deb") bytes"

# What differs, member by member and file by file, when the bytes do.
describe() {
    local deb=$1 dir=$2
    echo "== ar members"
    TZ=UTC ar tv "$deb"
    echo "== control"
    dpkg-deb --ctrl-tarfile "$deb" | TZ=UTC tar -tv --full-time
    dpkg-deb -e "$deb" "$dir/control"
    (cd "$dir/control" && md5sum ./*)
    echo "== data"
    dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time
    dpkg-deb -x "$deb" "$dir/data"
    (cd "$dir/data" && find . -type f -print0 | sort -z | xargs -0 md5sum)
}
if ! cmp "$deb" "$other"; then
    describe "$deb" "$work/describe-first" >"$work/first.txt" 2>&1 || true
    describe "$other" "$work/describe-second" >"$work/second.txt" 2>&1 || true
    diff "$work/first.txt" "$work/second.txt" || true
    fail "two builds of the same source give different packages"
fi

# The time of every archive member is that of the last commit (or of the changelog's
# newest entry), not the clock of the build.
if [ "$in_git" = 1 ]; then
    epoch=$(git -C "$first" log -1 --format=%ct)
else
    epoch=$(dpkg-parsechangelog -l "$first/packaging/changelog" -STimestamp)
fi
want_tar=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
want_ar=$(date -u -d "@$epoch" '+%b %-d %H:%M %Y')
tar_times=$({
    dpkg-deb --ctrl-tarfile "$deb" | TZ=UTC tar -tv --full-time
    dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time
} | awk '{ print $4 " " $5 }' | sort -u)
[ "$tar_times" = "$want_tar" ] ||
    fail "archive members are dated $(echo $tar_times), not $want_tar (the last commit)"
ar_times=$(TZ=UTC ar tv "$deb" | awk '{ print $4 " " $5 " " $6 " " $7 }' | sort -u)
[ "$ar_times" = "$want_ar" ] || fail "ar members are dated $(echo $ar_times), not $want_ar"

# Both build folders lie under $work: no packaged file may name it.
root=$work/unpacked
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$root/DEBIAN"
if strings -a "$root/usr/games/shantufang" | grep -F "$work"; then
    fail "the program names the folder it was built in"
fi
if grep -rlaF "$work" "$root"; then
    fail "packaged files name the folder they were built in"
fi
echo "package_reproducible: all checks passed"
