#!/usr/bin/env bash
# Installs the Debian packages named in the given lists (scripts/packages/*.txt)
# that this machine lacks: as root directly, otherwise through sudo; when
# neither can, prints the exact command and fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

wanted=()
for list in "$@"; do
    while read -r pkg _; do
        [[ -z "$pkg" || "$pkg" == \#* ]] || wanted+=("$pkg")
    done < "$here/packages/$list.txt"
done

missing=()
for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && "${cmd[@]}" && exit 0
elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}" && exit 0
fi
echo "Could not install the missing packages. Please run:" >&2
echo "    sudo apt-get update && sudo ${cmd[*]}" >&2
exit 1
