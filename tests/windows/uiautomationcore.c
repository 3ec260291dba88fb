// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A stand-in for Windows' UI Automation core, for the tests alone: it says a
// client is listening, so that Qt raises what a screen reader would get, and
// writes each raised event as a line to the file named by MIRELO_UIA_LOG:
//
//   notification <TAB> kind <TAB> processing <TAB> text <TAB> sender
//   event <TAB> event id <TAB> sender
//   property <TAB> property id <TAB> new value <TAB> sender
//
// where sender is the raising element's name, UIA control type and the name
// of its window, "name|type|window". When a window hands over its root
// element (a client's first WM_GETOBJECT), it writes the window's elements
// as a client reads them, one line each:
//
//   element <TAB> depth <TAB> name <TAB> control type <TAB> "focus" or ""
//
// It serves no client itself. Never shipped; put only into a throw-away Wine
// prefix's system32, where Qt looks for it.

#define COBJMACROS
#include <windows.h>
#include <ole2.h>
#include <uiautomationcore.h>

#include <stdarg.h>
#include <stdio.h>

enum {
    ControlTypeProperty = 30003,
    NameProperty = 30005,
    HasKeyboardFocusProperty = 30008,
};

// Appends one line in UTF-8; opened and closed each time, so that the test
// reads every line written so far and may add its own between them.
static void writeLine(const wchar_t* format, ...)
{
    wchar_t path[MAX_PATH];
    if (!GetEnvironmentVariableW(L"MIRELO_UIA_LOG", path, MAX_PATH))
        return;
    wchar_t line[4096];
    va_list args;
    va_start(args, format);
    _vsnwprintf(line, sizeof line / sizeof line[0] - 2, format, args);
    va_end(args);
    line[sizeof line / sizeof line[0] - 2] = 0;
    wcscat(line, L"\n");
    char utf8[4 * 4096];
    const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, utf8, sizeof utf8, NULL, NULL);
    if (size <= 1)
        return;
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, utf8, (DWORD)(size - 1), &written, NULL);
    CloseHandle(file);
}

// A value as text: strings as they are, numbers in decimal. Tabs and line
// breaks in a text become blanks, so that a line stays one event.
static void valueText(const VARIANT* value, wchar_t* text, size_t size)
{
    text[0] = 0;
    switch (V_VT(value)) {
    case VT_BSTR:
        if (V_BSTR(value))
            _snwprintf(text, size - 1, L"%ls", V_BSTR(value));
        break;
    case VT_I4:
        _snwprintf(text, size - 1, L"%ld", (long)V_I4(value));
        break;
    case VT_R8:
        _snwprintf(text, size - 1, L"%g", V_R8(value));
        break;
    case VT_BOOL:
        _snwprintf(text, size - 1, L"%ls", V_BOOL(value) ? L"true" : L"false");
        break;
    default:
        _snwprintf(text, size - 1, L"(type %d)", (int)V_VT(value));
        break;
    }
    text[size - 1] = 0;
    for (wchar_t* c = text; *c; ++c) {
        if (*c == L'\t' || *c == L'\n' || *c == L'\r')
            *c = L' ';
    }
}

static void nameOf(IRawElementProviderSimple* provider, wchar_t* name, size_t size)
{
    VARIANT value;
    VariantInit(&value);
    name[0] = 0;
    if (provider && SUCCEEDED(IRawElementProviderSimple_GetPropertyValue(provider, NameProperty, &value))) {
        valueText(&value, name, size);
        VariantClear(&value);
    }
}

// Set when a provider asks for the provider of its window's handle.
static BOOL askedForHost;

static long longProperty(IRawElementProviderSimple* provider, PROPERTYID id)
{
    VARIANT value;
    VariantInit(&value);
    long result = 0;
    if (provider && SUCCEEDED(IRawElementProviderSimple_GetPropertyValue(provider, id, &value))) {
        if (V_VT(&value) == VT_I4)
            result = V_I4(&value);
        else if (V_VT(&value) == VT_BOOL)
            result = V_BOOL(&value) != VARIANT_FALSE;
        VariantClear(&value);
    }
    // A window's own element may leave its control type to the provider of
    // its handle, which the real core supplies (Qt 6.8 does so): it says
    // Window.
    if (provider && id == ControlTypeProperty && result == 0) {
        IRawElementProviderSimple* host = NULL;
        askedForHost = FALSE;
        if (SUCCEEDED(IRawElementProviderSimple_get_HostRawElementProvider(provider, &host)) && askedForHost)
            result = 50032; // UIA_WindowControlTypeId
        if (host)
            IRawElementProviderSimple_Release(host);
    }
    return result;
}

static IRawElementProviderFragment* fragmentOf(IRawElementProviderSimple* provider)
{
    IRawElementProviderFragment* fragment = NULL;
    if (!provider
        || FAILED(IRawElementProviderSimple_QueryInterface(provider, &IID_IRawElementProviderFragment,
                                                           (void**)&fragment)))
        return NULL;
    return fragment;
}

