# Fetching Debian's own source packages through apt, without touching the machine's apt
# setup: sourced by the scripts that build libraries for another platform
# (scripts/windows-deps, scripts/web-deps). Before sourcing, set
#
#   deps_name   the script's name, which its messages start with
#   deps        its folder under build/ (the private apt setup, sources and logs go there)
#   deps_group  the install-deps group that brings what it needs
#
# The sources come through apt with a configuration of its own (its sources list, lists
# and cache under $deps/apt); apt checks the archive's signatures against Debian's keyring.

# The Debian release this machine runs, whose archive the sources come from.
debian_codename() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    if [ -z "$codename" ]; then
        echo "$deps_name: /etc/os-release names no VERSION_CODENAME: which Debian release is this?" >&2
        exit 1
    fi
    echo "$codename"
}

# The source package and version behind an installed package: "name version".
source_of() {
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" != installed ]; then
        echo "$deps_name: $1 is not installed; run scripts/install-deps $deps_group" >&2
        exit 1
    fi
    dpkg-query -W -f='${source:Package} ${source:Version}' "$1"
}

# Sets apt up privately under $deps/apt for the source lists of this release, and reads
# them; $src is emptied for the sources to come.
private_apt() {
    local codename apt_dir keyring
    codename=$(debian_codename)
    apt_dir=$deps/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" \
        "$apt_dir/preferences.d"
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    cat >"$apt_dir/sources.list" <<SOURCES
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $codename-security main
SOURCES
    cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::Etc::Preferences "$apt_dir/preferences";
Dir::Etc::PreferencesParts "$apt_dir/preferences.d";
Dir::State "$apt_dir";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
APT::Get::Only-Source "true";
CONF
    # Debian's default configuration (/etc/apt/apt.conf.d) still applies; only these replace it.
    export APT_CONFIG=$apt_dir/apt.conf
    apt_sandbox "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

    echo "$deps_name: reading Debian's source lists"
    apt-get update -q -o APT::Update::Error-Mode=any >/dev/null

    src=$deps/src
    rm -rf "$src" "$deps"/*-fetch.log
    mkdir -p "$src"
    apt_sandbox "$src"
}

# As root, apt downloads as its sandbox user, who must be able to write where it saves.
apt_sandbox() {
    if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then chown -R _apt "$@"; fi
}

# The source versions the archive has of NAME with the given upstream version, newest first.
versions_of() {
    local name=$1 upstream=$2 v sorted=() i
    while read -r v; do
        [ "$(upstream_of "$v")" = "$upstream" ] || continue
        i=${#sorted[@]}
        while [ "$i" -gt 0 ] && dpkg --compare-versions "$v" gt "${sorted[i - 1]}"; do
            sorted[i]=${sorted[i - 1]}
            i=$((i - 1))
        done
        sorted[i]=$v
    done < <(apt-cache showsrc "$name" | sed -n 's/^Version: //p' | sort -u)
    printf '%s\n' "${sorted[@]}"
}
upstream_of() {
    local v=${1#*:}
    echo "${v%-*}"
}

# Unpacks NAME at VERSION into $src, Debian's patches applied, and prints its folder. The
# mirror may no longer carry that revision (an older machine), or not yet carry its source
# (a fix whose binaries came first); then the newest revision of the same upstream version
# that it has is taken, which differs only by Debian's fixes.
fetch() {
    local name=$1 version=$2 upstream v
    upstream=$(upstream_of "$version")
    for v in "$version" $(versions_of "$name" "$upstream"); do
        if (cd "$src" && apt-get source -q "$name=$v" >>"$deps/$name-fetch.log" 2>&1); then
            [ "$v" = "$version" ] || echo "$deps_name: $name $version is not in the archive; took $v" >&2
            echo "$src/$name-$upstream"
            return
        fi
    done
    echo "$deps_name: the archive has no $name $upstream (see $deps/$name-fetch.log)" >&2
    exit 1
}
