#!/usr/bin/python3
"""Checks the committed term tables against an independent computation: the
Sun of ERFA (Debian python3-erfa: eraEpv00 Earth, eraAb aberration, the
IAU 2006/2000A precession-nutation of eraPnm06a) and the delta T of Skyfield
(python3-skyfield, its bundled IERS and Morrison-Stephenson-Hohenkerk
tables and its continuation after them).

For every term of 1912..2101 it finds the moment of the Sun's apparent
longitude, in UTC+8, and compares it with the jc_Bar field (day and hour)
of calendar/tables.inc and, for a jie, with calendar/jie_minutes.inc.  A
moment within MARGIN seconds of the edge its field truncates at is counted
apart (the two computations may differ by a second or two there).

    python3 tools/calgen/check_terms_erfa.py [FIRST LAST] [--list]

Prints the counts for FIRST..LAST (1912..2025 by default), with --list every
disagreement, and exits 1 when a field away from an edge disagrees (77,
skipped, when ERFA or Skyfield is not installed).
"""
import math
import os
import re
import sys
import warnings

try:
    import erfa
    import numpy as np
    from skyfield.api import load
except ImportError:
    print("ERFA or Skyfield (python3-erfa, python3-skyfield) is not installed: not checked")
    sys.exit(77)

# eraEpv00 warns past 2100; its error grows slowly there (2101 is the table's
# last year).
warnings.filterwarnings("ignore", message=".*outside.*")

MARGIN = 2.0  # seconds
HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, "..", ".."))
NAMES = ["小寒", "大寒", "立春", "雨水", "驚蟄", "春分", "清明", "穀雨",
         "立夏", "小滿", "芒種", "夏至", "小暑", "大暑", "立秋", "處暑",
         "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"]
DJM0 = 2400000.5
C_AU_PER_DAY = 173.1446326846693


def sun_apparent(tt):
    """Apparent geocentric ecliptic longitude of the Sun, degrees, of date."""
    pvh, pvb = erfa.epv00(DJM0, tt - DJM0)
    p = -pvh[0]                      # Sun from the Earth, BCRS, au (geometric)
    # Light time: the Sun where it was when the light left (its barycentric
    # motion over ~8 minutes is a few km and is kept).
    dist = float(np.linalg.norm(p))
    pvh2, pvb2 = erfa.epv00(DJM0, tt - DJM0 - dist / C_AU_PER_DAY)
    sun_bary_then = pvb2[0] - pvh2[0]
    p = sun_bary_then - pvb[0]
    dist = float(np.linalg.norm(p))
    v = pvb[1] / C_AU_PER_DAY
    bm1 = math.sqrt(1.0 - float(v @ v))
    ppr = erfa.ab(p / dist, v, dist, bm1)
    rnpb = erfa.pnm06a(DJM0, tt - DJM0)     # GCRS -> true equator and equinox of date
    x, y, z = rnpb @ ppr
    _, deps = erfa.nut06a(DJM0, tt - DJM0)
    eps = erfa.obl06(DJM0, tt - DJM0) + deps
    lam = math.atan2(y * math.cos(eps) + z * math.sin(eps), x)
    return math.degrees(lam) % 360.0


def solve(target, tt):
    for _ in range(30):
        d = (target - sun_apparent(tt) + 180.0) % 360.0 - 180.0
        step = d * 365.2422 / 360.0
        tt += step
        if abs(step) < 1e-9:
            break
    return tt


def committed():
    text = open(os.path.join(TOP, "calendar", "tables.inc"), encoding="utf-8").read()
    jc = text[text.index("jc_Bar"):]
    jc = re.findall(r'"([^"]*)"', jc[:jc.index("}};")])
    fields = {}
    for row in jc:
        f = row.split()
        fields[int(f[0]) + 1911] = f[1:]
    minutes = {}
    for line in open(os.path.join(TOP, "calendar", "jie_minutes.inc"), encoding="utf-8"):
        m = re.match(r"\s*\{\{([^}]*)\}\},\s*//\s*(\d+)", line)
        if m:
            minutes[int(m.group(2))] = [int(v) for v in m.group(1).split(",")]
    return fields, minutes


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    listing = "--list" in sys.argv[1:]
    first, last = (int(args[0]), int(args[1])) if len(args) == 2 else (1912, 2025)
    ts = load.timescale(builtin=True)
    fields, minutes = committed()
    hours = [0, 0, 0]   # agree, near an hour edge, disagree
    mins = [0, 0, 0]
    offs = []
    for y in range(first, last + 1):
        for k in range(24):
            month = k // 2 + 1
            guess = ts.utc(y, month, 6 if k % 2 == 0 else 21).tt
            tt = solve((285.0 + 15.0 * k) % 360.0, guess)
            ut = tt - float(ts.tt_jd(tt).delta_t) / 86400.0
            local = ut + 8.0 / 24.0 + 0.5           # days from 0h, JD-style
            day = math.floor(local)
            secs = (local - day) * 86400.0
            hh, rem = divmod(secs, 3600.0)
            mm = rem / 60.0
            yy, mo, dd, _ = erfa.jd2cal(day, 0.0)
            stamp = "%04d-%02d-%02d %02d:%02d:%02d" % (yy, mo, dd, hh, int(mm), int(rem % 60))
            want = "%02d%02d" % (dd, hh)
            have = fields[y][k]
            to_hour = min(rem, 3600.0 - rem)
            if have == want:
                hours[0] += 1
            elif to_hour < MARGIN:
                hours[1] += 1
            else:
                hours[2] += 1
                offs.append("hour %s %s UTC+8 (ERFA) field %s, table %s" % (NAMES[k], stamp, want, have))
            if k % 2 == 0:
                to_minute = min(rem % 60.0, 60.0 - rem % 60.0)
                table_min = minutes[y][k // 2]
                if to_minute < MARGIN:
                    mins[1] += 1
                elif have == want and table_min == int(mm):
                    mins[0] += 1
                else:
                    mins[2] += 1
                    offs.append("minute %s %s UTC+8 (ERFA), table %s:%02d" %
                                (NAMES[k], stamp, have, table_min))
    print("%d..%d, ERFA Sun with Skyfield's delta T, edge margin %.0f s:" % (first, last, MARGIN))
    print("  term fields (day, hour): %d agree, %d within the margin of an hour edge, %d disagree"
          % tuple(hours))
    print("  jie minutes: %d agree, %d within the margin of a minute edge, %d disagree"
          % tuple(mins))
    if listing:
        for line in offs:
            print("  " + line)
    return 1 if offs else 0


if __name__ == "__main__":
    sys.exit(main())
