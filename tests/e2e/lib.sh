# Helpers for end-to-end tests that drive a program in tmux.
#
#   source "$2/tests/e2e/lib.sh"
#
# Every session gets its own tmux server on a private socket (tmux -L), which
# is killed by e2e_stop, by the next e2e_start, or when the script ends.  A
# socket is never used twice: a server started on the socket of one just
# killed can find the old one still going away and exit at once.  A script without tmux ends with exit 77
# (skipped).  The pane is 80x25 and runs with LANG=C.UTF-8.
#
# Functions:
#   e2e_require_tmux             exit 77 unless tmux is installed
#   e2e_require CMD...           exit 77 unless every CMD is installed
#   e2e_workdir [PIDFILE]        makes a scratch directory, $work, removed
#                                when the script ends (after e2e_stop); with
#                                PIDFILE (a name in $work), the process
#                                whose pid the test wrote there is killed
#                                first (a program a failed check left
#                                running)
#   e2e_start CMD [ARG...]       start CMD in a fresh 80x25 session, in the
#                                current directory; extra environment can be
#                                given as NAME=VALUE words before CMD.  The
#                                pane stays after CMD ends, so its exit code
#                                can be read.
#   e2e_keys KEY...              tmux send-keys: key names (Up, Enter, C-c,
#                                BSpace, Escape) and plain words
#   e2e_type TEXT                types TEXT literally (UTF-8 is fine)
#   e2e_screen                   prints the screen as plain text
#   e2e_screen_colour            prints the screen with SGR colour sequences
#   e2e_row N                    prints row N (1..25) as plain text
#   e2e_wait_for TEXT [SECS]     waits until TEXT is on the screen (default
#                                10 s); on time-out fails the test
#   e2e_wait_gone TEXT [SECS]    waits until TEXT is no longer on the screen
#   e2e_wait_row N TEXT [SECS]   waits until row N is exactly TEXT (trailing
#                                blanks are not part of a row)
#   e2e_wait_exit [SECS]         waits until the command has ended; prints
#                                its exit code ("signal N" when a signal
#                                ended it)
#   e2e_pane FORMAT              prints a tmux format of the pane, e.g.
#                                '#{cursor_x}' (0-based) or '#{alternate_on}'
#   e2e_cells TEXT               display width of TEXT in cells
#   e2e_record FILE              from now on, every byte the program writes
#                                to the terminal goes to FILE too
#   e2e_record_end               ends the recording (FILE is complete)
#   e2e_fail MESSAGE             prints MESSAGE and the screen, exits 1
#   e2e_check COND MESSAGE       e2e_fail MESSAGE unless [[ COND ]] holds
#                                (COND is one string, evaluated by bash)

E2E_SOCKET_BASE="chartsuite-e2e-$$-$RANDOM"
E2E_SOCKETS=0
E2E_SOCKET="$E2E_SOCKET_BASE-0"
E2E_SESSION="t"
E2E_PIDFILE=""

e2e_require() {
  local c
  for c in "$@"; do
    if ! command -v "$c" >/dev/null 2>&1; then
      echo "$c not installed: skipped"
      exit 77
    fi
  done
}

e2e_require_tmux() { e2e_require tmux; }

