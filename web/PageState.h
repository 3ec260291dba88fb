// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which input the page takes in which state, in one table that every
// handler of the page asks before it acts. An input a state does not take
// is refused without effect: nothing changes, and what the browser would
// have done with it (a box ticked, a digit typed) is prevented. So nothing
// reaches the trainer behind a message, whatever moved the focus there (a
// screen reader in browse mode, a script, an assistive tool): the page
// behind a message is not made inert, which kept Orca from reading the
// message (Dialog.cpp).

namespace web {

// Before the page's module has started, index.html shows the instructions
// (its first picture), and its first-input script keeps a key or a click
// on them; the module takes what was kept as the instructions' state's
// input, once.
enum class State {
    instructions, // the instructions cover the working surface
    series,       // a series runs
    help,         // a series runs, the help beside it (modeless, as the desktop's)
    message,      // a message is up, over whatever was before it (modal)
};

enum class Input {
    start,        // a key typed into the instructions, or a click or tap on them
    typing,       // the answer edited: typed, pasted, or from the keypad
    answer,       // Enter in the answer field, or the keypad's Enter
    choice,       // an operation box or "nur positive Zahlen" changed
    restart,      // "Neu"
    openHelp,     // "Hilfe"
    end,          // "ENDE"
    closeHelp,    // the help's "OK" or Escape
    closeMessage, // the message's "OK", Escape, or the browser's back gesture
};

inline constexpr int stateCount = 4;
inline constexpr int inputCount = 9;

// The rows are the states, the columns the inputs, both in the order above.
inline constexpr bool takesTable[stateCount][inputCount] = {
    //  start  typing answer choice restart openHelp end    closeHelp closeMessage
    {true, false, false, false, false, false, false, false, false}, // instructions
    {false, true, true, true, true, true, true, false, false},      // series
    {false, true, true, true, true, true, true, true, false},       // help
    {false, false, false, false, false, false, false, false, true}, // message
};

constexpr bool takes(State state, Input input)
{
    return takesTable[static_cast<int>(state)][static_cast<int>(input)];
}

} // namespace web
