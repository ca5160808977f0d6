#!/usr/bin/env python3
"""Writes a deterministic stand-in log (orivel.ovd) of N amateur radio contacts.

The format is the one the stand-in ORIVEL library reads (docs/standins.md):
Shift-JIS text, CRLF line ends, eleven TAB-separated fields per record:
Call, Date, Time, Code, QSL, His, My, Freq, Mode, Name, QTH.

    genlog.py N [--seed S] [--out orivel.ovd]
               [--unreceived-every K] [--no-n-marks]

The same N, seed and options always give the same bytes. A million records
take a few seconds: every column is drawn in one call from small pools of
ready-made byte strings, and lines are built in a single pass.
"""

import argparse
import datetime
import random
import sys

ENCODING = "cp932"

# Stations in the log: how many distinct ones, and how they are made.
STATION_POOL = 20000
JA_PREFIXES = ["JA", "JH", "JR", "JE", "JF", "JG", "JI", "JJ", "JK", "JL", "JM", "JN", "JO", "JP", "JQ", "JS"]
SEVEN_PREFIXES = ["7K", "7L", "7M", "7N"]
SEVEN_AREAS = "1234"  # the 7K-7N series is issued in areas 1 to 4 only
SEVEN_SHARE = 0.15
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
# Foreign stations: a few well-known calls, and prefixes with their country.
FIXED_FOREIGN = [("W1AW", "USA"), ("VK2ABC", "AUSTRALIA"), ("DL1XYZ", "GERMANY"), ("BV2AA", "TAIWAN")]
FOREIGN_PREFIXES = [("W", "USA"), ("K", "USA"), ("N", "USA"), ("VK", "AUSTRALIA"), ("DL", "GERMANY"),
                    ("BV", "TAIWAN"), ("HL", "KOREA"), ("BY", "CHINA"), ("UA", "RUSSIA"), ("G", "ENGLAND"),
                    ("F", "FRANCE"), ("VE", "CANADA"), ("ZL", "NEW ZEALAND"), ("KH6", "HAWAII"),
                    ("DU", "PHILIPPINES"), ("YB", "INDONESIA")]
FIXED_FOREIGN_SHARE = 0.2
FOREIGN_SHARE = 0.08
PORTABLE_SHARE = 0.06
PORTABLE_SUFFIXES = [" /P", " /1", " /2", " /3", " /0"]

SURNAMES = ["山田", "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "中村", "小林", "加藤",
            "吉田", "山本", "松本", "井上", "木村", "林", "斎藤", "清水", "山口", "森"]
GIVEN_NAMES = ["太郎", "一郎", "健二", "誠", "博", "茂", "清", "花子", "洋子", "恵子",
               "和夫", "正", "勝", "明美", "修", "実", "隆", "進", "浩", "聡"]
ROMAJI_SURNAMES = ["YAMADA", "SATO", "SUZUKI", "TAKAHASHI", "TANAKA", "ITO", "WATANABE", "NAKAMURA"]
ROMAJI_GIVEN = ["TARO", "ICHIRO", "KENJI", "MAKOTO", "HIROSHI", "HANAKO", "YOKO", "KEIKO"]
FOREIGN_NAMES = ["JOHN", "BOB", "HANS", "MIKE", "CHEN", "PETER", "ANNA", "BILL"]
FULL_WIDTH_SPACE = "\u3000"
ROMAJI_SHARE = 0.25
UNNAMED_SHARE = 0.05

