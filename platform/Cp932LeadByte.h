#pragma once

// The one fact of code page 932 that the numeric field's text rules need,
// apart from the conversions (platform/Cp932.h), so that the rules build
// without Qt.

// True for a byte that starts a double-byte character of code page 932.
constexpr bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
