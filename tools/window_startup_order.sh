#!/usr/bin/env bash
# Writes app/window_startup.order: the window program's functions that run from its start to its
# first paint, which the linker lays out together (app/CMakeLists.txt). Run it again when start-up
# changes much; a stale list costs some memory, never correctness.
# Usage: tools/window_startup_order.sh [BUILD_DIR]   (default: build/release)
# Needs valgrind, xvfb-run (xvfb, xauth), xdotool and dbus-run-session (dbus).
set -euo pipefail
if [[ ${1:-} != --inside ]]; then
  exec xvfb-run --auto-servernum --server-args="-screen 0 1920x1080x24 -dpi 96" \
    dbus-run-session -- "$0" --inside "$@"
fi
shift
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/release}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# bitlens starts the window program by exec, so the profile of that process ends up in the file.
QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --demangle=no --trace-children=yes \
  --callgrind-out-file="$work/profile" "$build/app/bitlens" >/dev/null 2>"$work/log" &
pid=$!
timeout 120 xdotool search --sync --name '^Dorrins Tessarin' >/dev/null
sleep 3  # the first paint, slow under valgrind
kill -TERM "$pid"
wait "$pid" || true

# The functions of bitlens-window that ran: callgrind names each one once, as fn=(ID) NAME (later
# only by ID), under the object last named by ob=. Names that are no symbol are left out.
python3 - "$work/profile" >"$root/app/window_startup.order" <<'EOF'
import re, sys
objects, functions, ran, current = {}, {}, set(), ""
for line in open(sys.argv[1], errors="replace"):
    match = re.match(r"(c?ob|c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
    if not match:
        continue
    kind, key, name = match.groups()
    table = objects if kind.endswith("ob") else functions
    if name is not None:
        table[key] = name
    if kind == "ob":
        current = objects[key]
    elif kind == "fn" and current.endswith("/bitlens-window"):
        ran.add(functions[key])
print("\n".join(sorted(name for name in ran if re.match(r"[A-Za-z_][\w.$]*$", name))))
EOF
echo "app/window_startup.order: $(wc -l <"$root/app/window_startup.order") functions"
