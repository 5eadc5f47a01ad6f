#!/usr/bin/env bash
# Smoke test of the real program: starts psiview on the example file under its own
# Xvfb (the file opens fitted, and the caption then shows the camera), right-clicks
# the window, chooses "Paleta" > "Skal szarości" from the menu, captures the window
# and checks that the plot and the grey colour bar are there, then presses Esc and
# checks that the program ends with status 0. Then a link to /dev/zero and a FIFO
# given as data file must each bring the error box at once and leave the window
# answering the wheel.
# PSIVIEW: the program (default build/app/psiview); PSIVIEW_WRAPPER: a command that
# starts it (the sanitizer run's preload wrapper). Captures go to SMOKE_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ -z "${PSIVIEW_SMOKE_INNER:-}" ]; then
  export PSIVIEW_SMOKE_INNER=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$@"
fi

program=$(realpath "${PSIVIEW:-build/app/psiview}")
out=${SMOKE_DIR:-$(mktemp -d /tmp/psiview-smoke.XXXXXX)}
mkdir -p "$out"
# A settings store of its own, so that the run leaves the user's recent files alone.
export XDG_CONFIG_HOME="$out/config"
check="$root/tests/smoke/check-shot.sh"
data="$root/examples/oscillator-header.dat"
if [ ! -s "$data" ]; then
  # Without the example: a 41 x 41 bump with its grid in the header.
  data="$out/bump.dat"
  awk 'BEGIN { print "# bump"; print "# nx = 41, ny = 41, Lx = 5, Ly = 5"
    for (j = 0; j < 41; j++) for (i = 0; i < 41; i++) {
      x = -5 + i * 0.25; y = -5 + j * 0.25; print x, y, exp(-(x * x + y * y) / 8) } }' >"$data"
fi

# The main window: the last visible one with its caption (for its first tenth of a
# second a plain frame with the same caption stands in its place, then hides).
main_window() {
  xdotool search --onlyvisible --name 'Natezenie|Vistor|Kamera' 2>/dev/null | tail -1
}

fail() {
  echo "smoke: FAILED: $*" >&2
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}

${PSIVIEW_WRAPPER:-} "$program" "$data" >"$out/psiview.log" 2>&1 &
pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name 'Natezenie|Vistor|Kamera' | head -1) ||
  fail "no window appeared"
[ -n "$wid" ] || fail "no window appeared"
echo "smoke: window $wid: $(xdotool getwindowname "$wid")"

# The file loads just after the window shows: wait for the plot, no bar yet (the
# uniform palette draws none).
for _ in $(seq 50); do
  wid=$(main_window)
  import -window "$wid" "$out/before.png"
  "$check" "$out/before.png" plot >/dev/null && break
  sleep 0.2
done
"$check" "$out/before.png" plot || fail "no plot drawn; capture $out/before.png"
"$check" "$out/before.png" nobar || fail "a colour bar before a palette was chosen"

# A right click (press and release at one point) opens the menu; the thirteenth item
# (after "Wczytaj", "Odśwież", "Obserwuj plik", "Ostatnie pliki" -- enabled, since the
# file just opened is on the list --, "Zakres", "Psi zespolone...", "Wyświetlaj",
# "Kolumna" -- enabled, the file has columns --, "Typ", "Mapa", "Gładka mapa",
# "Izolinie") is "Paleta", whose first item is "Skal szarości".
xdotool mousemove --window "$wid" 200 150 click 3
sleep 0.5
xdotool key Down Down Down Down Down Down Down Down Down Down Down Down Down Right Return
for _ in $(seq 25); do
  sleep 0.2
  import -window "$wid" "$out/grey.png"
  "$check" "$out/grey.png" bar >/dev/null && break
done
"$check" "$out/grey.png" plot || fail "no plot after the palette choice; capture $out/grey.png"
"$check" "$out/grey.png" bar || fail "no grey colour bar; capture $out/grey.png"

xdotool windowfocus --sync "$wid" key Escape
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "still running 10 s after Esc"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit status $status; log $out/psiview.log"

# Files that are no regular files -- a link to /dev/zero (endless) and a FIFO without
# a writer (an open would block) -- are refused at once: the error box shows, and
# once it is closed the window answers a wheel step by changing its caption.
refused() {
  local file=$1 name=$2
  ${PSIVIEW_WRAPPER:-} "$program" "$file" >"$out/psiview-$name.log" 2>&1 &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name 'Natezenie|Vistor|Kamera' | head -1) ||
    fail "$name: no window appeared"
  local box
  box=$(timeout 10 xdotool search --sync --onlyvisible --name '^psiview$' | head -1) ||
    fail "$name: no message box within 10 s (the load hangs?)"
  [ -n "$box" ] || fail "$name: no message box"
  import -window "$box" "$out/$name-box.png"
  # The box is the error box of the load: wider than a bare title, and it names the file.
  read -r bw bh < <(identify -format '%w %h\n' "$out/$name-box.png")
  [ "$bw" -ge 200 ] && [ "$bh" -ge 80 ] || fail "$name: box of ${bw}x${bh}; capture $out/$name-box.png"
  xdotool windowfocus --sync "$box" key Return
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^psiview$' >/dev/null || break
    sleep 0.1
  done
  xdotool search --onlyvisible --name '^psiview$' >/dev/null && fail "$name: the box stays open"
  local before after
  wid=$(main_window)
  before=$(xdotool getwindowname "$wid")
  xdotool mousemove --window "$wid" 300 200 click 5
  for _ in $(seq 50); do
    after=$(xdotool getwindowname "$wid")
    [ "$after" != "$before" ] && break
    sleep 0.1
  done
  [ "$after" != "$before" ] || fail "$name: caption unchanged after a wheel step: '$before'"
  echo "smoke: $name refused at once; box captured in $out/$name-box.png; wheel: '$before' -> '$after'"
  xdotool windowfocus --sync "$wid" key Escape
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$name: still running 10 s after Esc"
  status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "$name: exit status $status; log $out/psiview-$name.log"
}
rm -f "$out/zero.dat" "$out/pipe.dat"
ln -s /dev/zero "$out/zero.dat"
mkfifo "$out/pipe.dat"
refused "$out/zero.dat" zero-link
refused "$out/pipe.dat" fifo

echo "smoke: passed (captures in $out)"
