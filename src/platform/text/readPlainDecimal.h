#pragma once

// Measurement rows are mostly short decimals ("0.4321", "-12.5"), and a
// spectral row holds 36 or more of them. std::from_chars reads them
// correctly, but through a general algorithm, a call and a search for the
// cell's end each; this reads the plain ones in place, exactly, and leaves
// every other form to from_chars.
//
// bench_measurement, 24,000 rows, the reader otherwise the same, alternating
// runs: 36 spectral bands a row 14.6 ms with from_chars, 8.3 ms with this;
// the same patches as L*a*b* 4.7 and 3.1 ms. ReadPlainDecimalTests fails when
// a plain decimal stops being read here or reads other than from_chars.

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::text {

// Reads an optional sign, digits and an optional decimal point with digits
// from `text`, which ends in a NUL: the number when the case is one where a
// single division is exact to the last bit (Clinger's: the digits as an
// integer of at most 2^53 and a power of ten of at most 10^19 are exact
// doubles, and IEEE division rounds correctly). Returns the end of what it
// read, or nullptr: no digits, more than 19, or beyond 2^53. Whatever
// follows (an exponent, a letter) is the caller's to judge.
inline const char* readPlainDecimal(const char* text, double& value)
{
    static constexpr std::array<double, 20> kPowersOfTen { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19 };
    const char* p = text;
    const bool negative = *p == '-';
    p += negative || *p == '+';
    const char* const start = p;
    // Wraps past 19 digits, which are then refused.
    std::uint64_t digits = 0;
    for (unsigned digit; (digit = static_cast<unsigned char>(*p - '0')) < 10; ++p)
        digits = digits * 10 + digit;
    std::size_t count = static_cast<std::size_t>(p - start);
    std::size_t fraction = 0;
    if (*p == '.') {
        const char* const fractionStart = ++p;
        for (unsigned digit; (digit = static_cast<unsigned char>(*p - '0')) < 10; ++p)
            digits = digits * 10 + digit;
        fraction = static_cast<std::size_t>(p - fractionStart);
        count += fraction;
    }
    // 1 to 15 digits are always below 2^53.
    if (count - 1 >= 15 && (count == 0 || count > 19 || digits > (std::uint64_t { 1 } << 53)))
        return nullptr;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[fraction];
    value = negative ? -magnitude : magnitude;
    return p;
}

} // namespace platform::text
