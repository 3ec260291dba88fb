// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reads a task text back, as a pupil reads it: "(-3) · 4 =" is -3, "·", 4.
// A negative number must stand in parentheses and a non-negative one must
// not. Written by hand rather than with <regex>: the trainer benchmark reads
// every task it answers, and a regex would cost more than the trainer.

#include <optional>
#include <string>
#include <string_view>

namespace mirelo::test {

struct ParsedTask {
    int left = 0;
    std::string sign;
    int right = 0;

    int result() const
    {
        if (sign == "+")
            return left + right;
        if (sign == "-")
            return left - right;
        if (sign == ":")
            return left / right;
        return left * right;
    }
};

namespace detail {

// Takes "12" or "(-12)" off the front of `text`.
inline std::optional<int> takeOperand(std::string_view& text)
{
    const bool negative = text.substr(0, 2) == "(-";
    if (negative)
        text.remove_prefix(2);
    int value = 0;
    std::size_t digits = 0;
    while (digits < text.size() && digits < 3 && text[digits] >= '0' && text[digits] <= '9')
        value = value * 10 + (text[digits++] - '0');
    if (digits == 0)
        return std::nullopt;
    text.remove_prefix(digits);
    if (negative) {
        if (text.empty() || text.front() != ')')
            return std::nullopt;
        text.remove_prefix(1);
        value = -value;
    }
    return value;
}

inline bool takeLiteral(std::string_view& text, std::string_view literal)
{
    if (text.substr(0, literal.size()) != literal)
        return false;
    text.remove_prefix(literal.size());
    return true;
}

} // namespace detail

inline std::optional<ParsedTask> parseTask(std::string_view text)
{
    ParsedTask task;
    const auto left = detail::takeOperand(text);
    if (!left || !detail::takeLiteral(text, " "))
        return std::nullopt;
    for (const char* sign : {"+", "-", "\u00B7", ":"}) {
        if (detail::takeLiteral(text, sign)) {
            task.sign = sign;
            break;
        }
    }
    if (task.sign.empty() || !detail::takeLiteral(text, " "))
        return std::nullopt;
    const auto right = detail::takeOperand(text);
    if (!right || text != " =")
        return std::nullopt;
    task.left = *left;
    task.right = *right;
    return task;
}

} // namespace mirelo::test
