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

// The mark of an element of the first picture that the page has not taken
// over yet.
constexpr const char* unclaimed = "data-first-picture";
bool s_marking = false;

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

void call(int number, val argument)
{
    handlers().at(static_cast<std::size_t>(number))(argument);
}

void callOnce(int number, val /*argument*/)
{
    const auto found = onceHandlers().find(number);
    if (found == onceHandlers().end())
        return;
    const std::function<void()> then = std::move(found->second);
    onceHandlers().erase(found);
    then();
}

// The first picture's element of `id`, where it is one of `tag`; else a
// new one.
val make(const char* tag, const std::string& id)
{
    val e = document().call<val>("getElementById", id);
    if (!e.isNull() && e["localName"].as<std::string>() == tag && e.call<bool>("hasAttribute", val(unclaimed))) {
        removeAttribute(e, unclaimed);
        return e;
    }
    e = document().call<val>("createElement", val(tag));
    e.set("id", id);
    if (s_marking)
        setAttribute(e, unclaimed, "");
    return e;
}

} // namespace

val document()
{
    return val::global("document");
}

void markElements()
{
    s_marking = true;
}

void dropUnclaimed()
{
    val left = document().call<val>("querySelectorAll", "[" + std::string(unclaimed) + "]");
    const int count = left["length"].as<int>();
    for (int i = 0; i < count; ++i)
        left[i].call<void>("remove");
}

val element(const char* tag, const mirelo::texte::Steuerelement& texts)
{
    val e = make(tag, texts.name);
    if (*texts.hinweis)
        setAttribute(e, "title", texts.hinweis);
    if (*texts.zugaenglicherName)
        setAttribute(e, "aria-label", texts.zugaenglicherName);
    return e;
}

val element(const char* tag, const std::string& id, const char* className)
{
    val e = make(tag, id);
    if (className)
        e.set("className", val(className));
    return e;
}

void setText(val element, const std::string& text)
{
    if (element["textContent"].as<std::string>() != text)
        element.set("textContent", text);
}

void setText(val element, const std::string& shown, const std::string& spoken)
{
    // The two parts are made (or taken over) once, the first time: a flag
    // on the element says so, not the parts it holds, which a taken-over
    // element has before they are claimed.
    constexpr const char* twoParts = "mireloTwoParts";
    if (element[twoParts].isUndefined()) {
        const std::string id = element["id"].as<std::string>();
        val ear = web::element("span", id + "Spoken", "spoken");
        val eye = web::element("span", id + "Shown");
        setAttribute(eye, "aria-hidden", "true");
        const val parts = element["children"];
        if (parts["length"].as<int>() < 2 || !parts[0].strictlyEquals(ear) || !parts[1].strictlyEquals(eye)) {
            setText(element, "");
            append(element, ear);
            append(element, eye);
        }
        element.set(twoParts, true);
    }
    const val parts = element["children"];
    setText(parts[0], spoken);
    setText(parts[1], shown);
}

void setAttribute(const val& element, const char* name, const std::string& value)
{
    const val now = element.call<val>("getAttribute", val(name));
    if (now.isNull() || now.as<std::string>() != value)
        element.call<void>("setAttribute", val(name), value);
}

void removeAttribute(const val& element, const char* name)
{
    element.call<void>("removeAttribute", val(name));
}

void setBrailleLabel(const val& element, const std::string& text)
{
    if (text.empty())
        removeAttribute(element, "aria-braillelabel");
    else
        setAttribute(element, "aria-braillelabel", text);
}

void append(const val& parent, const val& child)
{
    if (!child["parentNode"].strictlyEquals(parent))
        parent.call<void>("append", child);
}

val callback(Handler handler)
{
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
    const val focused = document()["activeElement"];
    dialog.call<void>("close");
    if (!document()["activeElement"].strictlyEquals(focused))
        focused.call<void>("focus");
}

void afterTheFrame(std::function<void()> then)
{
    static int next = 0;
    const int number = next++;
    onceHandlers().emplace(number, std::move(then));
    // requestAnimationFrame((time) => setTimeout(MireloCallOnce, 0, number, time))
    const val once = val::module_property("MireloCallOnce").call<val>("bind", val::null(), number);
    const val later = val::global("setTimeout").call<val>("bind", val::global(), once, 0);
    val::global("requestAnimationFrame")(later);
}

} // namespace web

EMSCRIPTEN_BINDINGS(dom)
{
    emscripten::function("MireloCall", &web::call);
    emscripten::function("MireloCallOnce", &web::callOnce);
}
