// Arabic keyboard — what Qt's window flags cannot ask of the window system.
#include "lifecycle/WindowSystem.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name) {
    auto cookie = xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
    xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return result;
}

xcb_connection_t *connection() {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform offers the interface too, without a connection.
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void WindowSystem::skipTaskbar(QWidget *window) {
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip[] = {atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                               atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    // Before the window is mapped the property is read by the window manager
    // as the initial state.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, 2, skip);
    xcb_flush(c);
}

void WindowSystem::writeTitle(QWidget *window) {
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const QByteArray title = window->windowTitle().toUtf8();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), XCB_ATOM_WM_NAME,
                        atom(c, "UTF8_STRING"), 8, uint32_t(title.size()), title.constData());
    xcb_flush(c);
}
