#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the game as a desktop and Debian see it once installed.
#
#   check_package.sh install BUILD SOURCE APP_ID VERSION
#       installs BUILD into a scratch prefix (cmake --install) and checks the tree
#   check_package.sh deb BUILD SOURCE APP_ID VERSION
#       builds the Debian package (cpack -G DEB), checks its control fields, runs lintian on it (any error
#       or warning fails; the informational tags are printed), unpacks it (dpkg-deb -x), checks the tree
#       and runs the unpacked game with --version, without a display
#
# The tree holds exactly the game's files: the binary (in bin/, or in games/ in the package, as Debian
# keeps its games), the desktop entry and the AppStream metadata, which pass desktop-file-validate and
# appstreamcli (any warning or hint fails), the manual page, the icon at every size, as tools/pictures drew
# it for that size, and in the package its changelog.
set -euo pipefail

mode=$1 build=$2 source=$3 id=$4 version=$5
sizes=(16 22 24 32 48 64 128 256)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The width and height in a PNG file's header, as WxH.
png_size() {
    od -An -j16 -N8 -tu1 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }'
}

# A gzip file made as Debian wants its manual pages and changelogs (gzip -9n): no name, no time stamp,
# the highest compression, whole.
check_gzip() {
    [ "$(od -An -tu1 -N9 "$1" | xargs)" = "31 139 8 0 0 0 0 0 2" ] ||
        fail "$(basename "$1") is not made with gzip -9n: its header is $(od -An -tu1 -N10 "$1" | xargs)"
    gzip -t "$1" || fail "$(basename "$1") is damaged"
}

# The options a --help text or a manual page lists, one a line, sorted: from the option list of the help
# (its lines hold the options, two blanks and what they do), or from the tags of the paragraphs (.TP) of
# the manual page's OPTIONS section, such as `.BR \-h ", " \-\-help`.
help_options() {
    awk -F '  +' '/^Options:$/ { on = 1; next } on && $2 ~ /^-/ { print $2 }' | tr -d ' ' | tr ',' '\n' |
        LC_ALL=C sort
}
man_options() {
    awk '/^\.SH / { on = $2 == "OPTIONS" } on && tag { print } { tag = on && /^\.TP/ }' |
        sed -E 's/^\.[A-Z]+ //; s/\\-/-/g; s/"//g' | tr -d ' ' | tr ',' '\n' | LC_ALL=C sort
}

