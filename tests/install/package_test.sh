#!/usr/bin/env bash
# Builds the Debian package with CPack into a temporary folder and checks what it holds.
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1 || {
    cat "$tmp/cpack.log"
    exit 1
}
deb="$(ls "$tmp"/kerfline_*.deb)"
dpkg-deb --info "$deb" >"$tmp/info"
grep -q '^ Package: kerfline$' "$tmp/info"
grep -q '^ Architecture: ' "$tmp/info"
# The libraries it links are the package's dependencies.
grep -q '^ Depends: .*libqt6widgets6' "$tmp/info" || { cat "$tmp/info"; exit 1; }
dpkg-deb --contents "$deb" | awk '{print $6}' >"$tmp/contents"
for file in ./usr/bin/kerfline ./usr/share/kerfline/default.opt ./usr/share/kerfline/default.cap \
    ./usr/share/applications/kerfline.desktop ./usr/share/mime/packages/kerfline.xml \
    ./usr/share/icons/hicolor/scalable/apps/kerfline.svg ./usr/share/doc/kerfline/manual.html; do
    grep -qx "$file" "$tmp/contents" || { echo "not in the package: $file"; exit 1; }
done
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