static IRawElementProviderSimple* simpleOf(IRawElementProviderFragment* fragment)
{
    IRawElementProviderSimple* simple = NULL;
    if (FAILED(IRawElementProviderFragment_QueryInterface(fragment, &IID_IRawElementProviderSimple,
                                                          (void**)&simple)))
        return NULL;
    return simple;
}

static void senderText(IRawElementProviderSimple* provider, wchar_t* text, size_t size)
{
    wchar_t name[1024];
    wchar_t window[1024] = L"";
    nameOf(provider, name, sizeof name / sizeof name[0]);
    IRawElementProviderFragment* fragment = fragmentOf(provider);
    if (fragment) {
        IRawElementProviderFragmentRoot* root = NULL;
        if (SUCCEEDED(IRawElementProviderFragment_get_FragmentRoot(fragment, &root)) && root) {
            IRawElementProviderSimple* rootSimple = NULL;
            if (SUCCEEDED(IRawElementProviderFragmentRoot_QueryInterface(root, &IID_IRawElementProviderSimple,
                                                                        (void**)&rootSimple))) {
                nameOf(rootSimple, window, sizeof window / sizeof window[0]);
                IRawElementProviderSimple_Release(rootSimple);
            }
            IRawElementProviderFragmentRoot_Release(root);
        }
        IRawElementProviderFragment_Release(fragment);
    }
    _snwprintf(text, size - 1, L"%ls|%ld|%ls", name, longProperty(provider, ControlTypeProperty), window);
    text[size - 1] = 0;
}

// The element and those below it, as a client walks them.
static void writeTree(IRawElementProviderFragment* fragment, int depth)
{
    IRawElementProviderSimple* simple = simpleOf(fragment);
    if (!simple)
        return;
    wchar_t name[1024];
    nameOf(simple, name, sizeof name / sizeof name[0]);
    writeLine(L"element\t%d\t%ls\t%ld\t%ls", depth, name, longProperty(simple, ControlTypeProperty),
              longProperty(simple, HasKeyboardFocusProperty) ? L"focus" : L"");
    IRawElementProviderSimple_Release(simple);
    if (depth > 8)
        return;
    IRawElementProviderFragment* child = NULL;
    if (FAILED(IRawElementProviderFragment_Navigate(fragment, NavigateDirection_FirstChild, &child)))
        child = NULL;
    while (child) {
        writeTree(child, depth + 1);
        IRawElementProviderFragment* next = NULL;
        if (FAILED(IRawElementProviderFragment_Navigate(child, NavigateDirection_NextSibling, &next)))
            next = NULL;
        IRawElementProviderFragment_Release(child);
        child = next;
    }
}

__declspec(dllexport) BOOL WINAPI UiaClientsAreListening(void)
{
    return TRUE;
}

__declspec(dllexport) LRESULT WINAPI UiaReturnRawElementProvider(HWND window, WPARAM wParam, LPARAM lParam,
                                                                 IRawElementProviderSimple* provider)
{
    (void)window;
    (void)wParam;
    if ((long)lParam != -25 /* UiaRootObjectId */)
        return 0;
    IRawElementProviderFragment* fragment = fragmentOf(provider);
    if (fragment) {
        writeTree(fragment, 0);
        IRawElementProviderFragment_Release(fragment);
    }
    return 0;
}

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND window, IRawElementProviderSimple** provider)
{
    (void)window;
    if (!provider)
        return E_INVALIDARG;
    askedForHost = TRUE;
    *provider = NULL;
    return S_OK;
}

// Nothing is held for a client, so nothing is to be let go.
__declspec(dllexport) HRESULT WINAPI UiaDisconnectProvider(IRawElementProviderSimple* provider)
{
    (void)provider;
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaDisconnectAllProviders(void)
{
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple* provider, EVENTID id)
{
    wchar_t sender[1100];
    senderText(provider, sender, sizeof sender / sizeof sender[0]);
    writeLine(L"event\t%d\t%ls", (int)id, sender);
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* provider,
                                                                            PROPERTYID id, VARIANT oldValue,
                                                                            VARIANT newValue)
{
    (void)oldValue;
    wchar_t value[1024];
    wchar_t sender[1100];
    valueText(&newValue, value, sizeof value / sizeof value[0]);
    senderText(provider, sender, sizeof sender / sizeof sender[0]);
    writeLine(L"property\t%d\t%ls\t%ls", (int)id, value, sender);
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseNotificationEvent(IRawElementProviderSimple* provider, int kind,
                                                               int processing, BSTR text, BSTR activityId)
{
    (void)activityId;
    VARIANT shown;
    VariantInit(&shown);
    V_VT(&shown) = VT_BSTR;
    V_BSTR(&shown) = text;
    wchar_t said[1024];
    wchar_t sender[1100];
    valueText(&shown, said, sizeof said / sizeof said[0]);
    senderText(provider, sender, sizeof sender / sizeof sender[0]);
    writeLine(L"notification\t%d\t%d\t%ls\t%ls", kind, processing, said, sender);
    return S_OK;
}
