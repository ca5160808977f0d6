// The folder dialog is declared for Windows Vista and later only. It is
// reached through COM alone, so the program imports nothing new and still
// starts on older Windows, where creating the dialog fails and the folder
// browser serves instead.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#undef NTDDI_VERSION
#define NTDDI_VERSION 0x06000000

#include "hostfolder/folder_picker.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <vector>

namespace cw::hostfolder {
namespace {

enum class Pick { kChosen, kCancelled, kUnavailable };

// The picker's COM objects need a single-threaded apartment on this thread.
class CApartment {
 public:
  CApartment() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~CApartment() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  CApartment(const CApartment&) = delete;
  CApartment& operator=(const CApartment&) = delete;
  // Already initialised as multi-threaded (RPC_E_CHANGED_MODE): the folder dialog may not work there.
  bool SingleThreaded() const { return SUCCEEDED(hr_); }

 private:
  HRESULT hr_;
};

template <typename T>
class CComPtr {
 public:
  CComPtr() = default;
  ~CComPtr() {
    if (p_) p_->Release();
  }
  CComPtr(const CComPtr&) = delete;
  CComPtr& operator=(const CComPtr&) = delete;
  T** Out() { return &p_; }
  T* operator->() const { return p_; }

 private:
  T* p_ = nullptr;
};

std::wstring Wide(const char* text) {
  const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (size <= 0) return std::wstring();
  std::vector<wchar_t> wide(size);
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size);
  return wide.data();
}

// The path in the ANSI code page, the library's and the profile's; empty
// when a character has no place there.
std::string AnsiExactly(const wchar_t* wide) {
  BOOL lossy = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0, nullptr, &lossy);
  if (size <= 0 || lossy) return std::string();
  std::vector<char> ansi(size);
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, ansi.data(), size, nullptr, nullptr);
  return ansi.data();
}

// A folder named with characters the ANSI code page lacks is reached by its
// short name, where the volume keeps one.
std::string AnsiPath(const wchar_t* wide) {
  std::string ansi = AnsiExactly(wide);
  if (!ansi.empty()) return ansi;
  const DWORD size = GetShortPathNameW(wide, nullptr, 0);
  if (size == 0) return std::string();
  std::vector<wchar_t> shortPath(size);
  if (GetShortPathNameW(wide, shortPath.data(), size) == 0) return std::string();
  return AnsiExactly(shortPath.data());
}

// SHCreateItemFromParsingName is Windows Vista's: looked up, not imported,
// so that the program still starts where it is missing.
using CreateItemFromPath = HRESULT(WINAPI*)(PCWSTR, IBindCtx*, REFIID, void**);

// The folder dialog opens at the folder, where the shell can name it.
void OpenDialogAt(IFileOpenDialog* dialog, const std::string& startFolder) {
  if (startFolder.empty()) return;
  HMODULE shell = GetModuleHandleA("shell32.dll");
  if (shell == nullptr) return;
  const auto create = reinterpret_cast<CreateItemFromPath>(
      reinterpret_cast<void*>(GetProcAddress(shell, "SHCreateItemFromParsingName")));
  if (create == nullptr) return;
  CComPtr<IShellItem> item;
  if (FAILED(create(Wide(startFolder.c_str()).c_str(), nullptr, IID_IShellItem,
                    reinterpret_cast<void**>(item.Out())))) {
    return;
  }
  dialog->SetFolder(item.operator->());
}

// The folder browser takes its first selection once its window is up.
int CALLBACK SelectStartFolder(HWND browser, UINT message, LPARAM, LPARAM startFolder) {
  if (message == BFFM_INITIALIZED && startFolder != 0) SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, startFolder);
  return 0;
}

Pick PickWithFolderDialog(HWND owner, const char* title, const std::string& startFolder, std::string* folder) {
  CComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                              reinterpret_cast<void**>(dialog.Out())))) {
    return Pick::kUnavailable;
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  dialog->SetTitle(Wide(title).c_str());
  OpenDialogAt(dialog.operator->(), startFolder);
  const HRESULT shown = dialog->Show(owner);
  if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return Pick::kCancelled;
  if (FAILED(shown)) return Pick::kUnavailable;
  CComPtr<IShellItem> item;
  if (FAILED(dialog->GetResult(item.Out()))) return Pick::kCancelled;
  wchar_t* path = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return Pick::kCancelled;
  *folder = AnsiPath(path);
  CoTaskMemFree(path);
  return Pick::kChosen;
}

Pick PickWithFolderBrowser(HWND owner, const char* title, const std::string& startFolder, std::string* folder) {
  BROWSEINFOA browse{};
  browse.hwndOwner = owner;
  browse.lpszTitle = title;
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  if (!startFolder.empty()) {
    browse.lpfn = &SelectStartFolder;
    browse.lParam = reinterpret_cast<LPARAM>(startFolder.c_str());
  }
  LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);
  if (chosen == nullptr) return Pick::kCancelled;
  char path[MAX_PATH] = {};
  const bool found = SHGetPathFromIDListA(chosen, path) != FALSE;
  CoTaskMemFree(chosen);
  if (!found) return Pick::kCancelled;
  *folder = path;
  return Pick::kChosen;
}

}  // namespace

bool PickFolderFromSystem(HWND owner, const char* title, const std::string& startFolder, std::string* folder) {
  folder->clear();
  CApartment apartment;
  Pick pick =
      apartment.SingleThreaded() ? PickWithFolderDialog(owner, title, startFolder, folder) : Pick::kUnavailable;
  // Before Windows Vista there is no folder dialog, only the folder browser.
  if (pick == Pick::kUnavailable) pick = PickWithFolderBrowser(owner, title, startFolder, folder);
  return pick == Pick::kChosen;
}

}  // namespace cw::hostfolder
