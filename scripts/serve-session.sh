# shellcheck shell=bash
# Sourced by scripts/run.sh: starts the training terminal with its window on the
# session pta attaches to, or on a fresh one of its own when a training terminal
# already serves that session (pta would otherwise attach to the old booking there).

# serve_training_session BIN SCENARIO OUT
# Starts BIN/training-terminal on SCENARIO with its transcript in OUT/transcript.txt,
# and returns once it serves scripts. Sets `terminal` to its pid and exports
# VISMO_SESSION as the session it serves. Returns the terminal's status when it
# cannot start.
serve_training_session() {
  local bin=$1 scenario=$2 out=$3
  local session=${VISMO_SESSION:-vismo-$(id -u)}
  local errors="$out/terminal-errors.txt" transcript="$out/transcript.txt"
  mkdir -p "$out"
  local attempt status
  for attempt in first fresh; do
    # Written anew, so each takes the mode the run gives new files, not an old one's.
    rm -f "$transcript" "$errors"
    "$bin/training-terminal" --session "$session" --scenario "$scenario" \
      --transcript "$transcript" 2>"$errors" &
    terminal=$!
    for _ in $(seq 100); do
      if grep -q "serving scripts on session" "$transcript" 2>/dev/null; then
        export VISMO_SESSION=$session
        # What the terminal says later still reaches the person.
        tail -n +1 -f --pid="$terminal" "$errors" >&2 &
        return 0
      fi
      kill -0 "$terminal" 2>/dev/null || break
      sleep 0.1
    done
    status=0
    wait "$terminal" || status=$?
    if [ "$attempt" = first ] && grep -q "already serves the session" "$errors"; then
      echo "run: a training terminal already serves the session $session;" \
        "this rehearsal uses a session of its own, rehearsal-$$"
      session="rehearsal-$$"
      continue
    fi
    cat "$errors" >&2
    [ "$status" -ne 0 ] || status=1
    return "$status"
  done
}
