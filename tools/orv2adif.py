#!/usr/bin/env python3
"""Makes a file of electronic confirmations (ADIF) from a stand-in ORIVEL log,
for the pictures of the guide: every Nth contact whose card has not come,
as a confirmation service would send it back.

    orv2adif.py orivel.ovd [--every N] [--misses] [--out confirmations.adi]

The log's times are taken as UTC; Freq (MHz) and Mode are copied.
"""

import argparse
import sys

ENCODING = "cp932"
CALL, DATE, TIME, QSL, FREQ, MODE = 0, 1, 2, 4, 7, 8


def field(name, value):
    return "<%s:%d>%s " % (name, len(value.encode("utf-8")), value)


def confirmations(lines, every, misses):
    picked = []
    out = ["Confirmations made from a stand-in log\r\n<PROGRAMID:8>orv2adif<EOH>\r\n"]
    unreceived = 0
    for line in lines:
        f = line.split("\t")
        if len(f) <= MODE or not f[CALL] or len(f[DATE]) != 8 or len(f[QSL]) < 3 or f[QSL][2] != " ":
            continue
        unreceived += 1
        if unreceived % every:
            continue
        date = ("20" if f[DATE][:2] < "50" else "19") + f[DATE].replace("/", "")
        picked.append((f[CALL], date, f[TIME], f[FREQ].strip(), f[MODE]))
    # A few that a service sends back and the log does not hold as they say:
    # a station not in the log, a contact on another band, in another mode,
    # a year off.
    if misses and len(picked) >= 3:
        (call, date, time, freq, mode) = picked[0]
        picked.append(("JA1ZZZ", date, time, freq, mode))
        picked.append((call, date, time, "7" if freq == "430" else "430", mode))
        (call, date, time, freq, mode) = picked[1]
        picked.append((call, date, time, freq, "FT8" if mode == "CW" else "CW"))
        (call, date, time, freq, mode) = picked[2]
        picked.append((call, str(int(date[:4]) - 1) + date[4:], time, freq, mode))
    for (call, date, time, freq, mode) in picked:
        out.append(field("CALL", call) + field("QSO_DATE", date) + field("TIME_ON", time) + field("FREQ", freq) +
                   field("MODE", mode) + field("QSL_RCVD", "Y") + "<EOR>\r\n")
    return "".join(out)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Makes confirmations (ADIF) from a stand-in ORIVEL log.")
    parser.add_argument("log", help="stand-in log (orivel.ovd)")
    parser.add_argument("--every", type=int, default=7, help="confirm every Nth unreceived contact (default 7)")
    parser.add_argument("--misses", action="store_true", help="add a few confirmations that match no contact")
    parser.add_argument("--out", default="confirmations.adi", help="output file (default confirmations.adi)")
    args = parser.parse_args(argv)
    with open(args.log, "rb") as source:
        lines = [l for l in source.read().decode(ENCODING, errors="replace").splitlines() if not l.startswith("#")]
    with open(args.out, "w", encoding="utf-8", newline="") as out:
        out.write(confirmations(lines, args.every, args.misses))
    return 0


if __name__ == "__main__":
    sys.exit(main())
