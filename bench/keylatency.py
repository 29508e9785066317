#!/usr/bin/env python3
"""Key latency in tmux, each program against a reference, as ratios.

  python3 bench/keylatency.py BUILD/bin [--trials N]

1. DOCVIEW's End on a 32,767-line document against less's G on the same
   file (target: ratio <= 1.2).
2. BATPANEL's highlight move (Right, Left) against a terminal echo: the
   line discipline echoing a typed key for `cat`, a key's round trip with no
   program work (target: ratio <= 1.2).  Beside it, against a program's
   echo (`cat` on a raw terminal: woken by the key, it writes it back), the
   same round trip with the least work a program can do; on a loaded
   machine the wake-up alone can take longer than the kernel's echo.

Every program runs in a tmux server of its own, attached in control mode,
which reports each piece of output the pane gets as it gets it.  A trial
sends one key and takes the time from sending it to the last piece of the
answer (the output that follows until it has been quiet for a while); the
median over the trials is compared.  The two sides of a ratio alternate
trial by trial in the same run, so that the machine's load falls on both.
"""
import argparse
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

QUIET = 0.15  # s of silence that ends an answer


def decode(data):
    """The bytes of a %output line's data (octal escapes for control bytes)."""
    out = bytearray()
    i = 0
    while i < len(data):
        c = data[i]
        if c == 0x5C and data[i + 1:i + 4].isdigit() and len(data[i + 1:i + 4]) == 3:
            out.append(int(data[i + 1:i + 4], 8))
            i += 4
        else:
            out.append(c)
            i += 1
    return bytes(out)


class Session:
    """One program in an 80x25 tmux pane, its output timed as it comes."""

    count = 0

    def __init__(self, cmd, cwd, env=None):
        Session.count += 1
        self.socket = "keylatency-%d-%d" % (os.getpid(), Session.count)
        e = dict(os.environ, LANG="C.UTF-8", TERM="xterm-256color")
        e.update(env or {})
        self.proc = subprocess.Popen(
            ["tmux", "-L", self.socket, "-f", "/dev/null", "-C", "new-session", "-x", "80",
             "-y", "25", "-c", cwd] + cmd,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            env=e, bufsize=0)
        self.lock = threading.Lock()
        self.chunks = []  # (time, bytes) of the pane's output
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.command("refresh-client -C 80x25")

    def _read(self):
        pending = b""
        fd = self.proc.stdout.fileno()
        while True:
            r, _, _ = select.select([fd], [], [], 1.0)
            if not r:
                if self.proc.poll() is not None:
                    return
                continue
            data = os.read(fd, 65536)
            now = time.perf_counter()
            if not data:
                return
            pending += data
            *lines, pending = pending.split(b"\n")
            for line in lines:
                if line.startswith(b"%output "):
                    payload = line.split(b" ", 2)[2] if line.count(b" ") >= 2 else b""
                    with self.lock:
                        self.chunks.append((now, decode(payload)))

    def command(self, text):
        self.proc.stdin.write(text.encode() + b"\n")

    def keys(self, *names):
        """Sends keys; returns the time they were sent."""
        with self.lock:
            self.chunks.clear()
        t0 = time.perf_counter()
        self.command("send-keys " + " ".join(names))
        return t0

    def answer(self, t0, marker, timeout=20.0):
        """Seconds from t0 to the last piece of output, once `marker` has
        come and the output has been quiet for QUIET."""
        end = time.monotonic() + timeout
        seen = False
        while time.monotonic() < end:
            time.sleep(0.01)
            with self.lock:
                chunks = list(self.chunks)
            if not seen:
                seen = marker.encode() in b"".join(c for _, c in chunks)
                continue
            if chunks and time.perf_counter() - chunks[-1][0] >= QUIET:
                return chunks[-1][0] - t0
        raise RuntimeError("no %r on the screen of %s" % (marker, self.socket))

    def wait_for(self, marker, timeout=20.0):
        """Waits for `marker` in the output since the last keys."""
        self.answer(time.perf_counter(), marker, timeout)

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("bin", help="directory of the built programs")
    ap.add_argument("--trials", type=int, default=21)
    args = ap.parse_args()
    bindir = os.path.abspath(args.bin)
    for tool in ("tmux", "less", "cat"):
        if not shutil.which(tool):
            sys.exit("keylatency: %s is not installed" % tool)
    menu = os.path.join(bindir, "..", "share", "chartsuite", "examples", "WORKFLOW.MNU")
    if not os.path.exists(menu):
        sys.exit("keylatency: no %s (build the suite first)" % menu)

    work = tempfile.mkdtemp(prefix="keylatency")
    sessions = []
    try:
        with open(os.path.join(work, "DOC.TXT"), "wb") as f:
            for n in range(1, 32768):
                f.write(b"line %05d of the benchmark document, text to fill the row\r\n" % n)
        with open(os.path.join(work, "NDX.REF"), "wb") as f:
            f.write(b"DOC      TXT         benchmark document\r\n")
        shutil.copy(menu, work)

        # DOCVIEW's End against less's G.
        docview = Session([os.path.join(bindir, "docview")], work)
        less = Session(["less", "DOC.TXT"], work, {"LESS": "", "LESSHISTFILE": "-"})
        sessions += [docview, less]
        docview.wait_for("DOC")
        t0 = docview.keys("Enter")
        docview.answer(t0, "line 00001")
        less.wait_for("line 00001")
        # End and G are timed; Home and g bring the first page back.
        sides = ((docview, "End", "Home"), (less, "G", "g"))
        times = ([], [])
        for i in range(args.trials):
            for side, (sess, to_end, to_top) in enumerate(sides):
                t0 = sess.keys(to_end)
                times[side].append(sess.answer(t0, "line 32767") * 1000)
                sess.answer(sess.keys(to_top), "line 00001")
        dv, ls = statistics.median(times[0]), statistics.median(times[1])
        print("docview End  %7.2f ms   less G  %7.2f ms   ratio %.2f (target <= 1.2)"
              % (dv, ls, dv / ls))
        for s in (docview, less):
            s.close()
        sessions.clear()

        # BATPANEL's highlight move against a terminal echo.
        batpanel = Session([os.path.join(bindir, "batpanel"), "WORKFLOW.MNU"], work)
        echo = Session(["cat"], work)
        catEcho = Session(["sh", "-c", "stty raw -echo; echo ready; exec cat"], work)
        sessions += [batpanel, echo, catEcho]
        batpanel.wait_for("(Q)")
        catEcho.wait_for("ready")
        time.sleep(0.3)
        bp, ec, pc = [], [], []
        for i in range(args.trials):
            key = "Right" if i % 2 == 0 else "Left"
            t0 = batpanel.keys(key)
            bp.append(batpanel.answer(t0, "\x1b") * 1000)  # any redraw of the highlight
            t0 = echo.keys("x")
            ec.append(echo.answer(t0, "x") * 1000)
            t0 = catEcho.keys("x")
            pc.append(catEcho.answer(t0, "x") * 1000)
        b, e, c = statistics.median(bp), statistics.median(ec), statistics.median(pc)
        print("batpanel move %7.2f ms   echo    %7.2f ms   ratio %.2f (target <= 1.2)"
              % (b, e, b / e))
        print("batpanel move %7.2f ms   cat raw %7.2f ms   ratio %.2f (a program's echo)"
              % (b, c, b / c))
    finally:
        for s in sessions:
            s.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
