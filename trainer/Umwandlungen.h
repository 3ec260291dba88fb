// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Number <-> text conversions of the trainer. They know the syntax a pupil may
// type and the way the evaluation shows a percentage; they know nothing of
// tasks, scores or windows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mirelo {

// Reads a typed answer. Accepted, after leading blanks (spaces only):
//   an optional "+" or "-" and decimal digits ("007" is 7, "-0" is 0), or
//   with no sign "$", "x", "X", "0x" or "0X" and at most 8 significant hex
//   digits, read as 32-bit two's complement ("$FFFFFFFF" is -1).
// Anything else, a trailing blank or a value outside 32 bits included, gives
// no value. The work is linear in the length of the text.
// A pupil who knows hexadecimal numbers may answer in them: ten written as
// "$A" or "0xA" is right, and is not refused as no number.
std::optional<std::int32_t> StrToInt(std::string_view text);

// The value of a hexadecimal digit ("a" and "A" are 10), or -1.
int hexWert(char c);

// Decimal digits with a leading "-" when negative, nothing else.
std::string IntToStr(std::int32_t wert);

// Fixed-point text with `stellen` digits after `dezimaltrenner`. Rounding
// works on the shortest decimal form of the value, half away from zero,
// so 6.25 gives "6,3" and a ratio that is 0.15 at heart gives "0,2" even
// though its nearest double lies a hair below 0.15.
std::string FloatToStrF(double wert, int stellen, std::string_view dezimaltrenner);

} // namespace mirelo
