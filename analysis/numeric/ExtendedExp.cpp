/*
 * Computes e^x as 2^k * 2^(j/64) * e^r, where r is what remains of x after the nearest multiple of
 * ln 2 / 64 is taken off. The middle factor comes from a table, e^r - 1 from a short polynomial,
 * and 2^k is applied last. Values that matter to the last bit are held as a high and a low part,
 * and small parts are summed before the large one is added, so the order of operations carries the
 * accuracy.
 */
#include "analysis/numeric/ExtendedExp.h"

#include "analysis/numeric/ExtendedPrecision.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// 2^(j/64) as high + low: high rounded to extended precision, low the
// remainder rounded to double.
struct PowerOfTwo {
    long double high;
    double low;
};
// Indexed by j from 0 to 63, with every high in [1, 2). Entry 0 is exactly 1 with no remainder, so
// ExtendedExp(0) is exactly 1.
constexpr PowerOfTwo PowersOfTwo[64] = {
    {0x8p-3L, 0x0p+0},
    {0x8.164d1f3bc030773p-3L, 0x1.ef95949ef4538p-65},
    {0x8.2cd8698ac2ba1d7p-3L, 0x1.f1523ada32906p-66},
    {0x8.43a28c3acde4046p-3L, 0x1.af92eca13fd16p-67},
    {0x8.5aac367cc487b15p-3L, -0x1.d1b5239ef559fp-66},
    {0x8.71f61969e8d101p-3L, 0x1.d0b93e2bda955p-66},
    {0x8.8980e8092da8527p-3L, 0x1.77e35db26319dp-65},
    {0x8.a14d575496efd9ap-3L, 0x1.01943b2586d02p-68},
    {0x8.b95c1e3ea8bd6e7p-3L, -0x1.06e75e29d6b0ep-69},
    {0x8.d1adf5b7e5ba9e6p-3L, -0x1.2ce12da5c6f95p-65},
    {0x8.ea4398b45cd53cp-3L, 0x1.6e00a2643c1eap-66},
    {0x9.031dc431466b1dcp-3L, 0x1.dd6052a1253a2p-65},
    {0x9.1c3d373ab11c336p-3L, 0x1.fadb1c15cb594p-68},
    {0x9.35a2b2f13e6e92cp-3L, -0x1.66335f8b136d9p-66},
    {0x9.4f4efa8fef70961p-3L, 0x1.7457d6892a8efp-66},
    {0x9.6942d3720185ap-3L, 0x1.23aa6da0ea709p-65},
    {0x9.837f0518db8a96fp-3L, 0x1.1ab48c60b90bep-65},
    {0x9.9e0459320b7fa65p-3L, -0x1.bcf7934cb4a03p-67},
    {0x9.b8d39b9d54e5539p-3L, -0x1.755fa17570cfp-65},
    {0x9.d3ed9a72cffb751p-3L, -0x1.0db5987d78b32p-66},
    {0x9.ef5326091a111aep-3L, -0x1.7dbb83d851181p-65},
    {0xa.0b0510fb9714fc2p-3L, 0x1.92dc79edb0fdap-67},
    {0xa.27043030c496819p-3L, -0x1.9217ec41fcc08p-65},
    {0xa.43515ae09e6809ep-3L, 0x1.a3b69062f03c4p-68},
    {0xa.5fed6a9b15138eap-3L, 0x1.cbd7f6217107p-67},
    {0xa.7cd93b4e965356ap-3L, -0x1.84e92cabf1823p-65},
    {0xa.9a15ab4ea7c0ef8p-3L, 0x1.507893b0d4c7fp-65},
    {0xa.b7a39b5a93ed337p-3L, 0x1.96008ec9d678p-65},
    {0xa.d583eea42a14ac6p-3L, 0x1.2602a323d668cp-65},
    {0xa.f3b78ad690a4375p-3L, -0x1.06cf7f19a2658p-66},
    {0xb.123f581d2ac259p-3L, -0x1.e0bf205a4b7a9p-65},
    {0xb.311c412a9112489p-3L, 0x1.f678a6e3cc529p-66},
    {0xb.504f333f9de6484p-3L, 0x1.65f626cdd52bp-65},
    {0xb.6fd91e328d17791p-3L, 0x1.c597c37755069p-69},
    {0xb.8fbaf4762fb9ee9p-3L, 0x1.b879778566b66p-67},
    {0xb.aff5ab2133e45fbp-3L, 0x1.d3546749164e1p-65},
    {0xb.d08a39f580c36bfp-3L, -0x1.5dfb81264bc14p-65},
    {0xb.f1799b67a731083p-3L, -0x1.7ea2f54340f48p-67},
    {0xc.12c4cca66709456p-3L, 0x1.f115f56694022p-65},
    {0xc.346ccda24976407p-3L, 0x1.07642b0945c1dp-66},
    {0xc.5672a115506daddp-3L, 0x1.f156864b26edp-66},
    {0xc.78d74c8abb9b15dp-3L, -0x1.f62e8e3449fecp-66},
    {0xc.9b9bd866e2f27a3p-3L, -0x1.fc781b57ebba6p-65},
    {0xc.bec14fef2727c5dp-3L, -0x1.6df06e1742812p-68},
    {0xc.e248c151f8480e4p-3L, -0x1.dca7c706a0d39p-67},
    {0xd.06333daef2b2595p-3L, -0x1.495d1cd532d95p-66},
    {0xd.2a81d91f12ae45ap-3L, 0x1.2248e57c3de4p-67},
    {0xd.4f35aabcfedfa1fp-3L, 0x1.64877bfe9898bp-65},
    {0xd.744fccad69d6af4p-3L, 0x1.cd345dcc816ap-66},
    {0xd.99d15c278afd7b6p-3L, -0x1.78c2135c1ed45p-71},
    {0xd.bfbb797daf23755p-3L, 0x1.ec206ad4f14d5p-66},
    {0xd.e60f4825e0e9124p-3L, -0x1.17c2e930bdcccp-66},
    {0xe.0ccdeec2a94e111p-3L, 0x1.9625412374ccfp-69},
    {0xe.33f8972be8a5a51p-3L, 0x1.37fd20f2b301ep-68},
    {0xe.5b906e77c8348a8p-3L, 0x1.e5e8f4a4edbb1p-67},
    {0xe.8396a503c4bdc68p-3L, 0x1.e45e4342b1c32p-65},
    {0xe.ac0c6e7dd24392fp-3L, -0x1.7e9452647c8d6p-66},
    {0xe.d4f301ed9942b84p-3L, 0x1.8034b6da992ffp-65},
    {0xe.fe4b99bdcdaf5cbp-3L, 0x1.195873da5236ep-65},
    {0xf.281773c59ffb13ap-3L, -0x1.767f563370b86p-67},
    {0xf.5257d152486cc2cp-3L, 0x1.ee7431ebb6604p-65},
    {0xf.7d0df730ad13bb9p-3L, -0x1.6f2b6929f0491p-71},
    {0xf.a83b2db722a033ap-3L, 0x1.f096ec50c576p-65},
    {0xf.d3e0c0cf486c175p-3L, -0x1.eb03169b387c4p-65},
};

