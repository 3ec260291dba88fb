// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Dom.h"

namespace web {

val document()
{
    return val::global("document");
}

val element(const char* tag, const mirelo::texte::Steuerelement& texts)
{
    val e = document().call<val>("createElement", val(tag));
    e.set("id", val(texts.name));
    if (*texts.hinweis)
        setAttribute(e, "title", texts.hinweis);
    if (*texts.zugaenglicherName)
        setAttribute(e, "aria-label", texts.zugaenglicherName);
    return e;
}

val element(const char* tag, const char* className)
{
    val e = document().call<val>("createElement", val(tag));
    if (className)
        e.set("className", val(className));
    return e;
}

void setText(val element, const std::string& text)
{
    element.set("textContent", text);
}

void setText(val element, const std::string& shown, const std::string& spoken)
{
    val parts = element["children"];
    if (parts["length"].as<int>() != 2) {
        setText(element, "");
        append(element, web::element("span", "spoken"));
        val eye = web::element("span");
        setAttribute(eye, "aria-hidden", "true");
        append(element, eye);
    }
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

void append(const val& parent, const val& child)
{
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
