/*
 * Converts between text and numbers without using the locale. StrToInt skips leading spaces, picks
 * the base from the prefix and hands the remaining digits to parseDecimal or parseHex, which
 * report bad or oversized input as an empty optional. In the other direction IntToStr and
 * FloatToStrF build on std::to_chars, and FloatToStrF then rounds the decimal text itself. No
 * state is kept between calls.
 */
#include "Conversions.h"

#include <array>
#include <charconv>
#include <limits>
#include <system_error>

namespace mirelo {

namespace {

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigitValue(char c)
{
    if (isDecimalDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> parseDecimal(std::string_view digits, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    // One past the largest magnitude: 2147483648 is allowed only with "-".
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (char c : digits) {
        if (!isDecimalDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit magnitude far from overflow, however long the
        // input is.
        if (magnitude > limit)
            return std::nullopt;
    }
    // The negation happens in 64 bits, so 2147483648 can become -2147483648 before it is narrowed.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::int32_t> parseHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        // Leading zeros do not count towards the eight digits that fit 32 bits: "$000000001F" is
        // 31, but nine significant digits are refused.
        if (significant > 0 || d != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(value); // two's complement: $FFFFFFFF is -1
}

} // namespace

std::optional<std::int32_t> StrToInt(std::string_view text)
{
    // Only leading spaces are skipped; a trailing one reaches the digit loop and makes the text
    // invalid.
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);

    switch (text.front()) {
    case '-':
        return parseDecimal(text.substr(1), true);
    case '+':
        return parseDecimal(text.substr(1), false);
    case '$':
    case 'x':
    case 'X':
        return parseHex(text.substr(1));
    case '0':
        // A leading zero alone does not change the base: "0x10" is 16, "010" is 10.
        if (text.size() > 1 && (text[1] == 'x' || text[1] == 'X'))
            return parseHex(text.substr(2));
        break;
    default:
        break;
    }
    return parseDecimal(text, false);
}

std::string IntToStr(std::int32_t value)
{
    // The longest value, "-2147483648", takes 11 characters, so the buffer always suffices.
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string FloatToStrF(double value, int digits, std::string_view decimalSeparator)
{
    // The shortest text that reads back as `value` is what a person sees in
    // the number; rounding that text, not the binary value, avoids the
    // half-way cases that the binary value misses by a hair.
    std::array<char, 512> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    std::string_view shortest(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));

    const bool negative = !shortest.empty() && shortest.front() == '-';
    if (negative)
        shortest.remove_prefix(1);
    const auto point = shortest.find('.');
    std::string integral(shortest.substr(0, point));
    std::string fraction(point == std::string_view::npos ? std::string_view{} : shortest.substr(point + 1));
    // Pads or cuts the fraction to one digit more than is kept; that extra digit alone decides the
    // rounding. `digits` must not be negative.
    fraction.resize(static_cast<std::size_t>(digits) + 1, '0');

    // Keep all kept digits in one string so that a carry can run through
    // the separator ("9.96" -> "10.0").
    std::string kept = integral + fraction.substr(0, static_cast<std::size_t>(digits));
    if (fraction[static_cast<std::size_t>(digits)] >= '5') {
        // For 9.96 and one digit, `kept` is "99" and the next digit 6. Both nines turn to 0, `i`
        // reaches 0 and a 1 goes in front: "100".
        auto i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i - 1];
    }

    // Measured from the end, because the carry may have added a digit: "100" splits into "10" and
    // "0".
    const auto integralLength = kept.size() - static_cast<std::size_t>(digits);
    std::string text;
    // A value that rounds to zero loses its sign: -0.04 with one digit gives "0.0".
    if (negative && kept.find_first_not_of('0') != std::string::npos)
        text += '-';
    text += kept.substr(0, integralLength);
    if (digits > 0) {
        text += decimalSeparator;
        text += kept.substr(integralLength);
    }
    return text;
}

} // namespace mirelo
