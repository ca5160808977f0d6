#!/usr/bin/env python3
"""The release zip of CardWatch: what a Windows operator downloads.

  package.py readme GUIDE VERSION OUT
      writes the Japanese read-me (Shift-JIS, CRLF) from the Markdown guide
  package.py licence LICENSE COPYRIGHT OUT
      writes LICENSE.txt (CRLF): the program's licence, then the country
      file's, taken from the Debian copyright file of hamradio-files
  package.py zip OUT EPOCH NAME=FILE...
      writes the zip: the files in the order given, every entry stamped with
      EPOCH (seconds), so the same files always give the same bytes
  package.py check ZIP MESSAGES
      checks a zip as an operator's Windows meets it; MESSAGES is the header
      that holds the texts of CardWatch's message boxes. Prints one line per
      fault and exits 1 when there is any.
"""
import re
import struct
import sys
import time
import unicodedata
import zipfile
import zlib

PROGRAM = "CardWatch.exe"
COUNTRIES = "cty.csv"
SETTINGS = "CardWatch.ini"
README = "はじめにお読みください.txt"
LICENCE = "LICENSE.txt"
PACKAGE_FILES = (PROGRAM, COUNTRIES, SETTINGS, README, LICENCE)
TEXT_FILES = (SETTINGS, README, LICENCE)
ZIP_NAME = re.compile(r"CardWatch-(\d+\.\d+\.\d+\.\d+)-win32\.zip")

# Windows' own code page for Japanese, in which file names and texts are kept.
CODE_PAGE = "cp932"

# DLLs that every Windows (XP on) has in its system folder.
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "imm32.dll",
    "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "version.dll", "winmm.dll", "ws2_32.dll",
}
# The runtime DLLs of MinGW: a program that needs them does not start alone.
MINGW_RUNTIME = re.compile(r"(libgcc_s|libstdc\+\+|libwinpthread|libssp|libgomp|mingwm)", re.I)

# ---- the read-me from the guide ----

# Display width of the read-me's lines, in half-width columns.
README_WIDTH = 76
# Characters that never start a line, and those that never end one.
NO_LINE_START = set("、。，．,.・：；:;？！?!ー）)」』】〕”’ぁぃぅぇぉっゃゅょァィゥェォッャュョ")
NO_LINE_END = set("（(「『【〔“‘")
HEADING_MARKS = {1: "", 2: "■ ", 3: "● "}
IMAGE = re.compile(r"^!\[[^\]]*\]\([^)]*\)$")
LINK = re.compile(r"\[([^\]]*)\]\([^)]*\)")
LIST_ITEM = re.compile(r"^(\s*)(- |\d+\. )(.*)$")


def display_width(text):
    # Wide, full-width and ambiguous characters take two columns on a Japanese Windows.
    return sum(2 if unicodedata.east_asian_width(c) in "WFA" else 1 for c in text)


def inline_text(text):
    return LINK.sub(r"\1", text).replace("`", "").replace("**", "")


def tokens(text):
    # ASCII words stay whole; every other character may be broken after.
    return re.findall(r"[!-~]+| +|.", text)


def wrap(text, first_indent="", indent=""):
    lines, line, prefix = [], "", first_indent
    for token in tokens(text):
        fits = display_width(prefix + line + token) <= README_WIDTH
        # A menu item's key such as "(U)" stays with the text it follows.
        glued = token.startswith("(") and line and not line[-1].isspace()
        kept_together = token[0] in NO_LINE_START or glued or (line and line[-1] in NO_LINE_END)
        if line and not fits and not kept_together and not token.isspace():
            lines.append(prefix + line.rstrip())
            line, prefix = "", indent
        if line or not token.isspace():
            line += token
    lines.append(prefix + line.rstrip())
    return lines


