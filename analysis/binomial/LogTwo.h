#pragma once

// ln 2 as LogTwoHigh + LogTwoLow, within 2^-108: the first of 40 bits, so
// that k LogTwoHigh is exact for |k| < 2^24.
inline constexpr long double LogTwoHigh = 0xb.17217f7d2p-4L;
inline constexpr long double LogTwoLow = -0xc.21950d871319ffp-46L;
