// Small X helpers for the tests that watch the real program's window.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

inline xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(r);
    return a;
}

// A window property as bytes, such as its title; empty when it has none.
inline std::string Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, prop, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    std::string value;
    if (r != nullptr) {
        value.assign(static_cast<const char*>(xcb_get_property_value(r)),
                     xcb_get_property_value_length(r));
        free(r);
    }
    return value;
}

// Whether the window's title, by either title property, is `title`.
inline bool TitleStartsWith(xcb_connection_t* c, xcb_window_t w, const std::string& start) {
    return Property(c, w, Atom(c, "_NET_WM_NAME")).starts_with(start) ||
           Property(c, w, XCB_ATOM_WM_NAME).starts_with(start);
}

inline bool HasTitle(xcb_connection_t* c, xcb_window_t w, const std::string& title) {
    return Property(c, w, Atom(c, "_NET_WM_NAME")) == title ||
           Property(c, w, XCB_ATOM_WM_NAME) == title;
}