// Its rounding can only tip the choice of n near a halfway point; r is then formed from the n
// chosen, so the result stays right.
constexpr long double SixtyFourOverLn2 = 0xb.8aa3b295c17f0bcp+3L;
// ln 2 / 64 as high + low, high of 40 bits: n high is exact for |n| < 2^24.
constexpr long double LnTwoOver64High = 0xb.17217f7d2p-10L;
// Negative because the high part was rounded up.
constexpr long double LnTwoOver64Low = -0xc.21950d871319ffp-52L;
// Adding it rounds to an integer any extended value below 2^62 in magnitude.
constexpr long double RoundingShift = 0x1.8p63L;

} // namespace

long double ExtendedExp(long double x) {
    // Written as a negation so that a NaN also takes this branch.
    if (!(std::fabs(x) <= 700))
        return std::exp(x);
    // x = (64 k + j) ln 2 / 64 + r with |r| <= ln 2 / 128 (and a little).
    const long double nearest = (x * SixtyFourOverLn2 + RoundingShift) - RoundingShift;
    const int n = static_cast<int>(static_cast<double>(nearest));
    // The high product is exact and must be subtracted first: the leading digits cancel there
    // without exposing a rounding error, and the low part then corrects the small difference.
    const long double r = (x - nearest * LnTwoOver64High) - nearest * LnTwoOver64Low;
    // e^r - 1 by its Taylor series to r^7, the rest below 2^-75.
    const long double r2 = r * r;
    // r is added last, so the rounding errors of the higher terms stay small beside it.
    const long double p =
        r + r2 * ((0.5L + r * (1.0L / 6)) +
                  r2 * ((1.0L / 24 + r * (1.0L / 120)) + r2 * (1.0L / 720 + r * (1.0L / 5040))));
    // The mask and the shift below agree for negative n too: n = -1 gives j = 63 and k = -1. For x
    // = 1, n = 92, so j = 28, k = 1 and r is about 0.0036.
    const PowerOfTwo& power = PowersOfTwo[n & 63];
    // This is (high + low) * e^r with e^r = 1 + p; high is added last, so the final addition makes
    // nearly all of the rounding error.
    const long double scaled = power.high + (power.high * p + power.low * (1 + p));
    // 2^k, k = floor(n / 64), is a normal double for |x| <= 700.
    const int k = n >> 6;
    // Puts the biased exponent straight into the bits of a double, so k = 1 gives 2.0. k runs from
    // -1010 to 1009 here, and the product only shifts the exponent, without rounding.
    return scaled * std::bit_cast<double>(static_cast<std::uint64_t>(1023 + k) << 52);
}
