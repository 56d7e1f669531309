# A Wayland compositor nested in the private X server of e2e_lib.sh (sourced after it), drawing
# its output into one window there: weston, mutter as GNOME has it, kwin as KDE has it, or sway.
# "native" runs it without Xwayland; "session" with its Xwayland, as a Wayland desktop has it.
# start_compositor <weston|mutter|kwin|sway> <native|session> <width> <height> sets socket, and in a
# session xwayland_display and xauthority; start_under_compositor starts the program there
# (natively given only the compositor, in a session Xwayland's display as well, with no
# platform asked for). The compositor runs in a process group of its own (with its session bus
# or its Xwayland),
# which stop_compositor ends. The helpers below the compositor's start take screenshots of the
# private X server's screen (e2e_lib.sh's shot), the compositor's output.
compositor_pid=
sway_dir=
stop_compositor() {
  [ -n "$compositor_pid" ] && kill -- "-$compositor_pid" 2>/dev/null || true
  if [ -n "$sway_dir" ]; then rm -rf "$sway_dir"; fi
}

start_compositor() {
  local compositor=$1 mode=$2 width=$3 height=$4
  # The compositor's own desktop (weston_desktop.ini): a plain background, a panel without a
  # clock (the picture of the desktop must not change by itself), no animations.
  cp "$(dirname "${BASH_SOURCE[0]}")/weston_desktop.ini" "$work/weston.ini"
  socket="morvik-e2e-$$"
  case $compositor in
    mutter)
      # Nested in a window of the private X server as large as its screen, with a session bus
      # of its own; natively without Xwayland.
      local x11=(--no-x11)
      [ "$mode" = session ] && x11=()
      MUTTER_DEBUG_DUMMY_MODE_SPECS="${width}x$height" setsid dbus-run-session -- \
        mutter --nested --wayland --wayland-display="$socket" "${x11[@]}" >"$work/mutter.log" 2>&1 &
      compositor_pid=$!
      wait_for 15 "the compositor's socket" test -S "$XDG_RUNTIME_DIR/$socket"
      if [ "$mode" = session ]; then
        # Mutter takes a free X display for Xwayland and says which in its log.
        wait_for 15 "Xwayland's display" grep -q 'Using public X11 display' "$work/mutter.log"
        xwayland_display=$(grep -o 'Using public X11 display :[0-9]*' "$work/mutter.log" |
          grep -o ':[0-9]*$')
        # Its Xwayland takes only clients that hold the key it writes into the runtime folder.
        wait_for 15 "Xwayland's key" compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*"
        xauthority=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -1)
      fi
      ;;
    kwin)
      # Its X11 backend draws into a window of the private X server. The installed binary holds
      # a file capability, which a container may refuse to exec; a copy holds none. Its
      # Xwayland's display reaches only the session's own program, which writes it down.
      cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
      local xw=() session=()
      if [ "$mode" = session ]; then
        printf '#!/bin/sh\necho "$DISPLAY" >"%s.new" && mv "%s.new" "%s"\nexec sleep 100000\n' \
          "$work/kwin.display" "$work/kwin.display" "$work/kwin.display" >"$work/kwin_session.sh"
        chmod +x "$work/kwin_session.sh"
        xw=(--xwayland)
        session=(--exit-with-session "$work/kwin_session.sh")
      fi
      setsid dbus-run-session -- "$work/kwin_wayland" --x11-display "$DISPLAY" --socket "$socket" \
        --width "$width" --height "$height" --no-lockscreen --no-global-shortcuts "${xw[@]}" \
        "${session[@]}" >"$work/kwin.log" 2>&1 &
      compositor_pid=$!
      wait_for 15 "the compositor's socket" test -S "$XDG_RUNTIME_DIR/$socket"
      if [ "$mode" = session ]; then
        wait_for 15 "Xwayland's display" test -s "$work/kwin.display"
        xwayland_display=$(cat "$work/kwin.display")
      fi
      ;;
    sway)
      # Sway runs as no other user than an ordinary one: as root the test runs it as nobody, with
      # a runtime folder and configuration of that user's own (root still reaches its socket).
      # Its X11 output is a window of the private X server as large as its screen, with the
      # desktop's plain background; it starts Xwayland when its first X client comes, here the
      # command that lets this test's user onto that display and writes down its name.
      sway_dir=$(mktemp -d)
      local as_sway=()
      if [ "$(id -u)" -eq 0 ]; then
        chown nobody:nogroup "$sway_dir"
        as_sway=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
      fi
      chmod 700 "$sway_dir"
      {
        echo "output * resolution ${width}x$height"
        echo "output * bg #336699 solid_color"
        [ "$mode" = session ] &&
          echo "exec sh -c 'xhost +si:localuser:$(id -un) >/dev/null && echo \$DISPLAY >$sway_dir/xdisplay'"
      } >"$sway_dir/config"
      [ "$mode" = session ] || echo "xwayland disable" >>"$sway_dir/config"
      setsid "${as_sway[@]}" env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$sway_dir" \
        XDG_RUNTIME_DIR="$sway_dir" WLR_BACKENDS=x11 WLR_RENDERER=pixman \
        sway --config "$sway_dir/config" >"$work/sway.log" 2>&1 &
      compositor_pid=$!
      # Its socket is the first free wayland-N in its runtime folder; the program is given its
      # path.
      wait_for 15 "the compositor's socket" compgen -G "$sway_dir/wayland-[0-9]"
      socket=$(compgen -G "$sway_dir/wayland-[0-9]" | head -1)
      if [ "$mode" = session ]; then
        wait_for 15 "Xwayland's display" test -s "$sway_dir/xdisplay"
        xwayland_display=$(cat "$sway_dir/xdisplay")
      fi
      ;;
    *)
      local xwayland=()
      [ "$mode" = session ] && xwayland=(--xwayland)
      setsid weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman \
        --width="$width" --height="$height" --socket="$socket" "${xwayland[@]}" \
        --log="$work/weston.log" >"$work/weston.out" 2>&1 &
      compositor_pid=$!
      wait_for 15 "the compositor's socket" test -S "$XDG_RUNTIME_DIR/$socket"
      if [ "$mode" = session ]; then
        # Weston takes the first free X display for Xwayland and says which in its log.
        wait_for 15 "Xwayland's display" grep -q 'xserver listening on display' "$work/weston.log"
        xwayland_display=$(grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" |
          grep -o ':[0-9]*$')
      fi
      ;;
  esac
}