def readme_lines(guide, version):
    """The guide as plain text: headings marked, pictures and comments left
    out, links reduced to their text, paragraphs wrapped."""
    out = []
    in_code = in_comment = False
    for raw in guide.splitlines():
        stripped = raw.strip()
        if in_comment:
            in_comment = "-->" not in stripped
            continue
        if stripped.startswith("<!--"):
            in_comment = "-->" not in stripped
            continue
        if stripped.startswith("```"):
            in_code = not in_code
            continue
        if in_code:
            out.append("    " + raw)
            continue
        if IMAGE.match(stripped):
            continue
        heading = re.match(r"^(#{1,3}) (.*)$", stripped)
        item = LIST_ITEM.match(raw)
        if heading:
            level, title = len(heading.group(1)), inline_text(heading.group(2))
            if level == 1:
                title = f"{title}  (版 {version})"
                out += [title, "=" * display_width(title)]
            else:
                if out and out[-1] != "":
                    out.append("")
                out.append(HEADING_MARKS[level] + title)
        elif item:
            depth = len(item.group(1)) // 2
            marker = "・" if item.group(2) == "- " else item.group(2)
            lead = "  " * (depth + 1)
            out += wrap(inline_text(item.group(3)), lead + marker, lead + " " * display_width(marker))
        elif stripped:
            out += wrap(inline_text(stripped), "  ", "  ")
        elif out and out[-1] != "":
            out.append("")
    while out and out[-1] == "":
        out.pop()
    return out


def write_readme(guide_path, version, out_path):
    with open(guide_path, encoding="utf-8") as f:
        lines = readme_lines(f.read(), version)
    with open(out_path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode(CODE_PAGE))

# ---- the licence ----

# The heading of the country file's part of LICENSE.txt; the check looks for it.
COUNTRY_FILE_LICENCE_HEADING = "cty.csv, the country file of the country-files project"
# What Shift-JIS cannot hold, in the plain form a licence text takes anyway.
PLAIN_FORMS = {"©": "(C)", "“": '"', "”": '"', "‘": "'", "’": "'"}


def debian_stanzas(text):
    """The paragraphs of a machine-readable Debian copyright file, as lists
    of (field, value lines); a continuation line " ." is an empty line."""
    stanzas = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields = []
        for line in block.splitlines():
            if line.startswith((" ", "\t")):
                if fields:
                    fields[-1][1].append("" if line.strip() == "." else line.strip())
            elif ":" in line:
                name, value = line.split(":", 1)
                fields.append((name.strip(), [value.strip()] if value.strip() else []))
        stanzas.append(fields)
    return stanzas


def country_file_licence(copyright_text):
    """The country-files part of the copyright file: the upstream's name and
    source, the copyright of its files ("Files: *"), and that licence's text."""
    stanzas = [dict((name, lines) for name, lines in stanza) for stanza in debian_stanzas(copyright_text)]
    header = stanzas[0]
    files = next((s for s in stanzas if s.get("Files") == ["*"]), None)
    if files is None or "License" not in files:
        raise ValueError("the copyright file has no stanza for the upstream files (Files: *)")
    licence_name = files["License"][0]
    licence = next((s["License"] for s in stanzas if "Files" not in s and s.get("License", [""])[0] == licence_name),
                   None)
    if licence is None:
        raise ValueError(f"the copyright file does not hold the text of the licence {licence_name}")
    lines = [COUNTRY_FILE_LICENCE_HEADING + f" ({', '.join(header.get('Source', []))}),",
             "as Debian's package hamradio-files ships it:", ""]
    lines += [f"{' '.join(header.get('Upstream-Name', []))}: " + " ".join(files.get("Copyright", [])), ""]
    lines += licence[1:]
    text = "\n".join(lines)
    for character, plain in PLAIN_FORMS.items():
        text = text.replace(character, plain)
    return text


def write_licence(licence_path, copyright_path, out_path):
    with open(licence_path, encoding="utf-8") as f:
        own = f.read().rstrip("\n")
    with open(copyright_path, encoding="utf-8") as f:
        countries = country_file_licence(f.read())
    text = own + "\n\n" + "-" * 72 + "\n\n" + countries + "\n"
    with open(out_path, "wb") as f:
        f.write(text.replace("\n", "\r\n").encode(CODE_PAGE))

# ---- the zip ----

# Info-ZIP's extra field for a file name in UTF-8, beside the name in the code page.
UNICODE_PATH_FIELD = 0x7075
UNICODE_PATH_VERSION = 1
UTF8_NAME_FLAG = 0x800


class CodePageZipInfo(zipfile.ZipInfo):
    """An entry whose name is stored in the Japanese code page, as Windows'
    own zip folders read names without the UTF-8 flag; the UTF-8 name goes in
    the Unicode path field for tools that read that."""

    def _encodeFilenameFlags(self):
        return self.filename.encode(CODE_PAGE), self.flag_bits & ~UTF8_NAME_FLAG


def unicode_path_field(name):
    native = name.encode(CODE_PAGE)
    body = struct.pack("<BI", UNICODE_PATH_VERSION, zlib.crc32(native)) + name.encode("utf-8")
    return struct.pack("<HH", UNICODE_PATH_FIELD, len(body)) + body


