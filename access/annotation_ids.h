#pragma once
// The identifiers of the annotation service and of live regions, with
// Windows' own values: older SDK headers (and MinGW's for the Windows
// versions this program targets) lack them, or declare them for a library
// that not every toolchain has.
#include <windows.h>

namespace cw::access {

// CLSID_AccPropServices {b5f8350b-0548-48b1-a6ee-88bd00b4a5e7}
inline constexpr GUID kAccPropServicesClass = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
// IID_IAccPropServices {6e26e776-04f0-495d-80e4-3330352e3169}
inline constexpr GUID kAccPropServicesInterface = {0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
// PROPID_ACC_NAME {608d3df8-8128-4aa7-a428-f55e49267291}
inline constexpr GUID kNameProperty = {0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
// LiveSetting_Property_GUID {c12bcd8e-2a8e-4950-8ae7-3625111d58eb}
inline constexpr GUID kLiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
// LiveSetting's Polite: read out when the reader is idle, not at once.
inline constexpr LONG kPolite = 1;
// EVENT_OBJECT_LIVEREGIONCHANGED (Windows 8 on; earlier systems pass it to no one).
inline constexpr DWORD kLiveRegionChanged = 0x8019;

}  // namespace cw::access
