// The resources as compiled into a module: this test program carries them.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "res/resource.h"

namespace {

// The code page in which the tests compare texts. It is named outright, so the conversions in
// ShiftJis do not depend on the ANSI code page of the machine that runs them.
constexpr UINT kShiftJis = 932;
constexpr WORD kDialogExVersion = 1;
constexpr WORD kDialogExSignature = 0xFFFF;
constexpr WORD kOrdinalMark = 0xFFFF;
constexpr std::size_t kTemplateAlignment = sizeof(DWORD);
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;
constexpr int kNoId = -1;  // the id of controls the program never addresses

// ---- Reading dialog templates ----

// A name or a number, as templates store menus, classes and control texts.
struct NameOrNumber {
  // False together with an empty name means that the template stores nothing here:
  // TemplateReader::Name returns that state for a single zero word.
  bool isNumber = false;
  WORD number = 0;
  std::wstring name;
};

struct ControlTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  // Wide enough for both template forms. The extended form stores the id as a DWORD, the classic
  // one as a WORD, and -1 has to come out as kNoId from either.
  int id = 0;
  NameOrNumber className;
  NameOrNumber text;
};

struct DialogTemplate {
  // Tells which fields were really stored: weight, italic and charset are read from extended
  // templates only and stay zero for classic ones.
  bool extended = false;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  NameOrNumber menu;
  NameOrNumber className;
  std::wstring caption;
  WORD pointSize = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charset = 0;
  std::wstring face;
  // In the order of the template, which is also the tab order of the dialog; ExpectControls
  // compares by position.
  std::vector<ControlTemplate> controls;
};

// Walks template bytes; any read past the end marks the reader as failed.
class TemplateReader {
 public:
  // The reader keeps pointers and copies nothing, so the bytes must outlive it. The start is
  // remembered because AlignToDword counts from there.
  TemplateReader(const BYTE* data, std::size_t size) : begin_(data), at_(data), end_(data + size) {}
  bool ok() const { return ok_; }

