// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the answer parser. Every input is read by StrToInt and
// by an independent reference that follows the answer syntax rule by rule
// (prefix table, std::from_chars, explicit digit counts); the two must agree.
// The decimal text of any 32-bit value, taken from the input's first bytes,
// must read back to that value.

#include "Umwandlungen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace {

// Each input goes through the parser under test and through a second one written here, and any
// difference aborts the process, which libFuzzer reports as a crash. The second parser drops
// leading blanks, settles on hex if a prefix matches, and otherwise reads an optional sign and
// decimal digits. The character tests compare plain ASCII ranges, so no locale can change what
// counts as a digit.
bool isDecimal(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

template <typename Pred>
bool nonEmptyAll(std::string_view s, Pred pred)
{
    // std::all_of is true for an empty range, so without the first check "$" or "-" alone would
    // pass as a number.
    return !s.empty() && std::all_of(s.begin(), s.end(), pred);
}

std::string_view withoutLeadingZeros(std::string_view digits)
{
    const auto first = digits.find_first_not_of('0');
    // Zeros alone give an empty view, which both callers read as the value 0.
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

std::optional<std::int32_t> reference(std::string_view s)
{
    // For blanks only, or nothing, the search returns npos; the minimum cuts it to the length, as
    // removing more than that is undefined.
    s.remove_prefix(std::min(s.find_first_not_of(' '), s.size()));

    // No prefix begins with another, so their order does not matter and at most one can match.
    static constexpr std::array<std::string_view, 5> hexPrefixes{"0x", "0X", "$", "x", "X"};
    for (const std::string_view prefix : hexPrefixes) {
        if (!s.starts_with(prefix))
            continue;
        const std::string_view digits = s.substr(prefix.size());
        if (!nonEmptyAll(digits, isHex))
            return std::nullopt;
        const std::string_view significant = withoutLeadingZeros(digits);
        // Eight hex digits fill 32 bits exactly, so the conversion below cannot overflow and its
        // result needs no check.
        if (significant.size() > 8)
            return std::nullopt;
        std::uint32_t value = 0;
        if (!significant.empty())
            std::from_chars(significant.data(), significant.data() + significant.size(), value, 16);
        return std::bit_cast<std::int32_t>(value);
    }

    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        // Only one sign is taken: "--5" leaves "-5", which the digit check refuses.
        s.remove_prefix(1);
    }
    if (!nonEmptyAll(s, isDecimal))
        return std::nullopt;
    const std::string_view significant = withoutLeadingZeros(s);
    // Ten digits, at most 9999999999, fit easily into 64 bits. The exact limits are checked after
    // the sign is applied, so that -2147483648 passes and 2147483648 does not.
    if (significant.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    if (!significant.empty())
        std::from_chars(significant.data(), significant.data() + significant.size(), value);
    if (negative)
        value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

[[noreturn]] void fail(const char* what, std::string_view input)
{
    std::fprintf(stderr, "%s for input of %zu bytes\n", what, input.size());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (mirelo::StrToInt(input) != reference(input))
        fail("StrToInt disagrees with the reference", input);

    if (size >= sizeof(std::int32_t)) {
        std::int32_t value;
        // Copied because the input's bytes need not be aligned for an int32_t.
        std::memcpy(&value, data, sizeof value);
        if (mirelo::StrToInt(mirelo::IntToStr(value)) != value)
            fail("decimal text does not read back", input);
    }
    return 0;
}
