#pragma once

#include "platform/Cp932LeadByte.h"

#include <QString>
#include <string>
#include <string_view>

// The numeric field keeps its texts as byte strings in code page 932
// (Shift-JIS); Qt hands and takes QString. These two convert at that
// boundary.

// iconv's name for code page 932, which the conversions below use.
inline constexpr char Cp932Encoding[] = "CP932";

// Whether iconv converts between UTF-8 and the encoding, both ways. When it
// does not, says so in one line on standard error and in the error box
// captioned title, and returns false. The program asks for Cp932Encoding at
// start and ends without it: every conversion below would give an empty text
// and every field would stay blank.
bool RequireConversion(const QString& title, const char* encoding);

// Converts up to the first character code page 932 cannot represent; that
// character and everything after it are dropped. A number ends at such a
// character anyway (the field's normalisation stops at any character it does
// not know), so nothing usable is lost and nothing invented.
std::string ToCp932(const QString& text);

// Converts every character, one that code page 932 cannot represent as "?":
// the system hands typed characters so to a program that works in that code
// page.
std::string ToCp932Substituting(const QString& text);

// Converts up to the first byte sequence that is no code page 932 character
// (for example a lead byte in the last position).
QString FromCp932(std::string_view bytes);
