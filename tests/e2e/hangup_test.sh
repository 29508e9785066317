#!/bin/bash
# The terminal hangs up while a program waits for a key, and no SIGHUP comes
# (it is blocked here, as for a program that blocks it or that runs in a
# background group): the program must see that no key can come and end as
# it does without a terminal (exit code 0 for batpanel and keypick, 1 for
# docview and birthin), not poll the dead terminal for ever.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
bindir="$(cd "$1" && pwd)"
e2e_require perl iconv

# pid: a program left polling (the fault this test is about) is ended when
# the script ends.
e2e_workdir pid
cd "$work" || exit 1

iconv -f UTF-8 -t BIG5 <<'MNU' | sed 's/$/\r/' >DEMO.MNU
TIME=0
MENU@H=20
MENU@V=5
MENU{
┌────────────────┐
│(1)選項一 (2)選項二             │
└────────────────┘
MENU}
KEY 1 1 第一項
KEY 2 2 第二項
MNU

# Runs "$@" in a pane with SIGHUP blocked; a parent that outlives the pane
# records the program's pid (pid) and, once it has ended, its exit code (rc).
start_blocked() {
  rm -f rc pid
  e2e_start perl -MPOSIX -e '
    $SIG{HUP} = "IGNORE";
    my $pid = fork();
    if (!$pid) { sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGHUP)); exec @ARGV; exit 127; }
    open(my $f, ">", "pid"); print $f "$pid\n"; close $f;
    waitpid($pid, 0);
    open($f, ">", "rc"); print $f (($? & 127) ? "signal " . ($? & 127) : $? >> 8), "\n"; close $f;
    sleep 30;' "$@"
}

# The pane goes away (tmux closes the terminal); the program must end.
hang_up_and_expect_end() {
  local what="$1" want="${2:-0}" i
  e2e_stop
  for ((i = 0; i < 50; ++i)); do
    [[ -s rc ]] && break
    sleep 0.1
  done
  if [[ ! -s rc ]]; then
    echo "FAIL: $what did not end after the hang-up: $(ps -o pid=,stat=,time=,comm= -p "$(cat pid)")" >&2
    exit 1
  fi
  e2e_check '"$(cat rc)" == "$want"' "$what after the hang-up: exit code $(cat rc)"
}

# --- keypick, with mouse reporting on ------------------------------------------
start_blocked "$bindir/keypick" 選: a b
e2e_wait_for "選:[A][B]"
hang_up_and_expect_end keypick

# --- batpanel with no idle limit -------------------------------------------------
start_blocked "$bindir/batpanel" DEMO.MNU
e2e_wait_for "第一項"
hang_up_and_expect_end batpanel

# --- the full-screen programs: DOCVIEW's list and BIRTHIN's form end with 1,
# as without a terminal --------------------------------------------------------
printf 'GUIDE    TXT         guide\r\n' >NDX.REF
printf 'text\r\n' >GUIDE.TXT
start_blocked "$bindir/docview"
e2e_wait_for "NDX.REF"
hang_up_and_expect_end docview 1
mkdir charts && cd charts || exit 1
start_blocked "$bindir/birthin"
sleep 1
hang_up_and_expect_end birthin 1
cd .. || exit 1

# --- a key typed just before the hang-up is still taken --------------------------
start_blocked "$bindir/keypick" 選: a b
e2e_wait_for "選:[A][B]"
e2e_type b
for ((i = 0; i < 50; ++i)); do [[ -s rc ]] && break; sleep 0.1; done
e2e_check '"$(cat rc 2>/dev/null)" == 2' "the key b: exit code $(cat rc 2>/dev/null)"
e2e_stop

echo "hang-up e2e: all passed"
