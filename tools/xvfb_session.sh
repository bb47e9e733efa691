# Sourced by the screenshot scripts: a private X server for the program, the program started in
# it, and a picture of what it shows. Needs xvfb-run (xvfb, xauth), xdotool and ImageMagick's
# import. Source it before leaving the directory the script was started from.

# The calling script, to run again under the X server.
xvfb_script=$(realpath "$0")

# xvfb_session SCREEN [SERVER-OPTION...] -- ARGUMENT...: runs the calling script again, with the
# ARGUMENTs, under a private X server with a screen of SCREEN pixels (WIDTHxHEIGHT) at 96 dots per
# inch, the resolution the form's sizes assume; inside it, returns and readies the session. No
# window manager runs, so a window's picture is its inside without a frame. `-wr` among the
# SERVER-OPTIONs gives a white screen, which shows around a menu or a tip as the page does.
xvfb_session() {
  local screen=$1
  shift
  local server_options=()
  while [[ $1 != -- ]]; do
    server_options+=("$1")
    shift
  done
  shift
  if [[ ${INSIDE_XVFB:-} != 1 ]]; then
    INSIDE_XVFB=1 exec xvfb-run --auto-servernum \
      --server-args="-screen 0 ${screen}x24 -dpi 96 ${server_options[*]}" "$xvfb_script" "$@"
  fi
  # The program goes to this X server whatever platform the caller's environment names
  # (offscreen, wayland): the pictures are taken from it.
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  xvfb_work=$(mktemp -d)
  # Qt wants a private runtime directory and warns on every start without one.
  export XDG_RUNTIME_DIR=$xvfb_work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  xvfb_pid=
  trap xvfb_end EXIT
}

xvfb_end() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$xvfb_work"
}

# xvfb_start PROGRAM [ARGUMENT...]: starts the program and waits for its window; sets xvfb_pid
# and xvfb_window. The window's first paint follows its map at once; the wait after it lets the
# program handle every event before it is pictured.
xvfb_start() {
  "$@" &
  xvfb_pid=$!
  xvfb_window=$(xdotool search --sync --pid "$xvfb_pid" --onlyvisible --name 'Dorrins Tessarin')
  xdotool sleep 0.5
}

# xvfb_picture OUTPUT WINDOW...: saves the smallest part of the screen that holds every WINDOW
# (the window with its menus, its panel or its tip, each a window of its own) as OUTPUT.
xvfb_picture() {
  local output=$1
  shift
  local left=1000000 top=1000000 right=0 bottom=0 each WINDOW X Y WIDTH HEIGHT SCREEN
  for each in "$@"; do
    eval "$(xdotool getwindowgeometry --shell "$each")"  # sets WINDOW, X, Y, WIDTH, HEIGHT, SCREEN
    ((WIDTH > 1 && HEIGHT > 1)) || continue
    left=$((X < left ? X : left))
    top=$((Y < top ? Y : top))
    right=$((X + WIDTH > right ? X + WIDTH : right))
    bottom=$((Y + HEIGHT > bottom ? Y + HEIGHT : bottom))
  done
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$output"
  echo "wrote $output"
}
