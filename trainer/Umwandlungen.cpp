// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Umwandlungen.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace mirelo {

namespace {

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

std::optional<std::int32_t> dezimalLesen(std::string_view ziffern, bool negativ)
{
    if (ziffern.empty())
        return std::nullopt;
    // One past the largest magnitude: 2147483648 is allowed only with "-".
    const std::int64_t grenze = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negativ ? 1 : 0);
    std::int64_t betrag = 0;
    for (char c : ziffern) {
        if (!istZiffer(c))
            return std::nullopt;
        betrag = betrag * 10 + (c - '0');
        if (betrag > grenze)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negativ ? -betrag : betrag);
}

std::optional<std::int32_t> hexLesen(std::string_view ziffern)
{
    if (ziffern.empty())
        return std::nullopt;
    std::uint32_t wert = 0;
    int geltend = 0;
    for (char c : ziffern) {
        const int d = hexWert(c);
        if (d < 0)
            return std::nullopt;
        if (geltend > 0 || d != 0)
            ++geltend;
        if (geltend > 8)
            return std::nullopt;
        wert = (wert << 4) | static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(wert); // two's complement: $FFFFFFFF is -1
}

// A finite value as the fewest significant digits that read back as it, and
// the power of ten of the first: 81.8 is "818" with exponent 1, 0.05 is "5"
// with exponent -2.
struct Dezimalform {
    bool negativ = false;
    std::string ziffern;
    int exponent = 0;
};

Dezimalform kuerzesteForm(double wert)
{
    // Where a form of at most 15 digits reads back, rounding to 15 digits
    // finds it (the steps of 15 digits are wider than those of a double);
    // 17 always read back. The C library is the one way to do this that
    // every compiler of the program has. Both calls use the same locale, so
    // its decimal separator does not matter: only digits are taken.
    std::array<char, 40> puffer{};
    for (int stellen = 15; stellen <= 17; ++stellen) {
        std::snprintf(puffer.data(), puffer.size(), "%.*e", stellen - 1, wert);
        if (std::strtod(puffer.data(), nullptr) == wert)
            break;
    }
    Dezimalform form;
    const char* c = puffer.data();
    form.negativ = *c == '-';
    for (; *c != '\0' && *c != 'e'; ++c) {
        if (istZiffer(*c))
            form.ziffern += *c;
    }
    if (*c == 'e')
        form.exponent = std::atoi(c + 1);
    const auto letzte = form.ziffern.find_last_not_of('0');
    form.ziffern.resize(letzte == std::string::npos ? 1 : letzte + 1);
    return form;
}

} // namespace

int hexWert(char c)
{
    if (istZiffer(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> StrToInt(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);

    switch (text.front()) {
    case '-':
        return dezimalLesen(text.substr(1), true);
    case '+':
        return dezimalLesen(text.substr(1), false);
    case '$':
    case 'x':
    case 'X':
        return hexLesen(text.substr(1));
    case '0':
        if (text.size() > 1 && (text[1] == 'x' || text[1] == 'X'))
            return hexLesen(text.substr(2));
        break;
    default:
        break;
    }
    return dezimalLesen(text, false);
}

std::string IntToStr(std::int32_t wert)
{
    std::array<char, 16> puffer{};
    const auto ende = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert);
    return std::string(puffer.data(), ende.ptr);
}

std::string FloatToStrF(double wert, int stellen, std::string_view dezimaltrenner)
{
    // The shortest text that reads back as `wert` is what a person sees in
    // the number; rounding that text, not the binary value, avoids the
    // half-way cases that the binary value misses by a hair.
    const Dezimalform form = kuerzesteForm(wert);
    std::string ganz;
    std::string bruch;
    if (form.exponent >= 0) {
        const auto ganzLaenge = static_cast<std::size_t>(form.exponent) + 1;
        ganz = form.ziffern.substr(0, ganzLaenge);
        ganz.resize(ganzLaenge, '0');
        if (form.ziffern.size() > ganzLaenge)
            bruch = form.ziffern.substr(ganzLaenge);
    } else {
        ganz = "0";
        bruch = std::string(static_cast<std::size_t>(-form.exponent - 1), '0') + form.ziffern;
    }
    bruch.resize(static_cast<std::size_t>(stellen) + 1, '0');

    // Keep all kept digits in one string so that a carry can run through
    // the separator ("9.96" -> "10.0").
    std::string behalten = ganz + bruch.substr(0, static_cast<std::size_t>(stellen));
    if (bruch[static_cast<std::size_t>(stellen)] >= '5') {
        auto i = behalten.size();
        while (i > 0 && behalten[i - 1] == '9')
            behalten[--i] = '0';
        if (i == 0)
            behalten.insert(behalten.begin(), '1');
        else
            ++behalten[i - 1];
    }

    const auto ganzLaenge = behalten.size() - static_cast<std::size_t>(stellen);
    std::string text;
    if (form.negativ && behalten.find_first_not_of('0') != std::string::npos)
        text += '-';
    text += behalten.substr(0, ganzLaenge);
    if (stellen > 0) {
        text += dezimaltrenner;
        text += behalten.substr(ganzLaenge);
    }
    return text;
}

} // namespace mirelo
