#include "access/accessibility.h"

#include <objbase.h>
#include <oleacc.h>

#include <vector>

#include "res/messages.h"
#include "res/resource.h"

namespace cw::access {
namespace {

// Older SDK headers (and MinGW's for the Windows versions this program
// targets) lack these; the values are Windows' own.
// CLSID_AccPropServices {b5f8350b-0548-48b1-a6ee-88bd00b4a5e7}
constexpr GUID kAccPropServicesClass = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
// IID_IAccPropServices {6e26e776-04f0-495d-80e4-3330352e3169}
constexpr GUID kAccPropServicesInterface = {0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
// PROPID_ACC_NAME {608d3df8-8128-4aa7-a428-f55e49267291}
constexpr GUID kNameProperty = {0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
// LiveSetting_Property_GUID {c12bcd8e-2a8e-4950-8ae7-3625111d58eb}
constexpr GUID kLiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
// LiveSetting's Polite: read out when the reader is idle, not at once.
constexpr LONG kPolite = 1;
// EVENT_OBJECT_LIVEREGIONCHANGED (Windows 8 on; earlier systems pass it to no one).
constexpr DWORD kLiveRegionChanged = 0x8019;

// Room for reading a label or a live region's text back.
constexpr int kTextRoom = 512;

std::string WindowText(HWND window) {
  char text[kTextRoom] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::wstring Wide(const std::string& text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
  wide.resize(static_cast<std::size_t>(length - 1));
  return wide;
}

// The system's annotation service for one setting-up, in an apartment of
// this thread's own while it lives. Without the service every call does nothing.
class CAnnotations {
 public:
  CAnnotations() : apartment_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, kAccPropServicesInterface,
                                   &services))) {
      services_ = static_cast<IAccPropServices*>(services);
    }
  }
  ~CAnnotations() {
    if (services_ != nullptr) services_->Release();
    if (SUCCEEDED(apartment_)) CoUninitialize();
  }
  CAnnotations(const CAnnotations&) = delete;
  CAnnotations& operator=(const CAnnotations&) = delete;

  void Name(HWND control, const std::string& name) {
    if (services_ == nullptr || control == nullptr || name.empty()) return;
    std::wstring wide = Wide(name);
    services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kNameProperty, &wide[0]);
  }
  void LiveRegion(HWND control) {
    if (services_ == nullptr || control == nullptr) return;
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = kPolite;
    services_->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kLiveSettingProperty, polite);
  }

 private:
  HRESULT apartment_;
  IAccPropServices* services_ = nullptr;
};

}  // namespace

std::string LabelBefore(HWND control) {
  HWND before = GetWindow(control, GW_HWNDPREV);
  char className[kTextRoom] = {};
  if (before == nullptr || !GetClassNameA(before, className, sizeof className) ||
      lstrcmpiA(className, "Static") != 0) {
    return {};
  }
  std::string label;
  const std::string text = WindowText(before);
  // "&&" stands for one '&'; a lone '&' only marks the access key.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && ++i == text.size()) break;
    label += text[i];
  }
  return label;
}

void AnnotateMainWindow(HWND dialog) {
  CAnnotations annotations;
  for (int box : {IDC_START_RECORD, IDC_SHOWN_COUNT, IDC_RECEIPT_MARK}) {
    const HWND control = GetDlgItem(dialog, box);
    annotations.Name(control, LabelBefore(control));
  }
  // Some accessibility layers name a list by its window text, which nothing shows.
  const HWND list = GetDlgItem(dialog, IDC_LIST);
  SetWindowTextA(list, msg::kListName);
  annotations.Name(list, msg::kListName);
  annotations.LiveRegion(GetDlgItem(dialog, IDC_SHOWN_COUNT));
}

void AnnotateFindBox(HWND box) {
  CAnnotations annotations;
  annotations.Name(GetDlgItem(box, IDC_FIND_TEXT), WindowText(box));
  annotations.LiveRegion(GetDlgItem(box, IDC_FIND_STATUS));
}

void SetLiveText(HWND region, const std::string& text) {
  if (region == nullptr) return;
  if (WindowText(region) == text) return;
  SetWindowTextA(region, text.c_str());
  NotifyWinEvent(kLiveRegionChanged, region, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace cw::access
