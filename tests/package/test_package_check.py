"""The release zip's check against zips with one fault each, made from the
good zip that scripts/package.sh just built (CW_PACKAGE_ZIP names it)."""
import os
import re
import struct
import sys
import tempfile
import unittest
import zipfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools"))
import package  # noqa: E402

MESSAGES = os.path.join(ROOT, "res", "messages.h")
COUNTRY_COPYRIGHT = "/usr/share/doc/hamradio-files/copyright"
GOOD_ZIP = os.environ.get("CW_PACKAGE_ZIP", "")
# 1980-01-01, the earliest time a zip entry can carry.
ZIP_EPOCH = 315532800


def good_entries():
    with zipfile.ZipFile(GOOD_ZIP) as z:
        return {package.entry_name(info): z.read(info) for info in z.infolist()}


def patched_program(data, field, value):
    """The program with one 16-bit header field changed: "machine" or "subsystem"."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    at = {"machine": pe + 4, "subsystem": pe + 24 + 68}[field]
    return data[:at] + struct.pack("<H", value) + data[at + 2:]


def renamed_import(data, old, new):
    assert len(old) == len(new) and old in data, f"{old} is not imported"
    return data.replace(old, new, 1)


def without_message(readme, message):
    # Every place, also where the read-me's wrapping put a line break inside it.
    anywhere = r"\s*".join(re.escape(character) for character in message)
    return re.sub(anywhere, "", readme.decode(package.CODE_PAGE)).encode(package.CODE_PAGE)


# Each fault: what is changed in the good package, and the line the check must print.
def fault_cases(entries, zip_name):
    program, readme = entries[package.PROGRAM], entries[package.README]
    first_message = package.message_texts(MESSAGES)[0]
    other_name = zip_name.replace(package.ZIP_NAME.fullmatch(zip_name).group(1), "9.9.9.9")
    return [
        ("missing read-me", {package.README: None}, zip_name, f"lacks {package.README}"),
        ("a runtime DLL beside the program", {"libwinpthread-1.dll": b"MZ"}, zip_name,
         "do not belong in it: libwinpthread-1.dll"),
        ("read-me in UTF-8", {package.README: readme.decode(package.CODE_PAGE).encode("utf-8")},
         zip_name, f"{package.README} does not decode as Shift-JIS"),
        ("read-me with LF line ends", {package.README: readme.replace(b"\r\n", b"\n")}, zip_name,
         f"{package.README} has lines that do not end in CRLF"),
        ("read-me without a message", {package.README: without_message(readme, first_message)},
         zip_name, f'does not list the message "{first_message}"'),
        ("missing country file", {package.COUNTRIES: None}, zip_name, f"lacks {package.COUNTRIES}"),
        ("a web page as the country file", {package.COUNTRIES: b"<html><body>Not Found</body></html>\n"},
         zip_name, f"{package.COUNTRIES} has lines that are not of the country file's form (line 1)"),
        ("country file without its version",
         {package.COUNTRIES: re.sub(rb"=VER\d{8}", b"=W1AW", entries[package.COUNTRIES])},
         zip_name, f"{package.COUNTRIES} carries no version entry"),
        ("empty country file", {package.COUNTRIES: b""}, zip_name, f"{package.COUNTRIES} is empty"),
        ("licence without the country file's",
         {package.LICENCE: entries[package.LICENCE].split(b"-" * 72)[0]}, zip_name,
         f"{package.LICENCE} lacks the licence of {package.COUNTRIES}"),
        ("empty settings file", {package.SETTINGS: b""}, zip_name, f"{package.SETTINGS} is empty"),
        ("settings key not commented out", {package.SETTINGS: entries[package.SETTINGS] + b"COLUMN2=120\r\n"},
         zip_name, f"{package.SETTINGS} has keys that are not commented out: COLUMN2=120"),
        ("64-bit program", {package.PROGRAM: patched_program(program, "machine", 0x8664)}, zip_name,
         "is not a 32-bit x86 program"),
        ("console program", {package.PROGRAM: patched_program(program, "subsystem", 3)}, zip_name,
         "is not a GUI program"),
        ("MinGW runtime import", {package.PROGRAM: renamed_import(program, b"KERNEL32.dll", b"mingwm10.dll")},
         zip_name, "imports mingwm10.dll, a MinGW runtime DLL"),
        ("import of a DLL Windows lacks",
         {package.PROGRAM: renamed_import(program, b"KERNEL32.dll", b"ORIVEL50.dll")}, zip_name,
         "imports ORIVEL50.dll, which is not a system DLL"),
        ("no version block",
         {package.PROGRAM: program.replace(package.ProgramFacts.FIXED_VERSION_SIGNATURE, b"\0" * 4)},
         zip_name, "has no version block"),
        ("another version in the name", {}, other_name, "the version in the name, 9.9.9.9"),
        ("name without a version", {}, "CardWatch-win32.zip", "the name is not CardWatch-<version>-win32.zip"),
    ]


class MessageTexts(unittest.TestCase):
    def test_texts_as_the_readme_writes_them(self):
        # Header line, and the text the read-me must hold for it.
        cases = [
            (r'inline constexpr char kA[] = "ORIVELが起動していません";', "ORIVELが起動していません"),
            (r'inline constexpr char kB[] = "%d個のQSLカード受領を更新しました";', "○個のQSLカード受領を更新しました"),
            (r'inline constexpr char kC[] = "直前の更新を取り消す(&U)";', "直前の更新を取り消す(U)"),
            (r'inline constexpr char kD[] = "コール検索(&F)...\tCtrl+F";', "コール検索(F)..."),
            (r'inline constexpr char kE[] = "%s をチェックしました（チェック済み %d件）";', "△ をチェックしました（チェック済み ○件）"),
        ]
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".h") as header:
            header.write("\n".join(line for line, _ in cases))
            header.flush()
            self.assertEqual([text for _, text in cases], package.message_texts(header.name))


@unittest.skipUnless(os.path.exists(COUNTRY_COPYRIGHT), "hamradio-files is not installed")
class CountryFileLicence(unittest.TestCase):
    def test_the_upstream_part_of_the_debian_copyright_file(self):
        with open(COUNTRY_COPYRIGHT, encoding="utf-8") as f:
            text = package.country_file_licence(f.read())
        self.assertIn("country-files: Copyright (C) 1994- Jim Reisert AD1C", text)
        self.assertIn("Permission is hereby granted, free of charge", text)
        self.assertIn('PROVIDED "AS IS"', text)
        # Only the upstream files' part: not the packaging's, not the data's.
        self.assertNotIn("Debian Project", text)
        self.assertNotIn("supercheckpartial", text)
        text.encode(package.CODE_PAGE)

    def test_a_copyright_file_without_the_upstream_part_is_refused(self):
        with self.assertRaises(ValueError):
            package.country_file_licence("Format: x\n\nFiles: debian/*\nCopyright: Someone\nLicense: MIT\n")
        with self.assertRaises(ValueError):
            package.country_file_licence("Format: x\n\nFiles: *\nCopyright: Someone\nLicense: Odd\n")


@unittest.skipUnless(GOOD_ZIP, "CW_PACKAGE_ZIP names no zip (run scripts/package.sh)")
class PackageCheck(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.entries = good_entries()
        self.zip_name = os.path.basename(GOOD_ZIP)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, entries, zip_name):
        files = []
        for name, data in entries.items():
            path = os.path.join(self.folder.name, f"entry{len(files)}")
            with open(path, "wb") as f:
                f.write(data)
            files.append((name, path))
        zip_path = os.path.join(self.folder.name, zip_name)
        package.write_zip(zip_path, ZIP_EPOCH, files)
        return zip_path

    def test_good_package_passes(self):
        self.assertEqual([], package.check_zip(GOOD_ZIP, MESSAGES))

    def test_each_fault_fails_with_its_line(self):
        for case, changes, zip_name, expected in fault_cases(self.entries, self.zip_name):
            with self.subTest(case):
                entries = {**self.entries, **changes}
                entries = {name: data for name, data in entries.items() if data is not None}
                faults = package.check_zip(self.write(entries, zip_name), MESSAGES)
                self.assertTrue(any(expected in fault for fault in faults), f"{expected!r} not in {faults}")

    def test_a_message_wrapped_over_two_lines_counts_as_listed(self):
        message = package.message_texts(MESSAGES)[0]
        readme = self.entries[package.README].decode(package.CODE_PAGE)
        wrapped = readme.replace(message, message[:4] + "\r\n    " + message[4:])
        entries = {**self.entries, package.README: wrapped.encode(package.CODE_PAGE)}
        self.assertEqual([], package.check_zip(self.write(entries, self.zip_name), MESSAGES))

    def test_names_are_in_the_japanese_code_page_with_a_unicode_copy(self):
        # Windows' own zip folders read names in the code page; other tools read the UTF-8 copy.
        with zipfile.ZipFile(GOOD_ZIP) as z:
            info = next(i for i in z.infolist() if package.entry_name(i) == package.README)
        self.assertFalse(info.flag_bits & package.UTF8_NAME_FLAG)
        self.assertEqual(package.README.encode(package.CODE_PAGE), info.filename.encode("cp437"))
        self.assertIn(package.README.encode("utf-8"), info.extra)

    def test_entries_in_fixed_order_with_one_time(self):
        with zipfile.ZipFile(GOOD_ZIP) as z:
            infos = z.infolist()
        self.assertEqual(list(package.PACKAGE_FILES), [package.entry_name(i) for i in infos])
        self.assertEqual(1, len({i.date_time for i in infos}))


if __name__ == "__main__":
    unittest.main()
