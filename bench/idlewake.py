#!/usr/bin/env python3
"""Wake-ups of a program that waits for a key, per second, in tmux.

  python3 bench/idlewake.py BUILD/bin [--seconds S]

BATPANEL (a menu with the default idle limit), KEYPICK (a question) and
DOCVIEW's viewer (for comparison) each run in a tmux server of their own and
are left alone for S seconds (default 20); the program's voluntary context
switches (/proc/PID/status) before and after give its wake-ups per second.
A program that waits in one poll whose timeout is the time left to its idle
limit wakes about never: the target is below 1 a second for each (a wait
that polls every 10 ms wakes about 100 times a second).
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time


def switches(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    raise RuntimeError("no voluntary_ctxt_switches")


def measure(sock, cwd, argv, seconds):
    tmux = ["tmux", "-L", sock, "-f", "/dev/null"]
    cmd = "exec env LANG=C.UTF-8 " + " ".join(f"'{a}'" for a in argv)
    subprocess.run(tmux + ["new-session", "-d", "-x", "80", "-y", "25", "-c", cwd, cmd],
                   check=True)
    try:
        time.sleep(1.0)  # drawn and waiting
        pid = int(subprocess.run(tmux + ["display-message", "-p", "#{pane_pid}"],
                                 capture_output=True, text=True, check=True).stdout)
        before = switches(pid)
        time.sleep(seconds)
        after = switches(pid)
        return (after - before) / seconds
    finally:
        subprocess.run(tmux + ["kill-server"], stderr=subprocess.DEVNULL)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--seconds", type=float, default=20.0)
    a = ap.parse_args()
    bindir = os.path.abspath(a.bin)
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "DEMO.MNU"), "wb") as f:
            f.write(b"MENU@H=10\r\nMENU@V=5\r\nMENU{\r\n(1)One (2)Two\r\nMENU}\r\n"
                    b"KEY 1 1 one\r\nKEY 2 2 two\r\n")
        with open(os.path.join(work, "NDX.REF"), "wb") as f:
            f.write(b"DOC      TXT         doc\r\n")
        with open(os.path.join(work, "DOC.TXT"), "wb") as f:
            f.write(b"".join(b"line %d\r\n" % i for i in range(1, 200)))
        runs = [
            ("batpanel", [f"{bindir}/batpanel", "DEMO.MNU"]),
            ("keypick", [f"{bindir}/keypick", "choose:", "1", "2"]),
            ("docview", [f"{bindir}/docview"]),
        ]
        worst = 0.0
        for name, argv in runs:
            rate = measure(f"idlewake-{os.getpid()}-{name}", work, argv, a.seconds)
            worst = max(worst, rate) if name != "docview" else worst
            print(f"{name:9s} {rate:7.2f} wake-ups/s over {a.seconds:g} s idle")
        print(f"batpanel and keypick: {'within' if worst < 1 else 'over'} the target of < 1/s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
