#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program's batch mode on the
# sample glass job (the README's first command) as a user would: with a home folder of its own and
# no display. The program must find its bundled files in <prefix>/share/kerfline.
set -euo pipefail
build="$1"
source="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/kerfline \
    share/kerfline/default.opt share/kerfline/default.cap share/kerfline/default.edg \
    share/kerfline/default.typ share/doc/kerfline/manual.html share/doc/kerfline/samples/glass.sht \
    share/applications/kerfline.desktop share/mime/packages/kerfline.xml \
    share/icons/hicolor/scalable/apps/kerfline.svg; do
    if [ ! -f "$prefix/$file" ]; then
        echo "not installed: $file"
        exit 1
    fi
done
test -x "$prefix/bin/kerfline"

# The desktop entry opens the program with a file of the types the MIME database learns.
/usr/bin/python3 "$(dirname "$0")/check_desktop.py" \
    "$prefix/share/applications/kerfline.desktop" "$prefix/share/mime/packages/kerfline.xml"

export HOME="$tmp/home"
mkdir -p "$HOME"
unset XDG_DATA_HOME DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work="$tmp/work"
mkdir -p "$work"
cp -r "$source/samples" "$work/samples"
cd "$work"
"$prefix/bin/kerfline" -sht:samples/glass.sht -prt:samples/glass.prt -option:samples/glass.opt \
    -auto:yes -hide:yes -report:out/glass -dxf:out/glass -gcode:out/glass >run.log

for file in out/glass out/glass_EXECL.csv out/glass_LABEL.csv out/glass_OFFSET.csv \
    out/glass_1.dxf out/glass_1.gnc; do
    if [ ! -s "$file" ]; then
        echo "not written: $file"
        cat run.log
        exit 1
    fi
done
grep -q "Raw Panels" out/glass

# The installed program keeps the user's files in the user's folder, seeded from its own.
user="$HOME/.local/share/kerfline"
for file in default.opt default.cap default.edg default.typ; do
    cmp "$prefix/share/kerfline/$file" "$user/$file"
done
test -f "$user/dump.sht"
if ls "$prefix/bin" | grep -qv '^kerfline$'; then
    echo "the program wrote into its own folder:"
    ls "$prefix/bin"
    exit 1
fi
echo "installed program ran the sample job: $(ls out | wc -l) files"
