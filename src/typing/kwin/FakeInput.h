// Arabic keyboard — KWin's fake input, on a connection of our own.
#pragma once

#include "typing/wlroots/WaylandModuleEntry.h"

#include <QObject>

#include <deque>
#include <memory>

class ActiveLayout;
class WaylandConnection;
struct org_kde_kwin_fake_input;
struct wl_callback;
struct wl_keyboard;
struct wl_seat;

// KWin offers org_kde_kwin_fake_input only to a program whose desktop file
// names its binary and asks for it. The keys are the user's own layouts'
// key codes, which KWin turns into characters as it does a real keyboard's:
// so the keymap KWin hands every program is read here as well, and the
// layout in use (ActiveLayout).
//
// A new device loses its first key when that comes at once: keys wait in a
// queue until KWin has answered a round trip sent after the device was
// made; it is made when the mode starts, long before the user's first click.
//
// Built into the Wayland module alone (FakeInputDevice).
class FakeInput : public QObject, public FakeInputDevice {
    Q_OBJECT

public:
    // Null, with the reason in `why`, where KWin does not let us type.
    static std::unique_ptr<FakeInput> open(QString *why);
    // Whether the compositor of this session lets us: empty, else why not.
    static QString offered();
    ~FakeInput() override;

    // KWin sends another when the user changes the layouts.
    QByteArray keymap() const override { return m_keymap; }
    int layout() const override;
    // Once the device has settled.
    void strike(const std::vector<Press> &presses) override;

private:
    explicit FakeInput(std::unique_ptr<WaylandConnection> connection);
    bool create(QString *why);
    void send();
    static void synced(void *data, wl_callback *callback, uint32_t);
    static void keymapSent(void *data, wl_keyboard *, uint32_t format, int fd, uint32_t size);

    std::unique_ptr<WaylandConnection> m_connection; // first: closed last
    wl_seat *m_seat = nullptr;
    wl_keyboard *m_keyboard = nullptr;
    org_kde_kwin_fake_input *m_input = nullptr;
    wl_callback *m_sync = nullptr;
    QByteArray m_keymap;
    std::unique_ptr<ActiveLayout> m_layout;
    std::deque<Press> m_pending;
    bool m_settled = false;
};
