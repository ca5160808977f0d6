#include "access/accessibility.h"

#include <objbase.h>
#include <oleacc.h>

#include <vector>

#include "access/annotation_ids.h"
#include "res/messages.h"
#include "res/resource.h"

namespace cw::access {
namespace {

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
  // Takes the name and the live setting off again: the service keeps them
  // until they are cleared, beyond the window's life.
  void Clear(HWND control) {
    if (services_ == nullptr || control == nullptr) return;
    MSAAPROPID props[] = {kNameProperty, kLiveSettingProperty};
    services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, props,
                              static_cast<int>(sizeof props / sizeof props[0]));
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

namespace {
// The find box's lines that a screen reader reads out as they change.
constexpr int kFindBoxLiveLines[] = {IDC_FIND_NEXT_TICK, IDC_FIND_RECEIVED, IDC_FIND_STATUS};
}  // namespace

void AnnotateFindBox(HWND box) {
  CAnnotations annotations;
  annotations.Name(GetDlgItem(box, IDC_FIND_TEXT), WindowText(box));
  for (int line : kFindBoxLiveLines) annotations.LiveRegion(GetDlgItem(box, line));
}

void ForgetFindBox(HWND box) {
  CAnnotations annotations;
  annotations.Clear(GetDlgItem(box, IDC_FIND_TEXT));
  for (int line : kFindBoxLiveLines) annotations.Clear(GetDlgItem(box, line));
}

void SetLiveText(HWND region, const std::string& text) {
  if (region == nullptr) return;
  if (WindowText(region) == text) return;
  SetWindowTextA(region, text.c_str());
  NotifyWinEvent(kLiveRegionChanged, region, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace cw::access
