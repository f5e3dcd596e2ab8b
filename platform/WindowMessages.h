#pragma once

#include <cstdint>

// The window messages through which other programs and the platform talk to
// a control: one entry point per control takes a message number and its two
// parameters and returns the message's result.
using TMessageResult = std::intptr_t;

// wParam unused; lParam points to the NUL-terminated text; result 0.
inline constexpr unsigned WM_SETTEXT = 0x000C;
// wParam is the buffer size in bytes, lParam points to the buffer; the result
// is the number of bytes copied, without the terminating NUL.
inline constexpr unsigned WM_GETTEXT = 0x000D;
// Result: the control's dialog code (DialogKeys.h).
inline constexpr unsigned WM_GETDLGCODE = 0x0087;
// wParam: a character from the input method, a double-byte code page 932
// character as lead byte * 256 + trail byte.
inline constexpr unsigned WM_IME_CHAR = 0x0286;
