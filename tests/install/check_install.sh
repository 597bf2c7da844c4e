#!/usr/bin/env bash
# Installs the built game into a staging root and packages it as a .deb, then checks what
# a desktop needs: every file in its place, the desktop entry, metainfo and manual page
# accepted by their validators, the package's dependencies, lintian finding no error or
# warning, and the packaged program opening its window on a virtual display and ending
# cleanly on Esc.
#
# usage: check_install.sh CMAKE CPACK BUILD_DIR APP_ID VERSION
# The package is installed with dpkg -i only when running as root with
# STF_INSTALL_DEB=1 (a throwaway machine); otherwise it is unpacked with dpkg -x.
set -euo pipefail

cmake=$1 cpack=$2 build=$3 app_id=$4 version=$5
icon_sizes=(16 24 32 48 64 128 256)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in desktop-file-validate appstreamcli man groff gzip dpkg-deb dpkg-shlibdeps \
    dpkg-parsechangelog lintian Xvfb xdotool identify; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

work=$(mktemp -d)
xvfb_pid= game_pid= installed_deb=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "$installed_deb" ] && dpkg -r shantufang >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

# --- the staged installation ------------------------------------------------------------
stage=$work/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install failed"; }
share=$stage/usr/share

# Debian's policy puts games in /usr/games.
program_path=/usr/games/shantufang
[ -x "$stage$program_path" ] || fail "$program_path missing or not executable"
desktop=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml
manpage=$share/man/man6/shantufang.6.gz
manpage_zh=$share/man/zh_CN/man6/shantufang.6.gz
copyright=$share/doc/shantufang/copyright
changelog=$share/doc/shantufang/changelog.gz
for f in "$desktop" "$metainfo" "$manpage" "$manpage_zh" "$copyright" "$changelog"; do
    [ -s "$f" ] || fail "${f#"$stage"} missing"
done

# Each theme icon is a square RGBA PNG of its size with the emblem in the middle and
# transparent corners, so it sits on any panel colour.
for n in "${icon_sizes[@]}"; do
    icon=$share/icons/hicolor/${n}x${n}/apps/$app_id.png
    [ -s "$icon" ] || fail "${icon#"$stage"} missing"
    read -r -a ihdr <<<"$(od -An -tu1 -j12 -N14 "$icon")"
    name=$(printf '%b' "$(printf '\\%03o' "${ihdr[@]:0:4}")")
    width=$(((ihdr[4] << 24) | (ihdr[5] << 16) | (ihdr[6] << 8) | ihdr[7]))
    height=$(((ihdr[8] << 24) | (ihdr[9] << 16) | (ihdr[10] << 8) | ihdr[11]))
    [ "$name" = IHDR ] && [ "$width" -eq "$n" ] && [ "$height" -eq "$n" ] && [ "${ihdr[13]}" -eq 6 ] ||
        fail "${n}x${n} icon is not an RGBA PNG of that size (${width}x${height}, colour type ${ihdr[13]})"
    alphas=$(identify -format '%[fx:p{0,0}.a] %[fx:p{w-1,h-1}.a] %[fx:p{w/2,h/2}.a]' "$icon")
    [ "$alphas" = "0 0 1" ] || fail "${n}x${n} icon: corner, corner and centre alpha are $alphas, not 0 0 1"
done

# --- validators -------------------------------------------------------------------------
# desktop-file-validate exits 0 on warnings; only hints are acceptable.
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || true
cat "$work/desktop.log"
if grep -v ': hint: ' "$work/desktop.log" | grep -q .; then
    fail "desktop-file-validate reports errors or warnings"
fi
grep -qx "Icon=$app_id" "$desktop" || fail "desktop entry does not name the icon $app_id"
grep -qx "Exec=$program_path" "$desktop" || fail "desktop entry does not start $program_path"

appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
# The installed tree: the metainfo's launchable must find its desktop entry.
appstreamcli validate-tree --no-net "$stage" || fail "appstreamcli rejects the installed tree"
grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo does not carry the id $app_id"
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "metainfo has no release entry for version $version"

# The copyright file is machine-readable; the changelog's newest entry is this version.
dep5='Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'
head -n1 "$copyright" | grep -qxF "$dep5" ||
    fail "the copyright file is not in the machine-readable format"
