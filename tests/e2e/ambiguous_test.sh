#!/bin/bash
# BIRTHIN's chart box on a terminal that draws the East Asian ambiguous-
# width characters (box drawing, ○) in two cells, or in one: with
# AMBIGUOUS=auto (the default) it asks the terminal once, and a terminal
# here played by a script answers the cursor-position report as either
# kind would; the box gets a filler cell after each such character only on
# the narrow one.  AMBIGUOUS=narrow or wide in the settings is taken as it
# is, whatever the terminal would answer.  $1: directory of the built
# programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require python3
prog="$(cd "$1" && pwd)/birthin"
[[ -x "$prog" ]] || { echo "no $prog"; exit 1; }

e2e_workdir
cd "$work" || exit 1

# term.py CELLS OUT: runs birthin /ps2 on a pseudo-terminal of 80x25 that
# answers every cursor-position request as a terminal would after one
# ambiguous character at column 1 (column 1 + CELLS), types a birth into
# the form, and writes everything birthin wrote to OUT; prints the exit
# code and how many requests came.
cat >term.py <<'PY'
import os, pty, select, struct, sys, fcntl, termios, time
cells, out, prog = int(sys.argv[1]), sys.argv[2], sys.argv[3]
pid, fd = pty.fork()
if pid == 0:
    fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    os.execv(prog, [prog, "/ps2"])
got, asked, keys = b"", 0, [b"a", b"z", b"84\r", b"3\r", b"15", b"23", b"~"]
last = time.time()
while True:
    r, _, _ = select.select([fd], [], [], 0.2)
    if r:
        try:
            data = os.read(fd, 4096)
        except OSError:
            break
        if not data:
            break
        got += data
        while got.count(b"\x1b[6n") > asked:
            asked += 1
            os.write(fd, b"\x1b[1;%dR" % (1 + cells))
        last = time.time()
    elif keys and time.time() - last > 0.2 and b"\xe8\xab\x8b\xe6\x8c\x89" in got:  # 請按 on the form
        os.write(fd, keys.pop(0))
        last = time.time()
_, status = os.waitpid(pid, 0)
open(out, "wb").write(got)
print(os.waitstatus_to_exitcode(status), asked)
PY

run() {  # run CELLS SETTING: birthin's exit code and the request count
  mkdir -p "home-$1-$2"
  [[ -n $2 ]] && printf 'AMBIGUOUS=%s\n' "$2" >"home-$1-$2/settings"
  CHARTSUITE_HOME="$work/home-$1-$2" LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm \
    timeout 30 python3 term.py "$1" "out-$1-$2" "$prog"
}
# The lunar date's line of the box: its left border, then the text.
narrow_line='│ 農曆  84年'  # the border's filler cell, then the line's own blank
wide_line='│農曆  84年'

# auto: one request, answered as a wide terminal does, then as a narrow one.
r="$(run 2 "")"
[[ $r == "0 1" ]] || e2e_fail "auto, wide answer: exit code and requests: $r"
grep -qF "$wide_line" out-2- || e2e_fail "auto, wide answer: the box has fillers: $(grep -aF 農曆 out-2- | tail -1)"
grep -qF "$narrow_line" out-2- && e2e_fail "auto, wide answer: a filler after the border"
r="$(run 1 "")"
[[ $r == "0 1" ]] || e2e_fail "auto, narrow answer: exit code and requests: $r"
grep -qF "$narrow_line" out-1- || e2e_fail "auto, narrow answer: no filler after the border: $(grep -aF 農曆 out-1- | tail -1)"
# The request leaves nothing: the ○ written for it is erased on its row.
grep -qaF $'\r○\e[6n\r\e[K' out-1- || e2e_fail "the probe's character is not erased after the answer"

# A setting is taken as it is: no request.
r="$(run 2 narrow)"
[[ $r == "0 0" ]] || e2e_fail "AMBIGUOUS=narrow: exit code and requests: $r"
grep -qF "$narrow_line" out-2-narrow || e2e_fail "AMBIGUOUS=narrow: no filler"
r="$(run 1 wide)"
[[ $r == "0 0" ]] || e2e_fail "AMBIGUOUS=wide: exit code and requests: $r"
grep -qF "$wide_line" out-1-wide || e2e_fail "AMBIGUOUS=wide: fillers in the box"
echo "ambiguous width: passed"
