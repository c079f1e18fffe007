// Arabic keyboard — a virtual keyboard of our own on a wlroots compositor.
#pragma once

#include "typing/wlroots/KeyQueue.h"
#include "typing/wlroots/WaylandModuleEntry.h"

#include <QObject>

#include <memory>

class QSocketNotifier;
class WaylandConnection;
struct wl_callback;
struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

// Its own connection to the compositor, apart from the toolkit's (which on
// XWayland does not exist). The device is made once, with one keymap for the
// whole run: every keymap change makes each program read it again, and a
// GTK program loses the key after one.
//
// A new device loses its first key when that comes at once, so keys wait in
// a queue until the compositor has answered a round trip sent after the
// device and its keymap: it has taken both in by then. The device is made
// when the mode starts, long before the user's first click. They wait there
// too while the compositor's socket is full (KeyQueue).
//
// Built into the Wayland module alone (VirtualKeyboardDevice.h).
class VirtualKeyboard : public QObject, public VirtualKeyboardDevice, private KeyQueue::Wire {
    Q_OBJECT

public:
    // Null, with the reason in `why`, where the compositor offers no virtual
    // keyboard or no Wayland session runs.
    static std::unique_ptr<VirtualKeyboard> open(const QByteArray &keymap, QString *why);
    // Whether the compositor of this session offers one: empty, else why not.
    static QString offered();
    ~VirtualKeyboard() override;

    // Once the device has settled.
    void strike(const std::vector<int> &keycodes) override;

private:
    VirtualKeyboard(std::unique_ptr<WaylandConnection> connection, const QByteArray &keymap);
    bool create(QString *why);
    void sync();
    void buffer(int keycode) override;
    KeyQueue::Flushed flush() override;
    void watchWritable(bool on) override;
    void connectionLost();
    static void synced(void *data, wl_callback *callback, uint32_t);

    std::unique_ptr<WaylandConnection> m_connection; // first: closed last
    wl_seat *m_seat = nullptr;
    zwp_virtual_keyboard_manager_v1 *m_manager = nullptr;
    zwp_virtual_keyboard_v1 *m_keyboard = nullptr;
    wl_callback *m_sync = nullptr;
    QSocketNotifier *m_writable = nullptr;
    QByteArray m_keymap;
    KeyQueue m_queue{*this};
};