gzip -dc "$changelog" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -SVersion)
[ "$changelog_version" = "$version" ] ||
    fail "the changelog's newest entry is $changelog_version, not $version"

# Both manual pages: compressed by gzip -9n (no file name, no time stamp), and quiet both
# under man as lintian runs it and under groff with every warning on.
for page in "$manpage" "$manpage_zh"; do
    name=${page#"$stage"}
    gzip -t "$page" 2>/dev/null || fail "$name is not gzip-compressed"
    read -r -a gz <<<"$(od -An -tu1 -N8 "$page")"
    [ "${gz[3]}" -eq 0 ] && [ $((gz[4] | gz[5] | gz[6] | gz[7])) -eq 0 ] ||
        fail "$name carries a file name or time stamp"
    man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$man_warnings" ] || fail "$name: man warnings: $man_warnings"
    groff_warnings=$(zcat "$page" | groff -k -man -Tutf8 -ww -z 2>&1)
    [ -z "$groff_warnings" ] || fail "$name: groff warnings: $groff_warnings"
done
# man picks the page by language from the installed tree: Chinese for zh_CN, with the
# game's own texts intact, and English otherwise; quiet either way.
for lang in zh_CN en; do
    shown=$(MANPATH=$share/man LC_ALL=C.UTF-8 MANWIDTH=80 \
        man --warnings -L "$lang" 6 shantufang 2>"$work/man.log") ||
        fail "man -L $lang 6 shantufang failed: $(cat "$work/man.log")"
    [ ! -s "$work/man.log" ] || fail "man -L $lang 6 shantufang warns: $(cat "$work/man.log")"
    case $lang in
        zh_CN) heading=名称 text=选择正确 ;;
        en) heading=NAME text='picture memory game' ;;
    esac
    grep -qx "$heading" <<<"$shown" && grep -q "$text" <<<"$shown" ||
        fail "man -L $lang 6 shantufang shows another page: $(head -n 4 <<<"$shown")"
done

# --- the Debian package -----------------------------------------------------------------
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
debs=("$work"/deb/shantufang_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no shantufang_*.deb"
deb=${debs[0]}
echo "package: ${deb##*/}"

[ "$(dpkg-deb -f "$deb" Package)" = shantufang ] || fail "package name is not shantufang"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "package section is not games"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Package names, without version constraints; t64 names are the same libraries.
names=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/\(.*\)//; s/[[:space:]]//g' | sort -u)
for want in 'libqt6widgets6(t64)?' 'libpng16-16(t64)?' 'libgif7(t64)?' 'fonts-noto-cjk'; do
    grep -Eqx "$want" <<<"$names" || fail "Depends lacks $want"
done

# Lintian, as a distribution runs it: informational tags are shown, errors and warnings fail.
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian reports errors or warnings"; }
grep -v 'running with root privileges' "$work/lintian.log" || true

# The package holds exactly what the staged installation holds.
root=$work/unpacked
dpkg-deb -x "$deb" "$root"
diff <(cd "$stage" && find . ! -type d | sort) <(cd "$root" && find . ! -type d | sort) ||
    fail "the package's files differ from the installed files"

program=$root$program_path
if [ "$(id -u)" -eq 0 ] && [ "${STF_INSTALL_DEB:-0}" = 1 ]; then
    dpkg -i "$deb" || fail "dpkg -i failed"
    installed_deb=1
    program=$program_path
fi

# --- the packaged program on a display of its own ---------------------------------------
# -noreset: xdotool comes and goes while the program starts; a server resetting as the
# last client leaves would refuse the program's connection during the reset.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb reported no display number"
export DISPLAY=:$(head -n1 "$work/display")
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

"$program" >"$work/game.log" 2>&1 &
game_pid=$!
# Its window: the shown window of its process (the _NET_WM_PID it sets).
window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$game_pid" | head -n1) ||
    { cat "$work/game.log"; fail "no window of the program within 30 s"; }
[ -n "$window" ] || fail "no window of the program"
echo "window $window: $(xdotool getwindowname "$window")"

# The press alone closes the window, so sending the release may find it gone already;
# what counts is how the program ends.
xdotool key --window "$window" Escape 2>/dev/null || true
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the program is still running 10 s after Esc"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || { cat "$work/game.log"; fail "the program exited with status $status"; }
echo "install_and_package: all checks passed"
