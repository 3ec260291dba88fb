// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program, waits for the X server to map its first top-level
// window, then lets it idle and reads its resident memory.
//
//   mapwait [--settle-ms N] PROGRAM [ARGS...]
//
// Prints "<ms from exec to map> <resident KiB>". The wait is event driven:
// the X server's MapNotify for a window whose _NET_WM_PID is the child's.
// Run it on a display without a window manager, so that top-level windows
// stay children of the root window.

#include "ResidentMemory.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    if (!reply)
        return XCB_ATOM_NONE;
    return reply->atom;
}

long windowPid(xcb_connection_t* c, xcb_window_t window, xcb_atom_t pidAtom)
{
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < 4)
        return -1;
    return *static_cast<std::uint32_t*>(xcb_get_property_value(reply.get()));
}


[[noreturn]] void die(const char* what)
{
    std::fprintf(stderr, "mapwait: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char* argv[])
{
    int arg = 1;
    int settleMs = 1000;
    if (arg + 1 < argc && std::strcmp(argv[arg], "--settle-ms") == 0) {
        settleMs = std::atoi(argv[arg + 1]);
        arg += 2;
    }
    if (arg >= argc)
        die("usage: mapwait [--settle-ms N] PROGRAM [ARGS...]");

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        die("cannot open the display");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    xcb_flush(c);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[arg], argv + arg);
        _exit(127);
    }

    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    double ms = -1;
    while (ms < 0) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            if (poll(&fd, 1, 20000) <= 0) {
                kill(child, SIGKILL);
                die("no window mapped within 20 s");
            }
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (!map->override_redirect && windowPid(c, map->window, pidAtom) == child)
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        std::free(event);
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = residentKiB("/proc/" + std::to_string(child) + "/status");
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(c);
    std::printf("%.2f %ld\n", ms, rss);
    return 0;
}
