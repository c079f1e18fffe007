// Arabic keyboard — a virtual keyboard of our own on a wlroots compositor.
#include "typing/wlroots/VirtualKeyboard.h"

#include "typing/Log.h"
#include "typing/wlroots/WaylandConnection.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr uint32_t keymapFormatXkbV1 = 1; // wl_keyboard.keymap_format.xkb_v1

uint32_t nowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The keymap in a sealed memory file, as the protocol hands it over.
int keymapFile(const QByteArray &text) {
    const int fd = memfd_create("arabic-keyboard-keymap", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    // With its terminating null, as xkbcommon reads it.
    const qsizetype size = text.size() + 1;
    if (write(fd, text.constData(), size_t(size)) != ssize_t(size)) {
        close(fd);
        return -1;
    }
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    return fd;
}

// What the registry offers, read in one round trip.
struct Globals {
    wl_seat *seat = nullptr;
    zwp_virtual_keyboard_manager_v1 *manager = nullptr;

    explicit Globals(WaylandConnection &connection) {
        connection.readGlobals([this](const WaylandConnection::Global &global) {
            if (!seat && global.is(wl_seat_interface))
                seat = global.bind<wl_seat>(wl_seat_interface);
            else if (!manager && global.is(zwp_virtual_keyboard_manager_v1_interface))
                manager = global.bind<zwp_virtual_keyboard_manager_v1>(
                    zwp_virtual_keyboard_manager_v1_interface);
        });
    }
    QString refusal() const {
        if (!manager)
            return QStringLiteral("this Wayland compositor offers no virtual keyboard "
                                  "(zwp_virtual_keyboard_manager_v1)");
        if (!seat)
            return QStringLiteral("this Wayland compositor has no seat");
        return QString();
    }
};

} // namespace

QString VirtualKeyboard::offered() {
    QString why;
    const std::unique_ptr<WaylandConnection> connection = WaylandConnection::open(&why);
    if (!connection)
        return why;
    const Globals globals(*connection);
    why = globals.refusal();
    if (globals.manager)
        zwp_virtual_keyboard_manager_v1_destroy(globals.manager);
    if (globals.seat)
        wl_seat_destroy(globals.seat);
    return why;
}

std::unique_ptr<VirtualKeyboard> VirtualKeyboard::open(const QByteArray &keymap, QString *why) {
    std::unique_ptr<WaylandConnection> connection = WaylandConnection::open(why);
    if (!connection)
        return nullptr;
    std::unique_ptr<VirtualKeyboard> keyboard(new VirtualKeyboard(std::move(connection), keymap));
    if (!keyboard->create(why))
        return nullptr;
    return keyboard;
}

VirtualKeyboard::VirtualKeyboard(std::unique_ptr<WaylandConnection> connection,
                                 const QByteArray &keymap)
    : m_connection(std::move(connection)), m_keymap(keymap) {}

bool VirtualKeyboard::create(QString *why) {
    const Globals globals(*m_connection);
    m_seat = globals.seat;
    m_manager = globals.manager;
    if (!(*why = globals.refusal()).isEmpty())
        return false;
    const int fd = keymapFile(m_keymap);
    if (fd < 0) {
        *why = QStringLiteral("no memory file for the keymap: %1")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(m_manager, m_seat);
    zwp_virtual_keyboard_v1_keymap(m_keyboard, keymapFormatXkbV1, fd,
                                   uint32_t(m_keymap.size() + 1));
    close(fd);
    m_connection->watch([this] { connectionLost(); });
    m_writable = new QSocketNotifier(m_connection->fd(), QSocketNotifier::Write, this);
    m_writable->setEnabled(false);
    connect(m_writable, &QSocketNotifier::activated, this, [this] { m_queue.writable(); });
    sync();
    if (m_connection->flush() == WaylandConnection::Flushed::Closed) {
        *why = QStringLiteral("the Wayland compositor closed the connection");
        return false;
    }
    return true;
}

VirtualKeyboard::~VirtualKeyboard() {
    if (m_sync)
        wl_callback_destroy(m_sync);
    if (m_keyboard)
        zwp_virtual_keyboard_v1_destroy(m_keyboard);
    if (m_manager)
        zwp_virtual_keyboard_manager_v1_destroy(m_manager);
    if (m_seat)
        wl_seat_destroy(m_seat);
}

void VirtualKeyboard::sync() {
    static const wl_callback_listener listener{&VirtualKeyboard::synced};
    m_sync = wl_display_sync(m_connection->display());
    wl_callback_add_listener(m_sync, &listener, this);
}

void VirtualKeyboard::synced(void *data, wl_callback *callback, uint32_t) {
    auto *self = static_cast<VirtualKeyboard *>(data);
    wl_callback_destroy(callback);
    self->m_sync = nullptr;
    self->m_queue.settled();
}

void VirtualKeyboard::connectionLost() {
    m_writable->setEnabled(false);
    qCWarning(lcTyping, "the Wayland compositor closed the virtual keyboard's connection");
}

void VirtualKeyboard::strike(const std::vector<int> &keycodes) {
    for (int keycode : keycodes)
        if (!m_connection->closed())
            m_queue.add(keycode);
}

void VirtualKeyboard::buffer(int keycode) {
    // evdev codes: XKB keycodes less 8.
    const uint32_t key = uint32_t(keycode - 8);
    const uint32_t time = nowMs();
    zwp_virtual_keyboard_v1_key(m_keyboard, time, key, WL_KEYBOARD_KEY_STATE_PRESSED);
    zwp_virtual_keyboard_v1_key(m_keyboard, time, key, WL_KEYBOARD_KEY_STATE_RELEASED);
}

KeyQueue::Flushed VirtualKeyboard::flush() {
    switch (m_connection->flush()) {
    case WaylandConnection::Flushed::All:
        return KeyQueue::Flushed::All;
    case WaylandConnection::Flushed::Partly:
        return KeyQueue::Flushed::Partly;
    case WaylandConnection::Flushed::Closed:
        break;
    }
    return KeyQueue::Flushed::Failed;
}

void VirtualKeyboard::watchWritable(bool on) {
    if (!m_connection->closed())
        m_writable->setEnabled(on);
}

extern "C" Q_DECL_EXPORT QString arabickbVirtualKeyboardOffered() {
    return VirtualKeyboard::offered();
}

extern "C" Q_DECL_EXPORT VirtualKeyboardDevice *
arabickbOpenVirtualKeyboard(const QByteArray &keymap, QString *why) {
    return VirtualKeyboard::open(keymap, why).release();
}
