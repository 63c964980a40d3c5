#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::text {

// `text` ends in a NUL.
inline const char* readPlainDecimal(const char* text, double& value)
{
    static constexpr std::array<double, 20> kPowersOfTen { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19 };
    const char* p = text;
    const bool negative = *p == '-';
    p += negative || *p == '+';
    const char* const start = p;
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