_e2e_tmux() { tmux -u -L "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_stop() { _e2e_tmux kill-server >/dev/null 2>&1 || true; }
trap e2e_stop EXIT

e2e_workdir() {
  work="$(mktemp -d)" || { echo "no scratch directory"; exit 1; }
  E2E_PIDFILE="${1:+$work/$1}"
  trap _e2e_cleanup EXIT
}

_e2e_cleanup() {
  e2e_stop
  [[ -n "$E2E_PIDFILE" && -s "$E2E_PIDFILE" ]] && kill -9 "$(cat "$E2E_PIDFILE")" 2>/dev/null
  rm -rf "$work"
}

e2e_start() {
  e2e_require_tmux
  e2e_stop
  E2E_SOCKETS=$((E2E_SOCKETS + 1))
  E2E_SOCKET="$E2E_SOCKET_BASE-$E2E_SOCKETS"
  local envs=() cmd=""
  while [[ $# -gt 0 && "$1" == *=* && "$1" != /* ]]; do
    envs+=("$1")
    shift
  done
  local w
  for w in env LANG=C.UTF-8 LC_ALL=C.UTF-8 "${envs[@]}" "$@"; do
    cmd+=" $(printf '%q' "$w")"
  done
  # remain-on-exit is set before the session exists, so that even a command
  # that ends at once leaves its pane and exit code behind.
  _e2e_tmux start-server \; set-option -g remain-on-exit on \; \
    new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$PWD" "$cmd" ||
    e2e_fail "tmux could not start"
}

e2e_keys() { _e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }
e2e_type() { _e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; }

e2e_screen() { _e2e_tmux capture-pane -p -t "$E2E_SESSION"; }
e2e_screen_colour() { _e2e_tmux capture-pane -p -e -t "$E2E_SESSION"; }
e2e_row() { e2e_screen | sed -n "${1}p"; }
e2e_pane() { _e2e_tmux display-message -p -t "$E2E_SESSION" "$1"; }

e2e_cells() { printf '%s' "$1" | LC_ALL=C.UTF-8 wc -L | tr -d ' '; }

e2e_record() {
  E2E_RECORD_DONE="$1.done"
  rm -f "$E2E_RECORD_DONE"
  _e2e_tmux pipe-pane -O -t "$E2E_SESSION" "cat >$(printf '%q' "$1"); : >$(printf '%q' "$E2E_RECORD_DONE")"
}
e2e_record_end() {
  _e2e_tmux pipe-pane -t "$E2E_SESSION"
  local i
  for ((i = 0; i < 50; ++i)); do
    [[ -e "$E2E_RECORD_DONE" ]] && return 0
    sleep 0.1
  done
  e2e_fail "the recording did not end"
}

e2e_fail() {
  echo "FAIL: $1" >&2
  echo "----- screen -----" >&2
  e2e_screen >&2 || true
  echo "------------------" >&2
  exit 1
}

e2e_check() {
  if ! eval "[[ $1 ]]"; then e2e_fail "$2"; fi
}

e2e_wait_for() {
  local text="$1" secs="${2:-10}" i
  for ((i = 0; i < secs * 10; ++i)); do
    if e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  e2e_fail "timed out waiting for: $text"
}

e2e_wait_gone() {
  local text="$1" secs="${2:-10}" i
  for ((i = 0; i < secs * 10; ++i)); do
    if ! e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  e2e_fail "timed out waiting for the end of: $text"
}

e2e_wait_row() {
  local n="$1" text="$2" secs="${3:-10}" i
  for ((i = 0; i < secs * 10; ++i)); do
    if [[ "$(e2e_row "$n")" == "$text" ]]; then return 0; fi
    sleep 0.1
  done
  e2e_fail "timed out waiting for row $n to read: $text"
}

e2e_wait_exit() {
  # tmux marks the pane dead when the pty closes, which can come before it
  # has reaped the process; so wait for the status (or the signal) too.  A
  # tmux built with utempter can miss the SIGCHLD of a child that ends early
  # and leave it a zombie for good: a SIGCHLD of our own to this test's
  # server makes it look again.
  local secs="${1:-10}" i st
  for ((i = 0; i < secs * 10; ++i)); do
    if [[ "$(e2e_pane '#{pane_dead}')" == 1 ]]; then
      if ((i % 5 == 4)); then kill -CHLD "$(e2e_pane '#{pid}')" 2>/dev/null; fi
      st="$(e2e_pane '#{pane_dead_status}')"
      if [[ "$st" =~ ^[0-9]+$ ]]; then
        printf '%s\n' "$st"
        return 0
      fi
      st="$(e2e_pane '#{pane_dead_signal}')"
      if [[ -n "$st" ]]; then
        printf 'signal %s\n' "$st"
        return 0
      fi
    fi
    sleep 0.1
  done
  e2e_fail "timed out waiting for the program to end"
}