  template <typename T>
  T Read() {
    T value{};
    // The remaining length is compared before anything is copied. A failed read moves to the end
    // and gives zero, so each later read fails as well and callers may check ok() once, after a
    // whole series of reads.
    if (static_cast<std::size_t>(end_ - at_) < sizeof value) {
      ok_ = false;
      at_ = end_;
      return value;
    }
    // Fields may lie at addresses that do not suit their type, for example a DWORD after an odd
    // number of words, so the value is copied out rather than read through a cast pointer.
    std::memcpy(&value, at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  std::wstring Text() {
    std::wstring text;
    // Stops at the terminator, which is consumed but not kept. A text that runs past the end stops
    // too, because the failed read clears ok_.
    for (wchar_t c = Read<wchar_t>(); ok_ && c != L'\0'; c = Read<wchar_t>()) text += c;
    return text;
  }
  NameOrNumber Name() {
    NameOrNumber result;
    // The first word decides the form: 0 is nothing, 0xFFFF announces a number in the next word,
    // and any other value is already the first character of a text. So the words FFFF 0081 give
    // the number 0x81, while "List1" is put together from 'L' and the "ist1" that Text() reads.
    const WORD first = Read<WORD>();
    if (first == kOrdinalMark) {
      result.isNumber = true;
      result.number = Read<WORD>();
    } else if (first != 0) {
      result.name = static_cast<wchar_t>(first) + Text();
    }
    return result;
  }
  void Skip(std::size_t bytes) {
    // Compared with what is left before the pointer moves, so at_ never passes end_. After a
    // failure the reader stays at the end, as it does in Read.
    if (static_cast<std::size_t>(end_ - at_) < bytes) ok_ = false;
    at_ = ok_ ? at_ + bytes : end_;
  }
  void AlignToDword() {
    const std::size_t offset = static_cast<std::size_t>(at_ - begin_);
    // Counts from the start of the template, not from the memory address. At offset 26 the
    // remainder is 2 and two bytes are skipped; at offset 28 the inner result is 4, which the
    // outer remainder turns into 0.
    Skip((kTemplateAlignment - offset % kTemplateAlignment) % kTemplateAlignment);
  }

 private:
  const BYTE* begin_;
  const BYTE* at_;
  const BYTE* end_;
  bool ok_ = true;
};

// Reads the header, the optional font and then the controls in one pass, each field in its stored
// order, since a field's place follows from the lengths of those before it. The result is false if
// any read went past the end; *out is filled even then, with zeros where bytes were lacking.
bool ParseDialog(const BYTE* data, std::size_t size, DialogTemplate* out) {
  TemplateReader r(data, size);
  DialogTemplate d;
  WORD count = 0;
  const WORD version = r.Read<WORD>();
  const WORD signature = r.Read<WORD>();
  // Both forms begin with four bytes that are read as two words. The extended form has 1 and
  // 0xFFFF there; in the classic form they are the two halves of the style.
  d.extended = version == kDialogExVersion && signature == kDialogExSignature;
  if (d.extended) {
    r.Read<DWORD>();  // help id
    d.exStyle = r.Read<DWORD>();
    d.style = r.Read<DWORD>();
  } else {
    // The words already read are joined again, the first one as the low half: 0x00C0 and 0x80C8
    // become the style 0x80C800C0.
    d.style = MAKELONG(version, signature);
    d.exStyle = r.Read<DWORD>();
  }
  count = r.Read<WORD>();
  d.x = r.Read<short>();
  d.y = r.Read<short>();
  d.cx = r.Read<short>();
  d.cy = r.Read<short>();
  d.menu = r.Name();
  d.className = r.Name();
  d.caption = r.Text();
  // The font fields are stored only if the style asks for a font. Reading them without that would
  // take bytes from the first control.
  if (d.style & (DS_SETFONT | DS_SHELLFONT)) {
    d.pointSize = r.Read<WORD>();
    if (d.extended) {
      d.weight = r.Read<WORD>();
      d.italic = r.Read<BYTE>();
      d.charset = r.Read<BYTE>();
    }
    d.face = r.Text();
  }
  // The count comes from the data, so the loop also ends as soon as a read fails; a count of 65535
  // in a short template does not produce 65535 empty controls.
  for (WORD i = 0; i < count && r.ok(); ++i) {
    // Each control starts on a DWORD boundary, but the texts before it can end on any word.
    // Without this step each later field would be read two bytes off.
    r.AlignToDword();
    ControlTemplate c;
    // The two forms store style and extended style in opposite orders, and only the extended one
    // has a help id in front.
    if (d.extended) {
      r.Read<DWORD>();  // help id
      c.exStyle = r.Read<DWORD>();
      c.style = r.Read<DWORD>();
    } else {
      c.style = r.Read<DWORD>();
      c.exStyle = r.Read<DWORD>();
    }
    c.x = r.Read<short>();
    c.y = r.Read<short>();
    c.cx = r.Read<short>();
    c.cy = r.Read<short>();
    // Both branches keep the sign: 0xFFFFFFFF from an extended template and 0xFFFF from a classic
    // one both become -1, the value of kNoId.
    c.id = d.extended ? static_cast<int>(r.Read<DWORD>()) : r.Read<short>();
    c.className = r.Name();
    c.text = r.Name();
    r.Skip(r.Read<WORD>());  // creation data
    d.controls.push_back(c);
  }
  *out = d;
  return r.ok();
}

// The raw bytes of a resource of this module.
std::vector<BYTE> ResourceBytes(int id, LPCSTR type) {
  HMODULE module = GetModuleHandleW(nullptr);
  // The narrow function fits the type names such as RT_DIALOG, which are narrow pointers in a
  // build without UNICODE. An id that is not in the module gives an empty vector, which callers
  // check.
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const BYTE* data = static_cast<const BYTE*>(LockResource(loaded));
  if (data == nullptr) return {};
  // Copied out with the size from the resource directory. The locked memory belongs to the module
  // and is not freed.
  return std::vector<BYTE>(data, data + SizeofResource(module, found));
}

// The checks here are EXPECT and not ASSERT, because a function that returns a value cannot use
// ASSERT. After a failure the caller goes on with an empty or partly filled dialog, so a test that
// indexes controls must check their number first.
DialogTemplate LoadDialog(int id) {
  DialogTemplate d;
  const std::vector<BYTE> bytes = ResourceBytes(id, RT_DIALOG);
  EXPECT_FALSE(bytes.empty()) << "dialog " << id << " is in the module";
  EXPECT_TRUE(ParseDialog(bytes.data(), bytes.size(), &d)) << "dialog " << id << " is well formed";
  return d;
}

// A wide text as the program sees it through the ANSI functions.
std::string ShiftJis(const std::wstring& text) {
  // The conversion function reports a length of zero as an error, so the empty text is answered
  // here.
  if (text.empty()) return {};
  // The first call only measures and the second one writes. The length is passed explicitly, so no
  // terminator is counted and the result holds exactly the bytes of the text.
  const int size = WideCharToMultiByte(kShiftJis, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(kShiftJis, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size, nullptr,
                      nullptr);
  return bytes;
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // The bytes must be taken as unsigned: 0x8C gives the digits 8 and C, whereas a signed char
  // would be negative and index before the table.
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
    out += ' ';
  }
  return out;
}

// Window class names do not depend on case, so a template that spells the list view's class
// differently still names the same class.
bool SameClassName(const std::wstring& a, const wchar_t* b) { return _wcsicmp(a.c_str(), b) == 0; }

// One control as the template must hold it: class by atom, or by name when atom is 0;
// text in Shift-JIS bytes, or the number of an icon when text is null.
struct ExpectedControl {
  int id;
  WORD atom;
  const wchar_t* className;
  const char* text;
  // Compared only if text is null. Rows with a text put 0 here.
  WORD textNumber;
  short x, y, cx, cy;
  DWORD style;
};

void ExpectControls(const std::vector<ControlTemplate>& actual, const std::vector<ExpectedControl>& expected) {
  // An ASSERT in a helper leaves only the helper, not the test that called it. It is needed here
  // because the loop indexes both vectors by the same number.
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("control " + std::to_string(i) + ", id " + std::to_string(expected[i].id));
    const ControlTemplate& a = actual[i];
    const ExpectedControl& e = expected[i];
    EXPECT_EQ(e.id, a.id);
    if (e.atom != 0) {
      EXPECT_TRUE(a.className.isNumber);
      EXPECT_EQ(e.atom, a.className.number);
    } else {
      EXPECT_FALSE(a.className.isNumber);
      EXPECT_TRUE(SameClassName(a.className.name, e.className)) << ShiftJis(a.className.name);
    }
    if (e.text != nullptr) {
      EXPECT_FALSE(a.text.isNumber);
      EXPECT_EQ(e.text, ShiftJis(a.text.name)) << Hex(ShiftJis(a.text.name));
    } else {
      EXPECT_TRUE(a.text.isNumber);
      EXPECT_EQ(e.textNumber, a.text.number);
    }
    EXPECT_EQ(std::make_tuple(e.x, e.y, e.cx, e.cy), std::make_tuple(a.x, a.y, a.cx, a.cy));
    EXPECT_EQ(e.style, a.style) << std::hex << "expected 0x" << e.style << ", got 0x" << a.style;
    // No control in either dialog has an extended style, so the expected rows have no column for
    // it.
    EXPECT_EQ(0u, a.exStyle);
  }
}

// The resource compiler gives these two styles to controls by default, so they appear in the
// template even if the script does not mention them.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// ---- The main dialog ----

TEST(MainDialogTemplate, FrameCaptionAndFont) {
  const DialogTemplate d = LoadDialog(IDD_MAIN);
  EXPECT_TRUE(d.extended) << "an extended template carries the application-window style";
  // The whole style is compared, not single bits, so an added style fails just as a missing one
  // does.
  EXPECT_EQ(static_cast<DWORD>(DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                               WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
            d.style);
  EXPECT_EQ(static_cast<DWORD>(WS_EX_APPWINDOW), d.exStyle);
  EXPECT_EQ(std::make_tuple(0, 0, 484, 275), std::make_tuple(d.x, d.y, d.cx, d.cy));
  EXPECT_FALSE(d.menu.isNumber || !d.menu.name.empty()) << "no menu";
  EXPECT_FALSE(d.className.isNumber || !d.className.name.empty()) << "the standard dialog class";
  EXPECT_EQ("CardWatch ver 2.3  by Wendaro", ShiftJis(d.caption));
  EXPECT_EQ(12, d.pointSize);
  EXPECT_EQ(FW_NORMAL, d.weight);
  EXPECT_EQ(0, d.italic);
  // Only an extended template stores a character set. A classic one would leave 0 here, which is
  // ANSI_CHARSET and not DEFAULT_CHARSET.
  EXPECT_EQ(DEFAULT_CHARSET, d.charset);
  EXPECT_EQ(std::wstring(L"ＭＳ ゴシック"), d.face);
}

TEST(MainDialogTemplate, ControlsInTabOrder) {
  // SS_LEFT is zero, as is BS_PUSHBUTTON below; they name the kind of control without changing the
  // number compared.
  constexpr DWORD kLabel = kChild | WS_GROUP | SS_LEFT;
  constexpr DWORD kBox = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  const std::vector<ExpectedControl> expected = {
      {kNoId, kStaticAtom, nullptr, "開始レコード番号", 0, 6, 11, 65, 8, kLabel},
      {IDC_START_RECORD, kEditAtom, nullptr, "", 0, 77, 9, 32, 12, kBox | ES_RIGHT},
      {IDC_SEARCH, kButtonAtom, nullptr, "検 索", 0, 117, 8, 52, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {IDC_HIDE_N, kButtonAtom, nullptr, "Nマーク非表示", 0, 182, 8, 64, 16, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
      {kNoId, kStaticAtom, nullptr, "表示未受領件数", 0, 255, 11, 57, 8, kLabel},
      {IDC_SHOWN_COUNT, kEditAtom, nullptr, "", 0, 321, 9, 31, 12, kBox | ES_RIGHT | ES_READONLY},
      {kNoId, kStaticAtom, nullptr, "受領マーク", 0, 359, 11, 41, 8, kLabel},
      {IDC_RECEIPT_MARK, kEditAtom, nullptr, "", 0, 405, 9, 10, 12, kBox | ES_CENTER},
      {IDC_UPDATE, kButtonAtom, nullptr, "データ更新", 0, 424, 7, 51, 15, kChild | WS_TABSTOP | BS_PUSHBUTTON},
      {IDC_LIST, 0, L"SysListView32", "List1", 0, 0, 30, 480, 245, kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP},
  };
  ExpectControls(LoadDialog(IDD_MAIN).controls, expected);
}

TEST(MainDialogTemplate, SearchButtonTextHoldsAnAsciiSpace) {
  // 検 (0x8C9F), an ASCII space, 索 (0x8DF5): no full-width space in between.
  const DialogTemplate d = LoadDialog(IDD_MAIN);
  // Must stop the test, since the next line takes the third control, the search button in the tab
  // order above.
  ASSERT_GT(d.controls.size(), 2u);
  // Compared as "8C 9F 20 8D F5 ", so that a failure shows which space was found; a full-width one
  // would be 81 40.
  EXPECT_EQ(Hex("\x8C\x9F \x8D\xF5"), Hex(ShiftJis(d.controls[2].text.name)));
}

// ---- The About box ----

TEST(AboutBoxTemplate, FrameCaptionAndFont) {
  const DialogTemplate d = LoadDialog(IDD_ABOUTBOX);
  // The form of the template is not checked here, so this dialog may be classic or extended.
  EXPECT_EQ(static_cast<DWORD>(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU), d.style);
  EXPECT_EQ(0u, d.exStyle);
  EXPECT_EQ(std::make_tuple(0, 0, 235, 55), std::make_tuple(d.x, d.y, d.cx, d.cy));
  // Half-width katakana: one byte each in Shift-JIS.
  EXPECT_EQ(Hex("CardWatch\x82\xCC\xCA\xDE\xB0\xBC\xDE\xAE\xDD\x8F\xEE\x95\xF1"), Hex(ShiftJis(d.caption)));
  // This literal depends on the test source being compiled to code page 932, while the escaped
  // bytes above do not. If only this check fails, look at the compiler's character set first.
  EXPECT_EQ("CardWatchのﾊﾞｰｼﾞｮﾝ情報", ShiftJis(d.caption));
  EXPECT_EQ(9, d.pointSize);
  EXPECT_EQ(std::wstring(L"ＭＳ Ｐゴシック"), d.face);
}

TEST(AboutBoxTemplate, IconTextsAndOkButton) {
  const std::vector<ExpectedControl> expected = {
      {kNoId, kStaticAtom, nullptr, nullptr, IDI_APP, 11, 17, 20, 20, kChild | SS_ICON},
      {kNoId, kStaticAtom, nullptr, "CardWatch Version 1.0", 0, 40, 10, 119, 8,
       kChild | WS_GROUP | SS_LEFT | SS_NOPREFIX},
      {kNoId, kStaticAtom, nullptr, "Copyright (C) 2011", 0, 40, 25, 119, 8, kChild | WS_GROUP | SS_LEFT},
      {IDOK, kButtonAtom, nullptr, "OK", 0, 178, 7, 50, 14, kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
  };
  ExpectControls(LoadDialog(IDD_ABOUTBOX).controls, expected);
}

// ---- The string table ----

TEST(StringTable, AboutMenuText) {
  constexpr std::size_t kRoom = 128;
  char text[kRoom] = {};
  // String tables hold UTF-16, so this call shows the text after conversion to ANSI and the wide
  // call below shows it as stored. A missing string has length 0, which gives an empty text and a
  // plain mismatch.
  const int length = LoadStringA(GetModuleHandleW(nullptr), IDS_ABOUTBOX, text, kRoom);
  EXPECT_EQ("CardWatch のﾊﾞｰｼﾞｮﾝ情報(&A)...", std::string(text, length > 0 ? length : 0));
  EXPECT_EQ(Hex("CardWatch \x82\xCC\xCA\xDE\xB0\xBC\xDE\xAE\xDD\x8F\xEE\x95\xF1(&A)..."),
            Hex(std::string(text, length > 0 ? length : 0)));

  wchar_t wide[kRoom] = {};
  const int wideLength = LoadStringW(GetModuleHandleW(nullptr), IDS_ABOUTBOX, wide, kRoom);
  EXPECT_EQ(std::wstring(L"CardWatch のﾊﾞｰｼﾞｮﾝ情報(&A)..."), std::wstring(wide, wideLength > 0 ? wideLength : 0));
}

// ---- The icon ----

#pragma pack(push, 2)
struct GroupIconHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
// Packed to two bytes, an entry takes 14 bytes, as in the resource. Default packing would round it
// up to 16, and each entry after the first would be read from the wrong place.
struct GroupIconEntry {
  BYTE width;
  BYTE height;
  BYTE colourCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytesInRes;
  WORD id;
};
#pragma pack(pop)

TEST(ApplicationIcon, SixImagesIn16And256Colours) {
  constexpr WORD kIconType = 1;
  constexpr int kImageCount = 6;
  constexpr WORD kSixteenColours = 4;
  constexpr WORD kTwoHundredFiftySixColours = 8;
  const std::vector<BYTE> group = ResourceBytes(IDI_APP, RT_GROUP_ICON);
  ASSERT_GE(group.size(), sizeof(GroupIconHeader));
  GroupIconHeader header;
  std::memcpy(&header, group.data(), sizeof header);
  EXPECT_EQ(kIconType, header.type);
  ASSERT_EQ(kImageCount, header.count);
  // With the header of 6 bytes and six entries of 14, the group must have exactly 90 bytes. This
  // is what allows the loop to copy entries without checking each one.
  ASSERT_EQ(sizeof header + kImageCount * sizeof(GroupIconEntry), group.size());

  // Pairs of width and bits per pixel. A repeated pair would be dropped by the set; since there
  // are six images and six different pairs expected, each must occur exactly once.
  std::set<std::pair<int, int>> images;
  for (int i = 0; i < header.count; ++i) {
    GroupIconEntry entry;
    std::memcpy(&entry, group.data() + sizeof header + i * sizeof entry, sizeof entry);
    SCOPED_TRACE("image " + std::to_string(i));
    EXPECT_EQ(entry.width, entry.height);
    // The field is one byte and cannot hold 256, so an image of 8 bits per pixel has 0 here and
    // one of 4 bits has 16.
    EXPECT_EQ(entry.bitCount == kSixteenColours ? 16 : 0, entry.colourCount);
    images.insert({entry.width, entry.bitCount});

    // The image itself: a bitmap of twice the height (picture and mask).
    const std::vector<BYTE> image = ResourceBytes(entry.id, RT_ICON);
    ASSERT_EQ(entry.bytesInRes, image.size());
    BITMAPINFOHEADER bitmap;
    ASSERT_GE(image.size(), sizeof bitmap);
    std::memcpy(&bitmap, image.data(), sizeof bitmap);
    EXPECT_EQ(sizeof bitmap, bitmap.biSize);
    EXPECT_EQ(entry.width, bitmap.biWidth);
    // The mask is stored beneath the picture in the same bitmap, so an icon of 24 pixels has a
    // height of 48 in its header.
    EXPECT_EQ(2 * entry.height, bitmap.biHeight);
    EXPECT_EQ(entry.bitCount, bitmap.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), bitmap.biCompression);
  }
  const std::set<std::pair<int, int>> expected = {
      {24, kSixteenColours}, {24, kTwoHundredFiftySixColours}, {20, kSixteenColours},
      {20, kTwoHundredFiftySixColours}, {16, kSixteenColours}, {16, kTwoHundredFiftySixColours}};
  EXPECT_EQ(expected, images);
}

TEST(ApplicationIcon, LoadsAtTheSystemSizes) {
  constexpr int kSmall = 16;
  // These are 16 pixels at a scale of 100, 125 and 150 percent.
  for (int size : {kSmall, 20, 24}) {
    SCOPED_TRACE(size);
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    ASSERT_NE(nullptr, icon);
    ICONINFO info{};
    // GetIconInfo makes new bitmaps that the caller owns, which is why both are deleted below
    // besides the icon itself. The colour bitmap is null for a black-and-white icon.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(size, mask.bmWidth);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

// ---- The version block ----

std::wstring VersionText(const std::vector<BYTE>& block, const std::wstring& path) {
  LPVOID value = nullptr;
  UINT length = 0;
  std::vector<BYTE> copy = block;
  // The marker text takes part in the comparison, so a missing entry shows up in the failure
  // message as such.
  if (!VerQueryValueW(copy.data(), path.c_str(), &value, &length) || value == nullptr) return L"<missing>";
  // The value points into the copy, which ends with this function, so the text is copied again
  // into the returned string. It is read up to its terminator.
  return std::wstring(static_cast<const wchar_t*>(value));
}

TEST(VersionBlock, Version231102InJapanese) {
  wchar_t program[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
  DWORD handle = 0;
  // Read from the program's file on disk, not from the loaded module. The pointers obtained below
  // all point into block, which must therefore stay unchanged while they are used.
  const DWORD size = GetFileVersionInfoSizeW(program, &handle);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(program, 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<LPVOID*>(&fixed), &length));
  ASSERT_NE(nullptr, fixed);
  EXPECT_EQ(static_cast<DWORD>(VS_FFI_SIGNATURE), fixed->dwSignature);
  // Each DWORD packs two parts, the first in the high word: 2.3 is 0x00020003 and 11.2 is
  // 0x000B0002.
  EXPECT_EQ(std::make_tuple(2, 3, 11, 2),
            std::make_tuple(HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                            HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)));
  EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
  EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
  EXPECT_EQ(static_cast<DWORD>(VFT_APP), fixed->dwFileType);

  constexpr WORD kJapanese = 0x0411;
  constexpr WORD kUnicode = 1200;
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&translation),
                             &length));
  // Exactly one pair of language and code page, four bytes, so reading both words is within the
  // value.
  ASSERT_EQ(2 * sizeof(WORD), length);
  EXPECT_EQ(kJapanese, translation[0]);
  EXPECT_EQ(kUnicode, translation[1]);

  // The name of the string block is that same pair in hexadecimal: 0411 for the language and 04b0
  // for 1200. If the translation changes, this path has to change with it.
  const std::wstring strings = L"\\StringFileInfo\\041104b0\\";
  EXPECT_EQ(L"CardWatch", VersionText(block, strings + L"FileDescription"));
  EXPECT_EQ(L"CardWatch", VersionText(block, strings + L"ProductName"));
  EXPECT_EQ(L"2.3.11.2", VersionText(block, strings + L"FileVersion"));
  EXPECT_EQ(L"2.3.11.2", VersionText(block, strings + L"ProductVersion"));
  EXPECT_NE(std::wstring::npos, VersionText(block, strings + L"LegalCopyright").find(L"2011"));
}


// ---- The application manifest ----

constexpr WORD kManifestType = 24;  // RT_MANIFEST
constexpr WORD kProcessManifestId = 1;  // CREATEPROCESS_MANIFEST_RESOURCE_ID
// DPI_AWARENESS_PER_MONITOR_AWARE
constexpr int kPerMonitorAware = 2;

// The manifest as the loader finds it at process start: type 24, id 1, language-neutral.
std::string ManifestText() {
  HMODULE self = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceExW(self, MAKEINTRESOURCEW(kManifestType), MAKEINTRESOURCEW(kProcessManifestId),
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
  if (found == nullptr) return "";
  HGLOBAL loaded = LoadResource(self, found);
  const char* bytes = static_cast<const char*>(LockResource(loaded));
  // The resource is plain bytes without a terminator, so the length has to come from its size.
  return bytes == nullptr ? "" : std::string(bytes, SizeofResource(self, found));
}

TEST(ApplicationManifest, DeclaresCommonControls6DpiAwarenessSupportedSystemsAndAsInvoker) {
  const std::string text = ManifestText();
  ASSERT_FALSE(text.empty()) << "no manifest resource";
  // Each text is searched for literally, so spacing, quotes and the order of attributes in the
  // manifest count, even where XML would treat another spelling as equal.
  const char* const declarations[] = {
      R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
      R"(publicKeyToken="6595b64144ccf1df")",
      R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)",
      "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
      "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
      "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
      "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
      R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>)",
      R"(<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, System</dpiAwareness>)",
  };
  for (const char* declaration : declarations) EXPECT_NE(text.find(declaration), std::string::npos) << declaration;
}

// What the loader made of the manifest: this program's activation context.
std::wstring ManifestSetting(const wchar_t* space, const wchar_t* name) {
  using QuerySettings = BOOL(WINAPI*)(DWORD, HANDLE, const wchar_t*, const wchar_t*, wchar_t*, SIZE_T, SIZE_T*);
  const auto query = reinterpret_cast<QuerySettings>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryActCtxSettingsW")));
  if (query == nullptr) return L"<no QueryActCtxSettingsW>";
  wchar_t value[64] = {};
  // The room is given in characters, not bytes. The result is copied into the returned string
  // before the local array ends.
  return query(0, nullptr, space, name, value, sizeof value / sizeof value[0], nullptr) ? value : L"<none>";
}

TEST(ApplicationManifest, LoaderTakesItAtProcessStart) {
  EXPECT_EQ(ManifestSetting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
            L"PerMonitorV2, System");
  EXPECT_EQ(ManifestSetting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"), L"true/pm");
  // Common Controls 6: the process's context redirects comctl32.dll to the side-by-side assembly.
  ACTCTX_SECTION_KEYED_DATA redirect{};
  // The size must be set before the call, which uses it to recognise the structure. With flags of
  // 0 no context handle is returned, so there is nothing to release afterwards.
  redirect.cbSize = sizeof redirect;
  EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                       &redirect));

  // DPI-aware, per monitor (Windows 10 1607 on; looked up, older headers lack them).
  HMODULE user = GetModuleHandleA("user32.dll");
  using IsAware = BOOL(WINAPI*)();
  using ThreadContext = void*(WINAPI*)();
  using AwarenessOf = int(WINAPI*)(void*);
  const auto isAware = reinterpret_cast<IsAware>(reinterpret_cast<void*>(GetProcAddress(user, "IsProcessDPIAware")));
  const auto threadContext =
      reinterpret_cast<ThreadContext>(reinterpret_cast<void*>(GetProcAddress(user, "GetThreadDpiAwarenessContext")));
  const auto awarenessOf = reinterpret_cast<AwarenessOf>(
      reinterpret_cast<void*>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
  ASSERT_NE(isAware, nullptr);
  EXPECT_TRUE(isAware());
  // On a system without these two functions the per-monitor part is left out, and the test rests
  // on the checks above.
  if (threadContext != nullptr && awarenessOf != nullptr) {
    // The awareness value does not tell the two per-monitor versions apart: a PerMonitorV2 context
    // gives 2 as well.
    EXPECT_EQ(awarenessOf(threadContext()), kPerMonitorAware);
  }
}

}  // namespace
