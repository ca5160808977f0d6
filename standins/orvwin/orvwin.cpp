// Stand-in for the running ORIVEL program window: a top-level window of class
// "TOrvwin" that records the WM_COPYDATA messages it receives and, on request,
// holds the log file open exclusively as a running ORIVEL would.
//
//   orvwin.exe [--record FILE] [--hold LOG] [--hidden] [--title TEXT] [--hang-after N]
#include <windows.h>
#include <shellapi.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kWindowClass[] = L"TOrvwin";
constexpr wchar_t kDefaultTitle[] = L"ORIVEL (stand-in)";
constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 200;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;
constexpr int kExitHoldFailed = 3;
constexpr int kExitNoWindow = 4;

constexpr std::size_t kLineText = 64;
constexpr int kDecimalBase = 10;
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr unsigned kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0xF;

struct Options {
  std::wstring recordPath;
  std::wstring holdPath;
  std::wstring title = kDefaultTitle;
  bool hidden = false;
  long hangAfter = 0;  // stop answering while handling this copy-data message; 0: never
};

Options g_options;
long g_copyDataReceived = 0;

// One line per call, appended and handed to the system at once, so a test
// that sent a message reads its line as soon as SendMessage returns.
void AppendLine(const std::string& line) {
  if (g_options.recordPath.empty()) return;
  HANDLE file = CreateFileW(g_options.recordPath.c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\r\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  FlushFileBuffers(file);
  CloseHandle(file);
}

std::string Hex(const void* data, DWORD size) {
  std::string text;
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  for (DWORD i = 0; bytes != nullptr && i < size; ++i) {
    text += kHexDigits[bytes[i] >> kNibbleBits];
    text += kHexDigits[bytes[i] & kNibbleMask];
  }
  return text;
}

std::string PointerHex(std::uintptr_t value) {
  char text[kLineText];
  std::snprintf(text, sizeof text, "0x%08" PRIXPTR, value);
  return text;
}

void RecordCopyData(WPARAM sender, const COPYDATASTRUCT* data) {
  if (data == nullptr) {
    AppendLine("copydata-without-data sender=" + PointerHex(static_cast<std::uintptr_t>(sender)));
    return;
  }
  char count[kLineText];
  std::snprintf(count, sizeof count, "%lu", static_cast<unsigned long>(data->cbData));
  AppendLine("dwData=" + PointerHex(static_cast<std::uintptr_t>(data->dwData)) + " cb=" + count +
             " bytes=" + Hex(data->lpData, data->cbData) + " sender=" + PointerHex(static_cast<std::uintptr_t>(sender)));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    switch (message) {
      case WM_COPYDATA:
        RecordCopyData(wParam, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        // A hung ORIVEL: this message is never answered and nothing else is handled.
        if (++g_copyDataReceived == g_options.hangAfter) Sleep(INFINITE);
        return TRUE;
      case WM_DESTROY:
        PostQuitMessage(kExitOk);
        return 0;
      default:
        break;
    }
  } catch (...) {
    // Nothing may escape into the window manager; the message counts as handled.
    return message == WM_COPYDATA ? TRUE : 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool ParseArguments(Options& options) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == nullptr) return false;
  bool ok = true;
  for (int i = 1; i < count && ok; ++i) {
    const std::wstring arg = args[i];
    const bool hasValue = i + 1 < count;
    if (arg == L"--hidden") {
      options.hidden = true;
    } else if (arg == L"--record" && hasValue) {
      options.recordPath = args[++i];
    } else if (arg == L"--hold" && hasValue) {
      options.holdPath = args[++i];
    } else if (arg == L"--title" && hasValue) {
      options.title = args[++i];
    } else if (arg == L"--hang-after" && hasValue) {
      options.hangAfter = std::wcstol(args[++i], nullptr, kDecimalBase);
      ok = options.hangAfter > 0;
    } else {
      ok = false;
    }
  }
  LocalFree(args);
  return ok;
}

int Run(HINSTANCE instance) {
  if (!ParseArguments(g_options)) return kExitBadArguments;

  HANDLE held = INVALID_HANDLE_VALUE;
  if (!g_options.holdPath.empty()) {
    // Share mode 0: nobody else opens the log while we run.
    held = CreateFileW(g_options.holdPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
      AppendLine("hold-failed " + std::to_string(GetLastError()));
      return kExitHoldFailed;
    }
  }

  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kWindowClass;
  HWND window = RegisterClassW(&windowClass) != 0
                    ? CreateWindowW(kWindowClass, g_options.title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                    CW_USEDEFAULT, kWindowWidth, kWindowHeight, nullptr, nullptr, instance, nullptr)
                    : nullptr;
  if (window == nullptr) {
    AppendLine("window-failed " + std::to_string(GetLastError()));
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    return kExitNoWindow;
  }
  if (!g_options.hidden) {
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
  }
  AppendLine("ready");

  MSG message;
  int exitCode = kExitOk;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (message.message == WM_QUIT) exitCode = static_cast<int>(message.wParam);
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  return exitCode;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  try {
    return Run(instance);
  } catch (...) {
    return kExitFailed;
  }
}