# check_tree ROOT BINDIR [FILE...]: ROOT/usr holds the game's files, the game in BINDIR, the FILEs given
# (below usr) and nothing else, and they are sound.
check_tree() {
    local root=$1 usr=$1/usr bindir=$2
    shift 2
    local game=$usr/$bindir/zelmor-sokoban
    local desktop=share/applications/$id.desktop metainfo=share/metainfo/$id.metainfo.xml
    local copyright=share/doc/zelmor-sokoban/copyright manual=share/man/man6/zelmor-sokoban.6.gz
    local expected=("$bindir/zelmor-sokoban" "$desktop" "$metainfo" "$copyright" "$manual" "$@")
    for s in "${sizes[@]}"; do
        expected+=("share/icons/hicolor/${s}x${s}/apps/$id.png")
    done
    local found want
    found=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
    want=$(printf 'usr/%s\n' "${expected[@]}" | LC_ALL=C sort)
    [ "$found" = "$want" ] || fail "the files differ from the expected ones:$(diff <(echo "$want") <(echo "$found"))"
    [ -x "$game" ] || fail "the game is not executable"

    for s in "${sizes[@]}"; do
        local icon=$usr/share/icons/hicolor/${s}x${s}/apps/$id.png
        cmp -s "$icon" "$source/resources/icon/hicolor/${s}x${s}/zelmor-sokoban.png" ||
            fail "the ${s}x${s} icon is not the one drawn for that size"
        [ "$(png_size "$icon")" = "${s}x${s}" ] || fail "the ${s}x${s} icon is $(png_size "$icon")"
    done

    local out
    out=$(desktop-file-validate "$usr/$desktop" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    appstreamcli validate --no-net --strict --pedantic "$usr/$metainfo" >"$work/appstream.log" 2>&1 ||
        fail "appstreamcli validate: $(cat "$work/appstream.log")"
    appstreamcli validate-tree --no-net --strict --pedantic "$usr" >"$work/appstream.log" 2>&1 ||
        fail "appstreamcli validate-tree: $(cat "$work/appstream.log")"

    # The licences: the game's in the metadata and in Debian's machine-readable copyright file, whose
    # every paragraph names a licence it then spells out.
    grep -q "<project_license>GPL-3.0-or-later</project_license>" "$usr/$metainfo" ||
        fail "the metadata names no project licence"
    grep -q "<metadata_license>CC0-1.0</metadata_license>" "$usr/$metainfo" ||
        fail "the metadata names no metadata licence"
    head -1 "$usr/$copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
        fail "the copyright file is not in the machine-readable format"
    local named spelt
    named=$(sed -n 's/^License: //p' "$usr/$copyright" | LC_ALL=C sort -u)
    spelt=$(awk '/^License: / { name = $2; text = 1; next } /^ / && text { print name } { text = 0 }' \
        "$usr/$copyright" | LC_ALL=C sort -u)
    [ "$named" = "CC0-1.0"$'\n'"GPL-3.0-or-later" ] ||
        fail "the copyright file names other licences: $named"
    [ "$named" = "$spelt" ] || fail "the copyright file does not spell out every licence it names"

    # The entry, the icon and the metadata find each other, and the release is this version.
    grep -qx "Icon=$id" "$usr/$desktop" || fail "the desktop entry does not name the icon $id"
    grep -qx "Exec=zelmor-sokoban" "$usr/$desktop" || fail "the desktop entry does not start zelmor-sokoban"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$usr/$metainfo" ||
        fail "the metadata does not launch $id.desktop"
    grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$usr/$metainfo" ||
        fail "the metadata has no release entry for $version"

    # The manual page: gzipped as Debian wants it, headed with this version and its release date, read by
    # man without a warning, and listing exactly the options the game's --help lists.
    check_gzip "$usr/$manual"
    local released th
    released=$(sed -n "s/.*<release version=\"$version\" date=\"\([0-9-]*\)\">.*/\1/p" "$usr/$metainfo")
    th=$(zcat "$usr/$manual" | grep '^\.TH ') || fail "the manual page has no .TH line"
    [ "$th" = ".TH ZELMOR-SOKOBAN 6 \"$released\" \"Zelmor Sokoban $version\" \"Games\"" ] ||
        fail "the manual page is headed: $th"
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$usr/$manual" 2>&1 >/dev/null) ||
        fail "man cannot render the manual page: $warnings"
    [ -z "$warnings" ] || fail "man warns about the manual page: $warnings"
    local help
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$game" --help) ||
        fail "the game failed on --help"
    local in_help in_manual
    in_help=$(help_options <<<"$help")
    in_manual=$(zcat "$usr/$manual" | man_options)
    [ -n "$in_help" ] || fail "no options found in the game's --help: $help"
    [ "$in_help" = "$in_manual" ] ||
        fail "the manual page's options differ from the game's:$(diff <(echo "$in_help") <(echo "$in_manual"))"
}

# check_changelog FILE METAINFO: the package's changelog starts with this version's entry, and its entries
# for a first package of a version (revision 1) are the metadata's release entries, version and day.
check_changelog() {
    check_gzip "$1"
    zcat "$1" >"$work/changelog"
    local newest
    newest=$(dpkg-parsechangelog -l "$work/changelog" -S Version) ||
        fail "dpkg-parsechangelog cannot read the changelog"
    [ "$newest" = "$version-1" ] || fail "the changelog's newest entry is $newest, not $version-1"
    local entries releases
    entries=$(dpkg-parsechangelog -l "$work/changelog" --all --format rfc822 |
        awk '/^Version: / { v = $2 } /^Date: / { sub(/^Date: /, ""); print v "\t" $0 }' |
        while IFS=$'\t' read -r v d; do
            if [[ $v == *-1 ]]; then
                echo "${v%-1} $(date -u -d "$d" +%F)"
            fi
        done)
    releases=$(sed -n 's/.*<release version="\([^"]*\)" date="\([0-9-]*\)">.*/\1 \2/p' "$2")
    [ "$entries" = "$releases" ] ||
        fail "the changelog differs from the metadata's releases:$(diff <(echo "$releases") <(echo "$entries"))"
}

case $mode in
install)
    cmake --install "$build" --prefix "$work/root/usr" >"$work/install.log" 2>&1 ||
        fail "cmake --install: $(cat "$work/install.log")"
    check_tree "$work/root" bin
    ;;
deb)
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
        fail "cpack: $(cat "$work/cpack.log")"
    deb=$work/out/zelmor-sokoban_${version}-1_$(dpkg --print-architecture).deb
    [ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$work/out")"
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = zelmor-sokoban ] || fail "Package: $(field Package)"
    [ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version)"
    [ "$(field Section)" = games ] || fail "Section: $(field Section)"
    [[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
    depends=$(field Depends)
    for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6; do
        [[ ", $depends," =~ ,\ "$package"[\ ,] ]] || fail "Depends lacks $package: $depends"
    done
    recommends=$(field Recommends)
    for package in gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly \
        gstreamer1.0-libav gstreamer1.0-plugins-bad timgm6mb-soundfont; do
        [[ ", $recommends," =~ [\ ,|]"$package"[\ ,] ]] || fail "Recommends lacks $package: $recommends"
    done

    # Lintian, as Debian checks its packages: an error or a warning fails; the informational and pedantic
    # tags are shown.
    status=0
    lintian --no-cfg --ignore-lintian-env --allow-root --display-info --pedantic --display-experimental \
        --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || status=$?
    if [ $status -ne 0 ] || grep -q '^[EW]: ' "$work/lintian.log"; then
        fail "lintian (status $status): $(cat "$work/lintian.log")"
    fi

    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root" games share/doc/zelmor-sokoban/changelog.Debian.gz
    check_changelog "$work/root/usr/share/doc/zelmor-sokoban/changelog.Debian.gz" \
        "$work/root/usr/share/metainfo/$id.metainfo.xml"
    shown=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/games/zelmor-sokoban" --version) ||
        fail "the unpacked game failed on --version"
    [ "$shown" = "Zelmor Sokoban $version" ] || fail "the unpacked game says: $shown"

    sed 's/^/lintian: /' "$work/lintian.log"
    echo "Depends: $depends"
    echo "Recommends: $recommends"
    echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, Installed-Size: $(field Installed-Size) KiB"
    ;;
*)
    fail "unknown mode '$mode'"
    ;;
esac
echo "ok"