start_under_compositor() {
  # Under the leak checker, a full unwind of each allocation: the Wayland platform's graphics
  # driver allocates from modules it loads itself, which only a full unwind names, as the
  # checker's list of system libraries needs.
  [ -n "${LSAN_OPTIONS:-}" ] && export LSAN_OPTIONS="$LSAN_OPTIONS:fast_unwind_on_malloc=0"
  if [ "$mode" = session ]; then
    (cd "$program_dir" && DISPLAY="$xwayland_display" WAYLAND_DISPLAY="$socket" \
      XAUTHORITY="${xauthority:-${XAUTHORITY:-}}" exec "$program") >"$work/program.log" 2>&1 &
  else
    (cd "$program_dir" && unset DISPLAY && WAYLAND_DISPLAY="$socket" exec "$program") \
      >"$work/program.log" 2>&1 &
  fi
  program_pid=$!
}

# As wait_for, for checks that take a screenshot each, which takes a good part of a second.
wait_until() {
  local deadline=$((SECONDS + $1)) what=$2
  shift 2
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for: $what"
    sleep 0.1
  done
}

# "x y w h" around everything on the screen that is not the desktop (shot "desktop", or a
# shadow on it).
changed_box() {
  shot "$1"
  "$pixels" unshaded_box "$shots/desktop.png" "$shots/$1.png"
}
changed_size_is() {
  read -r _ _ w h < <(changed_box "$1")
  [ "$w" -eq "$2" ] && [ "$h" -eq "$3" ]
}
unit_windowed() { changed_size_is "$1" $unit_w $unit_h; }
