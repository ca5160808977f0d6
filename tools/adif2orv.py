#!/usr/bin/env python3
"""Converts an ADIF log (.adi) into the stand-in ORIVEL log format.

    adif2orv.py in.adi [--out orivel.ovd]

Output: Shift-JIS text, CRLF line ends, one record per ADIF record, eleven
TAB-separated fields: Call, Date, Time, Code, QSL, His, My, Freq, Mode, Name,
QTH (docs/standins.md). How each field is made:

  Call  call, upper-cased; an empty call stays empty
  Date  qso_date YYYYMMDD as yy/mm/dd (empty when missing or malformed)
  Time  time_on as HHMM
  Code  gridsquare, cut to 6 characters (ADIF has no Japanese area code)
  QSL   three characters: 'N' first when qsl_sent is N or I (no card to be
        sent: the N mark), else a space; a space; 'J' third when qsl_rcvd is
        Y or V (card received), else a space (not received)
  His   rst_sent (the report given to the other station)
  My    rst_rcvd (the report received)
  Freq  freq in MHz, trailing zeros dropped; a value of a million or more is
        taken as Hz (some programs write Hz); without freq, the band's MHz
  Mode  submode when present, else mode
  Name  name
  QTH   qth when present, else country

Tag names are matched without regard to case; lengths are byte counts, and a
non-ASCII value whose length falls short of the next tag (a program that
counted characters) runs on to that tag. Values are read as UTF-8 (Latin-1
when they are not UTF-8) and written as Shift-JIS, characters that Shift-JIS
lacks becoming '?'. TAB, CR and LF inside a value become spaces.
"""

import argparse
import re
import sys

ENCODING = "cp932"
TAG = re.compile(rb"<([A-Za-z0-9_]+)(?::(\d+))?(?::[A-Za-z])?>")
HZ_THRESHOLD = 1_000_000.0
HZ_PER_MHZ = 1_000_000.0
MHZ_DECIMALS = 6
TIME_DIGITS = 4
CODE_LENGTH = 6
NO_CARD = ("N", "I")
RECEIVED = ("Y", "V")

BAND_MHZ = {"2190m": "0.136", "630m": "0.475", "160m": "1.9", "80m": "3.5", "60m": "5", "40m": "7",
            "30m": "10", "20m": "14", "17m": "18", "15m": "21", "12m": "24", "10m": "28", "6m": "50",
            "4m": "70", "2m": "144", "1.25m": "222", "70cm": "430", "33cm": "902", "23cm": "1200",
            "13cm": "2400", "9cm": "3400", "6cm": "5600", "3cm": "10000"}


def decode(value):
    try:
        return value.decode("utf-8")
    except UnicodeDecodeError:
        return value.decode("latin-1")


def parse_adif(data):
    """The records of an ADIF file, each a dict of lower-case tag name to text."""
    header_end = re.search(rb"<eoh>", data, re.IGNORECASE)
    at = header_end.end() if header_end else 0
    records, record = [], {}
    while True:
        tag = TAG.search(data, at)
        if tag is None:
            break
        name = tag.group(1).decode("ascii").lower()
        at = tag.end()
        if name == "eor":
            records.append(record)
            record = {}
            continue
        if tag.group(2) is None:
            continue
        end = at + int(tag.group(2))
        value = data[at:end]
        next_tag = data.find(b"<", end)
        rest = data[end:next_tag if next_tag >= 0 else len(data)]
        if rest.strip() and any(b >= 0x80 for b in value):
            value += rest.rstrip()
            end += len(rest)
        record[name] = decode(value)
        at = end
    return records


def clean(text):
    return text.replace("\t", " ").replace("\r", " ").replace("\n", " ").strip()


def date_field(qso_date):
    digits = qso_date.strip()
    if len(digits) != 8 or not digits.isdigit():
        return ""
    return "%s/%s/%s" % (digits[2:4], digits[4:6], digits[6:8])


def time_field(time_on):
    digits = time_on.strip()
    if not digits.isdigit():
        return ""
    return digits.zfill(TIME_DIGITS)[:TIME_DIGITS]


def qsl_field(record):
    sent = record.get("qsl_sent", "").strip().upper()[:1]
    received = record.get("qsl_rcvd", "").strip().upper()[:1]
    return ("N" if sent in NO_CARD else " ") + " " + ("J" if received in RECEIVED else " ")


def freq_field(record):
    text = record.get("freq", "").strip()
    try:
        value = float(text)
    except ValueError:
        return BAND_MHZ.get(record.get("band", "").strip().lower(), "")
    if value >= HZ_THRESHOLD:
        value /= HZ_PER_MHZ
    formatted = ("%.*f" % (MHZ_DECIMALS, value)).rstrip("0").rstrip(".")
    return formatted or "0"


def convert(record):
    """The eleven field texts of one record."""
    get = lambda name: clean(record.get(name, ""))  # noqa: E731
    return [
        get("call").upper(),
        date_field(get("qso_date")),
        time_field(get("time_on")),
        get("gridsquare")[:CODE_LENGTH],
        qsl_field(record),
        get("rst_sent"),
        get("rst_rcvd"),
        freq_field(record),
        get("submode") or get("mode"),
        get("name"),
        get("qth") or get("country"),
    ]


def to_log(records):
    return b"".join("\t".join(convert(r)).encode(ENCODING, errors="replace") + b"\r\n" for r in records)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Converts an ADIF log into the stand-in ORIVEL log format.")
    parser.add_argument("adif", help="ADIF file (.adi)")
    parser.add_argument("--out", default="orivel.ovd", help="output file (default orivel.ovd)")
    args = parser.parse_args(argv)
    with open(args.adif, "rb") as source:
        records = parse_adif(source.read())
    with open(args.out, "wb") as out:
        out.write(to_log(records))
    print("%d records written to %s" % (len(records), args.out), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