# Japanese places by call area (the digit of the call sign): a six-digit
# (city and ward) code, a four-digit (city) code, and the QTH.
PLACES = {
    "1": [("100101", "1001", "東京都千代田区"), ("100104", "1001", "東京都新宿区"), ("100113", "1001", "東京都渋谷区"),
          ("100110", "1001", "東京都目黒区"), ("1002", "1002", "東京都八王子市"),
          ("110101", "1101", "神奈川県横浜市鶴見区"), ("1104", "1104", "神奈川県横須賀市"),
          ("120101", "1201", "千葉県千葉市中央区"), ("130101", "1301", "埼玉県さいたま市西区")],
    "2": [("200101", "2001", "愛知県名古屋市千種区"), ("1801", "1801", "静岡県静岡市"), ("1901", "1901", "岐阜県岐阜市")],
    "3": [("250101", "2501", "大阪府大阪市都島区"), ("2510", "2510", "大阪府堺市"), ("2201", "2201", "京都府京都市"),
          ("270101", "2701", "兵庫県神戸市東灘区")],
    "4": [("3501", "3501", "広島県広島市"), ("3101", "3101", "岡山県岡山市")],
    "5": [("3801", "3801", "愛媛県松山市"), ("3601", "3601", "香川県高松市")],
    "6": [("400101", "4001", "福岡県福岡市東区"), ("4701", "4701", "沖縄県那覇市"), ("4401", "4401", "熊本県熊本市")],
    "7": [("0601", "0601", "宮城県仙台市"), ("0501", "0501", "岩手県盛岡市")],
    "8": [("010101", "0101", "北海道札幌市中央区"), ("0102", "0102", "北海道函館市")],
    "9": [("3001", "3001", "石川県金沢市"), ("2801", "2801", "富山県富山市")],
    "0": [("0901", "0901", "長野県長野市"), ("1501", "1501", "新潟県新潟市")],
}
SIX_DIGIT_SHARE = 0.6

# Band, mode and reports (His, My) with how often they occur.
RADIO = [(("7", "CW", "599", "599"), 14), (("7", "SSB", "59", "59"), 10), (("14", "CW", "599", "579"), 6),
         (("14", "SSB", "59", "57"), 5), (("21", "SSB", "59", "59"), 5), (("21", "CW", "599", "599"), 3),
         (("28", "SSB", "59", "59"), 3), (("50", "SSB", "59", "59"), 5), (("50", "AM", "59", "59"), 1),
         (("144", "FM", "59", "59"), 10), (("144", "SSB", "59", "59"), 2), (("430", "FM", "59", "59"), 12),
         (("1200", "FM", "59", "59"), 2), (("3.5", "CW", "599", "599"), 4), (("3.5", "SSB", "59", "59"), 2),
         (("1.9", "CW", "599", "599"), 2), (("14", "RTTY", "599", "599"), 1), (("7", "FT8", "599", "599"), 4),
         (("14", "FT8", "599", "599"), 3), (("50", "FT8", "599", "599"), 2)]

# QSL status: first byte the N mark (or J, a card sent through the bureau),
# third byte the receipt mark; a space there means not yet received.
UNRECEIVED = [("N  ", 3), ("   ", 3), ("J  ", 4)]
UNRECEIVED_WITHOUT_N = [("   ", 1), ("J  ", 1)]
RECEIVED = [("J *", 6), ("J J", 3), ("N *", 2), ("  *", 1), ("N J", 1)]
UNRECEIVED_SHARE = 1.0 / 3.0

FIRST_DAY = datetime.date(2019, 1, 1)
LAST_DAY = datetime.date(2026, 12, 31)
MINUTES_PER_DAY = 24 * 60
MINUTES_PER_HOUR = 60


def encode(text):
    return text.encode(ENCODING)


def random_letters(rng, count):
    return "".join(rng.choice(LETTERS) for _ in range(count))


