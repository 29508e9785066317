#!/usr/bin/python3
"""Writes tools/calgen/delta_t.dat, the observed delta T (TT - UT1) that
calgen turns dynamical time into UT with, from the tables that Skyfield
ships (Debian package python3-skyfield):

  - up to 1973: the splines of Table S15.2020 of Morrison, Stephenson,
    Hohenkerk and Zawilski, "Addendum 2020 to 'Measurement of the Earth's
    rotation: 720 BC to AD 2015'", Proc. R. Soc. A 477 (2021) 20200776;
    Skyfield's seam in 1971-1973 (the last spline's linear term adjusted
    to meet the first IERS value) included;
  - from 1973-01-02: the IERS Earth orientation values (finals2000A.all,
    UT1 - UTC with the leap seconds) as Skyfield 1.45 bundles them,
    measured to September 2022 and IERS's one-year prediction after it,
    to 2023-09-16.

One row a month (the 1st, 0h UTC) and the record's last day.  Skyfield is
under the MIT (Expat) licence; the tables are published scientific data.

    python3 tools/calgen/make_delta_t.py > tools/calgen/delta_t.dat
    python3 tools/calgen/make_delta_t.py --check tools/calgen/delta_t.dat

--check compares the file with what this Skyfield makes: exit 0 when the
same, 1 when not, 77 (skipped) without Skyfield or with another version of
it than the one the file names.
"""
import io
import sys

try:
    import numpy as np
    from skyfield import __version__ as skyfield_version
    from skyfield.api import load
except ImportError:
    if sys.argv[1:2] == ["--check"]:
        print("Skyfield (python3-skyfield) is not installed: not checked")
        sys.exit(77)
    raise

FIRST_YEAR = 1905


def write(out):
    ts = load.timescale(builtin=True)
    end_tt = ts.delta_t_table[0][-1]
    end = ts.tt_jd(end_tt).utc
    last = (int(end[0]), int(end[1]), int(round(end[2] + end[3] / 24.0)))
    dates = [(y, m, 1) for y in range(FIRST_YEAR, last[0] + 1) for m in range(1, 13)
             if (y, m, 1) <= last]
    if dates[-1] != last:
        dates.append(last)
    out.write(
        "# Delta T = TT - UT1 in seconds, at 0h UTC of each date: one row a month\n"
        "# from %d to the end of the record, %04d-%02d-%02d.\n"
        "# Before 1973: Table S15.2020 of Morrison, Stephenson, Hohenkerk and\n"
        "# Zawilski, Proc. R. Soc. A 477 (2021) 20200776 (Addendum 2020 to\n"
        "# 'Measurement of the Earth's rotation: 720 BC to AD 2015'), with the\n"
        "# 1971-1973 seam that meets the IERS values.  From 1973-01-02: IERS Earth\n"
        "# orientation (finals2000A.all), observed to September 2022, then IERS's\n"
        "# one-year prediction.  Both as bundled with Skyfield %s (MIT licence;\n"
        "# Debian package python3-skyfield).  calgen continues the record with\n"
        "# the long-term parabola of Stephenson, Morrison and Hohenkerk (2016).\n"
        "# Generated; do not edit.  Regenerate with:\n"
        "#   python3 tools/calgen/make_delta_t.py > tools/calgen/delta_t.dat\n"
        % (FIRST_YEAR, last[0], last[1], last[2], skyfield_version))
    for y, m, d in dates:
        t = ts.utc(y, m, d)
        out.write("%04d-%02d-%02d %8.4f\n" % (y, m, d, float(np.round(t.delta_t, 4))))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        committed = open(sys.argv[2], encoding="utf-8").read()
        if "Skyfield %s " % skyfield_version not in committed:
            print("%s was made with another Skyfield than %s: not checked"
                  % (sys.argv[2], skyfield_version))
            return 77
        made = io.StringIO()
        write(made)
        if made.getvalue() != committed:
            print("%s differs from what make_delta_t.py makes" % sys.argv[2])
            return 1
        return 0
    if len(sys.argv) != 1:
        sys.stderr.write("usage: make_delta_t.py [--check FILE]\n")
        return 2
    write(sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
