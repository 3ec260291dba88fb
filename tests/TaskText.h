#pragma once

// Reads a task text back, as a pupil reads it: "(-3) · 4 =" is -3, "·", 4.
// A negative number must stand in parentheses and a non-negative one must not.

#include <optional>
#include <regex>
#include <string>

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

inline std::optional<ParsedTask> parseTask(const std::string& text)
{
    static const std::regex pattern(R"(^(\(-\d+\)|\d+) (\+|-|\xC2\xB7|:) (\(-\d+\)|\d+) =$)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern))
        return std::nullopt;
    const auto number = [](std::string s) {
        if (s.front() == '(')
            s = s.substr(1, s.size() - 2);
        return std::stoi(s);
    };
    return ParsedTask{number(m[1]), m[2], number(m[3])};
}

} // namespace mirelo::test
