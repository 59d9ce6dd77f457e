#!/usr/bin/env bash
# Rehearses a whole PTA where nobody can press a key: starts the training terminal
# without a window and pta against it on the X display there is, presses Enter on the
# PTA dialog (OK, every proposal as pta made it), then prints the terminal's transcript
# and the booking afterwards. Screenshots and both files stay in build/rehearsal.
set -euo pipefail
cd "$(dirname "$0")/.."

scenario=${1:-scenarios/demo.scn}
if [ ! -e "$scenario" ] && [ -e "scenarios/$scenario.scn" ]; then
  scenario="scenarios/$scenario.scn"
fi
out=build/rehearsal
rm -rf "$out"
mkdir -p "$out"
export VISMO_SESSION="rehearsal-$$"

# The headless terminal takes typed entries on its standard input and runs until it
# closes: keep a pipe to it open for the whole rehearsal.
mkfifo "$out/typed"
build/bin/training-terminal --headless --session "$VISMO_SESSION" --scenario "$scenario" \
  --transcript "$out/transcript.txt" --dump "$out/booking.txt" <"$out/typed" >"$out/screen.txt" &
terminal=$!
exec 3>"$out/typed"
pta=
trap 'exec 3>&-; [ -n "$pta" ] && kill "$pta" 2>/dev/null; wait "$terminal" 2>/dev/null || true' EXIT

for _ in $(seq 100); do
  grep -q "serving scripts on session" "$out/transcript.txt" 2>/dev/null && break
  sleep 0.2
done

build/bin/pta &
pta=$!
if ! dialog=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pta" --name "Prepaid Ticket Advice" | head -n 1) \
  || [ -z "$dialog" ]; then
  echo "rehearse: the PTA dialog did not open; the transcript so far:" >&2
  cat "$out/transcript.txt" >&2
  exit 1
fi
import -window root "$out/pta-dialog.png"
# Without a window manager the dialog gets the focus from us.
xdotool windowfocus --sync "$dialog"
xdotool key --clearmodifiers Return

status=
for _ in $(seq 300); do
  if ! kill -0 "$pta" 2>/dev/null; then
    wait "$pta" && status=0 || status=$?
    break
  fi
  sleep 0.2
done
if [ -z "$status" ]; then
  import -window root "$out/stuck.png"
  echo "rehearse: pta did not end within a minute of OK; see $out/stuck.png" >&2
  exit 1
fi
pta=
exec 3>&-
wait "$terminal" || true

echo "== The terminal's transcript"
cat "$out/transcript.txt"
echo
echo "== The booking afterwards"
cat "$out/booking.txt"
echo
echo "rehearse: pta ended with status $status; screenshots are in $out"
exit "$status"