def write_zip(out_path, epoch, entries):
    stamp = time.gmtime(epoch)[:6]
    with zipfile.ZipFile(out_path, "w") as z:
        for name, path in entries:
            info = CodePageZipInfo(name, stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # MS-DOS: no Unix modes from this machine
            info.external_attr = 0
            if not name.isascii():
                info.extra = unicode_path_field(name)
            with open(path, "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)

# ---- the checks ----


class ProgramFacts:
    """What the checks need of a Windows program file."""
    I386 = 0x14C
    GUI = 2
    PE32 = 0x10B
    FIXED_VERSION_SIGNATURE = struct.pack("<I", 0xFEEF04BD)

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not a Windows program")
        pe = self.u32(0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a Windows program")
        self.machine = self.u16(pe + 4)
        section_count, optional_size = self.u16(pe + 6), self.u16(pe + 20)
        optional = pe + 24
        self.magic = self.u16(optional)
        self.subsystem = self.u16(optional + 68)
        directories = optional + (96 if self.magic == self.PE32 else 112)
        self.sections = [struct.unpack_from("<IIII", data, optional + optional_size + 40 * i + 8)
                         for i in range(section_count)]
        self.imports = self.imported_dlls(self.u32(directories + 8))
        self.version = self.fixed_version()

    def u16(self, at):
        return struct.unpack_from("<H", self.data, at)[0]

    def u32(self, at):
        return struct.unpack_from("<I", self.data, at)[0]

    def offset(self, rva):
        for virtual_size, address, raw_size, raw_at in self.sections:
            if address <= rva < address + max(virtual_size, raw_size):
                return raw_at + rva - address
        raise ValueError(f"address {rva:#x} is in no section")

    def imported_dlls(self, table_rva):
        names = []
        at = self.offset(table_rva) if table_rva else None
        while at is not None:
            name_rva = self.u32(at + 12)
            if name_rva == 0:
                break
            start = self.offset(name_rva)
            names.append(self.data[start:self.data.index(b"\0", start)].decode("ascii", "replace"))
            at += 20
        return names

    def fixed_version(self):
        # VS_FIXEDFILEINFO: signature, structure version, file version (high, low).
        at = self.data.find(self.FIXED_VERSION_SIGNATURE)
        if at < 0:
            return None
        high, low = self.u32(at + 8), self.u32(at + 12)
        return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"


def entry_name(info):
    # Names without the UTF-8 flag are in the code page; zipfile decodes them as cp437.
    if info.flag_bits & UTF8_NAME_FLAG:
        return info.filename
    try:
        return info.filename.encode("cp437").decode(CODE_PAGE)
    except UnicodeError:
        return info.filename


def message_texts(header_path):
    """The texts of the message boxes, as the read-me writes them: the count
    %d as ○, a call sign or date %s as △, a mark %c as □, menu accelerators
    and key hints left out."""
    with open(header_path, encoding="utf-8") as f:
        literals = re.findall(r'constexpr\s+char\s+\w+\[\]\s*=\s*"((?:[^"\\]|\\.)*)"', f.read())
    return [re.split(r"\\t", text)[0].replace("&", "").replace("%d", "○").replace("%s", "△")
            .replace("%c", "□") for text in literals]


def check_program(data):
    faults = []
    try:
        program = ProgramFacts(data)
    except (ValueError, struct.error, IndexError) as e:
        return [f"{PROGRAM} cannot be read as a Windows program: {e}"], None
    if program.machine != ProgramFacts.I386 or program.magic != ProgramFacts.PE32:
        faults.append(f"{PROGRAM} is not a 32-bit x86 program (machine {program.machine:#x})")
    if program.subsystem != ProgramFacts.GUI:
        faults.append(f"{PROGRAM} is not a GUI program (subsystem {program.subsystem}, a GUI program has 2)")
    for dll in program.imports:
        if MINGW_RUNTIME.search(dll):
            faults.append(f"{PROGRAM} imports {dll}, a MinGW runtime DLL that Windows does not have")
        elif dll.lower() not in SYSTEM_DLLS:
            faults.append(f"{PROGRAM} imports {dll}, which is not a system DLL that every Windows has")
    return faults, program.version


def check_text(name, data):
    if not data:
        return [f"{name} is empty"], ""
    faults = []
    try:
        text = data.decode(CODE_PAGE)
    except UnicodeDecodeError as e:
        return [f"{name} does not decode as Shift-JIS (byte {e.start})"], ""
    if data.startswith(b"\xef\xbb\xbf"):
        faults.append(f"{name} starts with a UTF-8 byte order mark")
    if re.search(rb"(?<!\r)\n", data) or not data.endswith(b"\r\n"):
        faults.append(f"{name} has lines that do not end in CRLF")
    return faults, text


# A line of the country file: ten fields, the last the prefixes up to ";".
COUNTRY_LINE = re.compile(r"[^,]*(,[^,]*){8},[^,;]*;\r?")
COUNTRY_VERSION = re.compile(rb"=VER\d{8}\b")


def check_countries(data):
    if not data:
        return [f"{COUNTRIES} is empty"]
    faults = []
    lines = [line for line in data.decode("latin-1").split("\n") if line.strip()]
    bad = [number for number, line in enumerate(lines, 1) if not COUNTRY_LINE.fullmatch(line)]
    if bad:
        faults.append(f"{COUNTRIES} has lines that are not of the country file's form (line {bad[0]})")
    if not COUNTRY_VERSION.search(data):
        faults.append(f"{COUNTRIES} carries no version entry (=VERyyyymmdd)")
    return faults


def check_zip(zip_path, messages_path):
    faults = []
    file_name = zip_path.replace("\\", "/").rsplit("/", 1)[-1]
    name_match = ZIP_NAME.fullmatch(file_name)
    if not name_match:
        faults.append(f"{file_name}: the name is not CardWatch-<version>-win32.zip")
    try:
        z = zipfile.ZipFile(zip_path)
    except (OSError, zipfile.BadZipFile) as e:
        return faults + [f"{file_name} cannot be opened as a zip: {e}"]
    with z:
        entries = {entry_name(info): info for info in z.infolist()}
        missing = [name for name in PACKAGE_FILES if name not in entries]
        extra = [name for name in entries if name not in PACKAGE_FILES]
        if missing:
            faults.append(f"{file_name} lacks {', '.join(missing)}")
        if extra:
            faults.append(f"{file_name} holds files that do not belong in it: {', '.join(extra)}")
        texts = {}
        for name in TEXT_FILES:
            if name in entries:
                text_faults, texts[name] = check_text(name, z.read(entries[name]))
                faults += text_faults
        if COUNTRIES in entries:
            faults += check_countries(z.read(entries[COUNTRIES]))
        if PROGRAM in entries:
            program_faults, version = check_program(z.read(entries[PROGRAM]))
            faults += program_faults
            if version is None:
                faults.append(f"{PROGRAM} has no version block")
            elif name_match and version != name_match.group(1):
                faults.append(f"{file_name}: the version in the name, {name_match.group(1)}, "
                              f"is not that of {PROGRAM}'s version block, {version}")
    if texts.get(SETTINGS):
        lines = texts[SETTINGS].splitlines()
        if "[Aplication]" not in lines:
            faults.append(f"{SETTINGS} has no section [Aplication]")
        live = [line for line in lines if re.match(r"^\s*[A-Za-z0-9_]+\s*=", line)]
        if live:
            faults.append(f"{SETTINGS} has keys that are not commented out: {', '.join(live)}")
    if texts.get(LICENCE) and COUNTRY_FILE_LICENCE_HEADING not in texts[LICENCE]:
        faults.append(f"{LICENCE} lacks the licence of {COUNTRIES}")
    if texts.get(README):
        # Blind to white space: a message may be wrapped over two lines.
        readme_flat = re.sub(r"\s+", "", texts[README])
        for message in message_texts(messages_path):
            if re.sub(r"\s+", "", message) not in readme_flat:
                faults.append(f"{README} does not list the message \"{message}\"")
    return faults


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if command == "readme" and len(argv) == 5:
        write_readme(argv[2], argv[3], argv[4])
    elif command == "licence" and len(argv) == 5:
        write_licence(argv[2], argv[3], argv[4])
    elif command == "zip" and len(argv) >= 5:
        write_zip(argv[2], int(argv[3]), [entry.split("=", 1) for entry in argv[4:]])
    elif command == "check" and len(argv) == 4:
        faults = check_zip(argv[2], argv[3])
        for fault in faults:
            print(f"check-package: {fault}", file=sys.stderr)
        if faults:
            return 1
        print(f"check-package: {argv[2]} is good")
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