def make_station(rng):
    """A station: its call sign, area code and the Name/QTH pair, as bytes."""
    if rng.random() < FOREIGN_SHARE:
        if rng.random() < FIXED_FOREIGN_SHARE:
            call, country = rng.choice(FIXED_FOREIGN)
        else:
            prefix, country = rng.choice(FOREIGN_PREFIXES)
            call = "%s%d%s" % (prefix, rng.randrange(10), random_letters(rng, rng.choice((2, 3))))
        return encode(call), b"", encode(rng.choice(FOREIGN_NAMES) + "\t" + country)

    if rng.random() < SEVEN_SHARE:
        prefix, area, suffix_length = rng.choice(SEVEN_PREFIXES), rng.choice(SEVEN_AREAS), 3
    else:
        prefix, area, suffix_length = rng.choice(JA_PREFIXES), str(rng.randrange(10)), rng.choice((2, 3, 3))
    call = prefix + area + random_letters(rng, suffix_length)
    if rng.random() < PORTABLE_SHARE:
        call += rng.choice(PORTABLE_SUFFIXES)
    six, four, qth = rng.choice(PLACES[area])
    code = six if rng.random() < SIX_DIGIT_SHARE else four
    if rng.random() < UNNAMED_SHARE:
        name = ""
    elif rng.random() < ROMAJI_SHARE:
        name = rng.choice(ROMAJI_GIVEN) + " " + rng.choice(ROMAJI_SURNAMES)
    else:
        name = rng.choice(SURNAMES) + FULL_WIDTH_SPACE + rng.choice(GIVEN_NAMES)
    return encode(call), encode(code), encode(name + "\t" + qth)


def weighted(pairs):
    return [encode(v) for v, _ in pairs], [w for _, w in pairs]


def radio_pool():
    """The His, My, Freq and Mode fields, ready joined, with their weights."""
    return [encode("\t".join((his, my, freq, mode))) for (freq, mode, his, my), _ in RADIO], [w for _, w in RADIO]


def qsl_column(rng, count, every, no_n_marks):
    unreceived, unreceived_weights = weighted(UNRECEIVED_WITHOUT_N if no_n_marks else UNRECEIVED)
    received, received_weights = weighted(RECEIVED)
    if every:
        column = rng.choices(received, received_weights, k=count)
        marks = range(every - 1, count, every)
        column[every - 1::every] = rng.choices(unreceived, unreceived_weights, k=len(marks))
        return column
    share = UNRECEIVED_SHARE
    pool = unreceived + received
    weights = [w * share / sum(unreceived_weights) for w in unreceived_weights] + \
              [w * (1 - share) / sum(received_weights) for w in received_weights]
    return rng.choices(pool, weights, k=count)


def date_column(count):
    days = (LAST_DAY - FIRST_DAY).days + 1
    day_texts = [encode((FIRST_DAY + datetime.timedelta(days=d)).strftime("%y/%m/%d")) for d in range(days)]
    # A log is written in the order of the contacts: dates never go back.
    return [day_texts[i * days // count] for i in range(count)] if count else []


def generate(count, seed, every=0, no_n_marks=False):
    """The log's bytes."""
    rng = random.Random(seed)
    stations = [make_station(rng) for _ in range(min(STATION_POOL, max(count, 1)))]
    times = [encode("%02d%02d" % divmod(m, MINUTES_PER_HOUR)) for m in range(MINUTES_PER_DAY)]
    radio, radio_weights = radio_pool()

    picked = rng.choices(stations, k=count)
    dates = date_column(count)
    time_column = rng.choices(times, k=count)
    radio_column = rng.choices(radio, radio_weights, k=count)
    qsl = qsl_column(rng, count, every, no_n_marks)
    return b"".join([b"%s\t%s\t%s\t%s\t%s\t%s\t%s\r\n" % (s[0], d, t, s[1], q, r, s[2])
                     for s, d, t, q, r in zip(picked, dates, time_column, qsl, radio_column)])


def main(argv=None):
    parser = argparse.ArgumentParser(description="Writes a deterministic stand-in log of N contacts.")
    parser.add_argument("count", type=int, help="number of records")
    parser.add_argument("--seed", type=int, default=1, help="random seed (default 1)")
    parser.add_argument("--out", default="orivel.ovd", help="output file (default orivel.ovd)")
    parser.add_argument("--unreceived-every", type=int, default=0, metavar="K",
                        help="make exactly every K-th record unreceived and all others received")
    parser.add_argument("--no-n-marks", action="store_true", help="no N mark on unreceived records")
    args = parser.parse_args(argv)
    if args.count < 0:
        parser.error("the record count cannot be negative")
    if args.unreceived_every < 0:
        parser.error("--unreceived-every needs a positive K")
    data = generate(args.count, args.seed, args.unreceived_every, args.no_n_marks)
    with open(args.out, "wb") as out:
        out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
