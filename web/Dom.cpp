// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Dom.h"

#include <string>

namespace web {

namespace {

// How many elements the page has made, and whether each is marked with it.
int s_made = 0;
bool s_marking = false;

constexpr const char* place = "data-n";

// The element of the first picture at the next place, where it is one of
// `tag`; else a new one.
val make(const char* tag)
{
    const std::string n = std::to_string(s_made++);
    val e = document().call<val>("querySelector", "[" + std::string(place) + "=\"" + n + "\"]");
    if (!e.isNull() && e["localName"].as<std::string>() == tag) {
        removeAttribute(e, place);
        return e;
    }
    e = document().call<val>("createElement", val(tag));
    if (s_marking)
        setAttribute(e, place, n);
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
    val left = document().call<val>("querySelectorAll", "[" + std::string(place) + "]");
    const int count = left["length"].as<int>();
    for (int i = 0; i < count; ++i)
        left[i].call<void>("remove");
}

val element(const char* tag, const mirelo::texte::Steuerelement& texts)
{
    val e = make(tag);
    e.set("id", val(texts.name));
    if (*texts.hinweis)
        setAttribute(e, "title", texts.hinweis);
    if (*texts.zugaenglicherName)
        setAttribute(e, "aria-label", texts.zugaenglicherName);
    return e;
}

val element(const char* tag, const char* className)
{
    val e = make(tag);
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
        val ear = web::element("span", "spoken");
        val eye = web::element("span");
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

void append(const val& parent, const val& child)
{
    if (!child["parentNode"].strictlyEquals(parent))
        parent.call<void>("append", child);
}

void closeDialog(const val& dialog)
{
    const val focused = document()["activeElement"];
    dialog.call<void>("close");
    if (!document()["activeElement"].strictlyEquals(focused))
        focused.call<void>("focus");
}

void afterTheFrame(const char* handler)
{
    // requestAnimationFrame(() => setTimeout(handler, 0))
    const val later = val::global("setTimeout").call<val>("bind", val::global(), val::module_property(handler), 0);
    val::global("requestAnimationFrame")(later);
}

void listen(const val& target, const char* type, const char* handler, Phase phase)
{
    const val function = val::module_property(handler);
    if (function.typeOf().as<std::string>() != "function") {
        val::global("Error")
            .new_(std::string("listen: the page exports no function named '") + handler + "' to handle '" + type
                  + "' (see its bindings)")
            .throw_();
    }
    target.call<void>("addEventListener", val(type), function, phase == Phase::capture);
}

} // namespace web
