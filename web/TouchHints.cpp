// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TouchHints.h"

#include "PageIds.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace web {

namespace {

// As long as touch platforms wait before they show a tooltip or a menu.
constexpr int pressMilliseconds = 500;
// A finger that moves further scrolls, and shows no hint.
constexpr double steadyPixels = 10;

// The control with a hint at or around an event's target.
val withHint(const val& target)
{
    if (target.isNull() || target.isUndefined() || target["closest"].isUndefined())
        return val::null();
    return target.call<val>("closest", val("[title]"));
}

bool isTouch(const val& event)
{
    return event["pointerType"].as<std::string>() == "touch";
}

} // namespace

TouchHints::TouchHints(bool fingersType)
    : m_bubble(byId(ids::HintBubble))
    , m_due(callback([this](const val&) { HintDue(); }))
{
    if (!fingersType)
        return;
    val doc = document();
    listen(doc, "pointerdown", [this](const val& event) { PointerDown(event); });
    listen(doc, "pointermove", [this](const val& event) { PointerMove(event); });
    listen(doc, "pointerup", [this](const val&) { PointerEnd(); });
    listen(doc, "pointercancel", [this](const val&) { PointerEnd(); });
    listen(doc, "focusin", [this](const val& event) { FocusIn(event); });
    listen(doc, "contextmenu", [this](const val& event) { ContextMenu(event); });
    // Before any control's own handler.
    listen(doc, "click", [this](const val& event) { Click(event); }, Phase::capture);
}

void TouchHints::show(const val& control)
{
    const val titled = withHint(control);
    if (titled.isNull())
        return;
    setText(m_bubble, titled.call<std::string>("getAttribute", val("title")));
    m_bubble.set("hidden", false);
    m_shownFor = control;
    // Above the control where there is room, else below it; inside the
    // screen's width.
    const val place = control.call<val>("getBoundingClientRect");
    const double width = m_bubble["offsetWidth"].as<double>();
    const double height = m_bubble["offsetHeight"].as<double>();
    const double screenWidth = val::global("innerWidth").as<double>();
    constexpr double margin = 6;
    const double centre = place["left"].as<double>() + place["width"].as<double>() / 2;
    const double left = std::clamp(centre - width / 2, margin, std::max(margin, screenWidth - width - margin));
    const double above = place["top"].as<double>() - height - margin;
    const double top = above >= margin ? above : place["bottom"].as<double>() + margin;
    val style = m_bubble["style"];
    style.set("left", std::to_string(std::lround(left)) + "px");
    style.set("top", std::to_string(std::lround(top)) + "px");
}

bool TouchHints::showing(const val& control) const
{
    return !m_bubble["hidden"].as<bool>() && m_shownFor.strictlyEquals(control);
}

void TouchHints::hide()
{
    m_bubble.set("hidden", true);
    m_shownFor = val::null();
}

void TouchHints::PointerDown(const val& event)
{
    stopWaiting();
    m_swallowClick = false;
    const val target = event["target"];
    // A touch elsewhere takes the bubble away; one on its control leaves it.
    if (!m_shownFor.isNull() && !m_shownFor.call<bool>("contains", target))
        hide();
    if (!isTouch(event))
        return;
    m_pressed = withHint(target);
    if (m_pressed.isNull())
        return;
    m_pressX = event["clientX"].as<double>();
    m_pressY = event["clientY"].as<double>();
    m_timer = val::global("setTimeout")(m_due, pressMilliseconds, val::undefined());
}

void TouchHints::PointerMove(const val& event)
{
    if (m_pressed.isNull())
        return;
    if (std::hypot(event["clientX"].as<double>() - m_pressX, event["clientY"].as<double>() - m_pressY) > steadyPixels)
        stopWaiting();
}

void TouchHints::PointerEnd()
{
    stopWaiting();
}

void TouchHints::HintDue()
{
    if (m_pressed.isNull())
        return;
    show(m_pressed);
    m_swallowClick = true;
    m_pressed = val::null();
    m_timer = val::null();
}

// Android opens a menu as a press grows long: the hint shows instead.
void TouchHints::ContextMenu(const val& event)
{
    if (!m_pressed.isNull())
        HintDue();
    if (m_swallowClick)
        event.call<void>("preventDefault");
}

// The click that ends a press that showed a hint is no click.
void TouchHints::Click(const val& event)
{
    if (!m_swallowClick)
        return;
    m_swallowClick = false;
    event.call<void>("preventDefault");
    event.call<void>("stopPropagation");
}

void TouchHints::FocusIn(const val& event)
{
    if (!m_shownFor.isNull() && !m_shownFor.call<bool>("contains", event["target"]))
        hide();
}

void TouchHints::stopWaiting()
{
    if (!m_timer.isNull())
        val::global("clearTimeout")(m_timer);
    m_timer = val::null();
    m_pressed = val::null();
}

} // namespace web
