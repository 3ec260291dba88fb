// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the page's table of states and inputs (PageState.h) as JSON, each
// state with the inputs it takes, to the file its argument names, for the
// page's tests to give every input in every state against it.
//   page_states FILE

#include "PageState.h"

#include <fstream>
#include <utility>

namespace {

// The names the page's tests give them.
constexpr std::pair<web::State, const char*> states[] = {
    {web::State::instructions, "instructions"},
    {web::State::series, "series"},
    {web::State::help, "help"},
    {web::State::message, "message"},
};
constexpr std::pair<web::Input, const char*> inputs[] = {
    {web::Input::start, "start"},         {web::Input::typing, "typing"},       {web::Input::answer, "answer"},
    {web::Input::choice, "choice"},       {web::Input::restart, "restart"},     {web::Input::openHelp, "openHelp"},
    {web::Input::end, "end"},             {web::Input::closeHelp, "closeHelp"}, {web::Input::closeMessage, "closeMessage"},
};
static_assert(std::size(states) == web::stateCount && std::size(inputs) == web::inputCount);

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << "{";
    const char* stateComma = "";
    for (const auto& [state, stateName] : states) {
        file << stateComma << "\n  \"" << stateName << "\": [";
        const char* comma = "";
        for (const auto& [input, inputName] : inputs) {
            if (web::takes(state, input)) {
                file << comma << '"' << inputName << '"';
                comma = ", ";
            }
        }
        file << "]";
        stateComma = ",";
    }
    file << "\n}\n";
    return file.flush() ? 0 : 1;
}
