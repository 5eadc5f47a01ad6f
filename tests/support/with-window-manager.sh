#!/usr/bin/env bash
# Runs a command on a private Xvfb under a window manager (openbox), so that top-level
# windows get a real frame as on a desktop. Sets PSIVIEW_TEST_FRAMED=1 for the command,
# which may then insist on a frame. Fails when Xvfb or openbox cannot be started.
set -euo pipefail

tmp=$(mktemp -d /tmp/psiview-framed.XXXXXX)
xvfb_pid=
wm_pid=
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "with-window-manager: $*" >&2
  exit 1
}

command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh)"

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
  sleep 0.05
done
[ -s "$tmp/display" ] || fail "Xvfb gave no display"
export DISPLAY=":$(head -1 "$tmp/display")"

openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm_pid" 2>/dev/null || fail "openbox did not start: $(cat "$tmp/openbox.log")"
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  fail "openbox did not take the screen"

export PSIVIEW_TEST_FRAMED=1
status=0
"$@" || status=$?
exit "$status"
