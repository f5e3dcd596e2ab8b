#pragma once

#include <string>
#include <string_view>

// The numeric field's text rules as plain functions. Texts are byte strings
// in code page 932; every text these rules produce is plain ASCII.

namespace NumEditText {

// The field settings the text rules read.
struct TSettings {
    int IntegerLength = 9;
    int DecimalLength = 3;
    bool Minus = true;
    bool Comma = true;
    bool IntegerFixed = false;
    bool DecimalFixed = false;
    std::string LeftMark;
    std::string RightMark;
};

struct TNumberParts {
    std::string Sign;
    std::string IntPart;
    std::string Point;
    std::string Decimals;
};

// Any text to a valid edit text within the digit and sign limits: full-width
// digits, minus, full stop and comma become ASCII, commas are dropped, the
// number ends at the first character that does not belong to it, extra
// decimals are cut off, and too many integer digits give the empty text.
std::string NormalizeText(std::string_view s, const TSettings& settings);

// The ASCII character of a full-width digit, minus or full stop, given as its
// double-byte code (lead byte * 256 + trail byte); '\0' for any other code.
char AsciiOfFullWidth(unsigned code);

// Leading zeros of the integer part dropped ("007" -> "7", "-00" -> "-0"),
// and a "0" put before a leading point (".5" -> "0.5", "." -> "0.").
std::string TrimLeadingZeros(std::string_view s);

TNumberParts SplitNumber(std::string_view s);
std::string JoinNumber(const TNumberParts& parts);

// A "," after every third character counted from the right, never in front
// of the first: "1234567" -> "1,234,567".
std::string InsertCommas(std::string_view s);

// The three rules the composite rules below are built from. The field hands
// in its own, so that a variant replacing one changes every text built from
// it; by default they are the plain functions above.
class TNumberRules {
public:
    virtual ~TNumberRules() = default;
    virtual TNumberParts SplitNumber(std::string_view s) const;
    virtual std::string JoinNumber(const TNumberParts& parts) const;
    virtual std::string InsertCommas(std::string_view s) const;
};

// The plain functions as rules.
const TNumberRules& PlainRules();

// The number as shown, without marks: separators, fixed zeros.
std::string FormatNumber(std::string_view s, const TSettings& settings,
                         const TNumberRules& rules = PlainRules());

// A formatted number between the marks; no marks around an empty number.
std::string AddMarks(const std::string& number, const TSettings& settings);

// The formatted number between the marks.
std::string MakeDisplayText(std::string_view s, const TSettings& settings,
                            const TNumberRules& rules = PlainRules());

// The edit text laid out with every fixed place filled: the room the field
// reserves for its number.
std::string MakeTemplateText(std::string_view editText, const TSettings& settings,
                             const TNumberRules& rules = PlainRules());

// The widest number the settings allow, for example "-000,000,000.000".
std::string MakeMaxText(const TSettings& settings, const TNumberRules& rules = PlainRules());

// The typed part of the edit text as it is drawn: the separators, and a "0"
// for an empty integer part under the fixed flags, but no appended zeros.
std::string TypedText(std::string_view editText, const TSettings& settings,
                      const TNumberRules& rules = PlainRules());

} // namespace NumEditText
