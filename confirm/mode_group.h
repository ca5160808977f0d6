#pragma once
// Which modes a contact and its confirmation may differ by: a log may say
// "SSB" where the confirmation says "USB", "FT8" where it says "MFSK".
namespace cw::confirm {

enum class ModeGroup { kNone, kPhone, kCw, kData };

// The group of a mode or submode name, any case; kNone for a name outside
// the three (a digital voice mode, an image mode, an unknown name).
ModeGroup GroupOfMode(const char* mode);

// The group of a confirmation's MODE, or of its SUBMODE when it has no MODE
// (ADIF's MODE names the family: MFSK for FT4).
ModeGroup GroupOfAdifMode(const char* adifMode, const char* adifSubmode);

// Whether a log's Mode text and a confirmation's MODE and SUBMODE name the
// same mode: the same name, or names of the same group.
bool SameMode(const char* logMode, const char* adifMode, const char* adifSubmode);

}  // namespace cw::confirm
