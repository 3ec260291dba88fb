// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Dom.h"

#include <emscripten/bind.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace web {

namespace {

// The C++ functions behind the JavaScript functions that callback() made,
// by their number, and those that afterTheFrame() calls once.
std::vector<Handler>& handlers()
{
    static std::vector<Handler> all;
    return all;
}
std::unordered_map<int, std::function<void()>>& onceHandlers()
{
    static std::unordered_map<int, std::function<void()>> all;
    return all;
}

// Entry point from JavaScript: `number` is bound in by callback() and is the handler's index, so
// handlers() may only grow, or functions already handed out would call the wrong handler.
void call(int number, val argument)
{
    handlers().at(static_cast<std::size_t>(number))(argument);
}

void callOnce(int number, val /*argument*/)
{
    const auto found = onceHandlers().find(number);
    if (found == onceHandlers().end())
        return;
    // Taken out of the map before it runs, so `then` may itself call afterTheFrame() and add
    // entries.
    const std::function<void()> then = std::move(found->second);
    onceHandlers().erase(found);
    then();
}

} // namespace

val document()
{
    return val::global("document");
}

val byId(const std::string& id)
{
    val e = document().call<val>("getElementById", id);
    if (e.isNull())
        val::global("console").call<void>("error", val("Mirelo: index.html has no element #" + id));
    return e;
}

// Setting textContent replaces all children, so an element with two parts needs the overload
// below, or it loses them.
void setText(val element, const std::string& text)
{
    element.set("textContent", text);
}

void setText(val element, const std::string& shown, const std::string& spoken)
{
    const val parts = element["children"];
    setText(parts[0], spoken);
    setText(parts[1], shown);
}

void setAttribute(const val& element, const char* name, const std::string& value)
{
    element.call<void>("setAttribute", val(name), value);
}

void removeAttribute(const val& element, const char* name)
{
    element.call<void>("removeAttribute", val(name));
}

void setBrailleLabel(const val& element, const std::string& text)
{
    if (text.empty()) {
        removeAttribute(element, "aria-braillelabel");
        return;
    }
    // getAttribute gives null where the label is missing, so that is checked before the value is
    // read as a string.
    const val now = element.call<val>("getAttribute", val("aria-braillelabel"));
    if (now.isNull() || now.as<std::string>() != text)
        setAttribute(element, "aria-braillelabel", text);
}

val callback(Handler handler)
{
    // The new handler's index is its number: the third one registered gets 2, and its event
    // arrives as MireloCall(2, event).
    handlers().push_back(std::move(handler));
    // MireloCall.bind(null, number): the browser's one argument comes second.
    return val::module_property("MireloCall").call<val>("bind", val::null(), static_cast<int>(handlers().size() - 1));
}

void listen(const val& target, const char* type, Handler handler, Phase phase)
{
    target.call<void>("addEventListener", val(type), callback(std::move(handler)), phase == Phase::capture);
}

void closeDialog(const val& dialog)
{
    // Remembered before closing, since close() may move the focus; it is given back only if it did
    // move, which spares a needless focus call.
    const val focused = document()["activeElement"];
    dialog.call<void>("close");
    if (!document()["activeElement"].strictlyEquals(focused))
        focused.call<void>("focus");
}

void afterTheFrame(std::function<void()> then)
{
    // Counts up so that each waiting function has its own key; several can wait for the same
    // frame.
    static int next = 0;
    const int number = next++;
    onceHandlers().emplace(number, std::move(then));
    // requestAnimationFrame((time) => setTimeout(MireloCallOnce, 0, number, time))
    const val once = val::module_property("MireloCallOnce").call<val>("bind", val::null(), number);
    // The frame callback runs before the browser paints, the timeout it sets after that. The
    // frame's time lands behind the bound delay and is passed on to `once`, which gives callOnce
    // its second argument.
    const val later = val::global("setTimeout").call<val>("bind", val::global(), once, 0);
    val::global("requestAnimationFrame")(later);
}

} // namespace web

EMSCRIPTEN_BINDINGS(dom)
{
    // These names must match the strings looked up with module_property above.
    emscripten::function("MireloCall", &web::call);
    emscripten::function("MireloCallOnce", &web::callOnce);
}
