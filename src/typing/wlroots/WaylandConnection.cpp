// Arabic keyboard — a connection of our own to the Wayland compositor.
#include "typing/wlroots/WaylandConnection.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

std::unique_ptr<WaylandConnection> WaylandConnection::open(QString *why) {
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        *why = QStringLiteral("no Wayland compositor answers");
        return nullptr;
    }
    return std::unique_ptr<WaylandConnection>(new WaylandConnection(display));
}

std::unique_ptr<WaylandConnection> WaylandConnection::onSocket(int socket) {
    wl_display *display = wl_display_connect_to_fd(socket);
    if (!display)
        return nullptr;
    return std::unique_ptr<WaylandConnection>(new WaylandConnection(display));
}

WaylandConnection::WaylandConnection(wl_display *display) : m_display(display) {}

WaylandConnection::~WaylandConnection() {
    m_notifier.reset();
    if (m_registry)
        wl_registry_destroy(m_registry);
    wl_display_flush(m_display);
    wl_display_disconnect(m_display);
}

bool WaylandConnection::Global::is(const wl_interface &kind) const {
    return std::strcmp(interface, kind.name) == 0;
}

bool WaylandConnection::readGlobals(std::function<void(const Global &)> seen) {
    static const wl_registry_listener listener{
        [](void *data, wl_registry *registry, uint32_t name, const char *interface,
           uint32_t version) {
            auto *self = static_cast<WaylandConnection *>(data);
            if (self->m_seen)
                self->m_seen({registry, name, interface, version});
        },
        [](void *, wl_registry *, uint32_t) {}};
    if (!m_registry) {
        m_registry = wl_display_get_registry(m_display);
        wl_registry_add_listener(m_registry, &listener, this);
    }
    m_seen = std::move(seen);
    const bool answered = roundtrip();
    m_seen = nullptr;
    return answered;
}

bool WaylandConnection::roundtrip() {
    return wl_display_roundtrip(m_display) >= 0;
}

int WaylandConnection::fd() const {
    return wl_display_get_fd(m_display);
}

void WaylandConnection::watch(std::function<void()> closed) {
    m_onClosed = std::move(closed);
    m_notifier = std::make_unique<QSocketNotifier>(fd(), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { read(); });
}

void WaylandConnection::read() {
    if (wl_display_dispatch(m_display) < 0)
        close();
    else
        flush();
}

WaylandConnection::Flushed WaylandConnection::flush() {
    if (m_closed)
        return Flushed::Closed;
    if (wl_display_flush(m_display) >= 0)
        return Flushed::All;
    if (errno == EAGAIN)
        return Flushed::Partly;
    close();
    return Flushed::Closed;
}

void WaylandConnection::close() {
    if (m_closed)
        return;
    m_closed = true;
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (m_onClosed)
        m_onClosed();
}
