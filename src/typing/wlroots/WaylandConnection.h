// Arabic keyboard — a connection of our own to the Wayland compositor.
#pragma once

#include <wayland-client.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QSocketNotifier;

// Each device of the module speaks on a connection of its own, apart from
// the toolkit's (which on XWayland does not exist): made, its globals read
// in one round trip, what the compositor sends read as it comes, and closed
// after the device's own objects (a member declared before them).
class WaylandConnection {
public:
    // To the session's compositor; null, with the reason in `why`, where
    // none answers.
    static std::unique_ptr<WaylandConnection> open(QString *why);
    // On a socket the compositor handed over; null where it does not answer.
    static std::unique_ptr<WaylandConnection> onSocket(int socket);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection &) = delete;
    WaylandConnection &operator=(const WaylandConnection &) = delete;

    // One global the registry offers.
    struct Global {
        wl_registry *registry;
        uint32_t name;
        const char *interface;
        uint32_t version;

        bool is(const wl_interface &kind) const;
        template <typename T> T *bind(const wl_interface &kind, uint32_t atVersion = 1) const {
            return static_cast<T *>(wl_registry_bind(registry, name, &kind, atVersion));
        }
    };
    // Tells of each global there is, in one round trip: what the devices
    // need is there from the start, and one that comes later is not heard
    // of. False where the compositor closed the connection.
    bool readGlobals(std::function<void(const Global &)> seen);
    // Until the compositor has answered all sent so far; false where it
    // closed the connection.
    bool roundtrip();

    // Reads what the compositor sends as it comes, and sends at once what
    // that was answered with; `closed` once, the first time a read or a
    // flush finds the connection closed.
    void watch(std::function<void()> closed);
    enum class Flushed { All, Partly, Closed };
    // Partly while the socket is full: the rest waits in the connection.
    Flushed flush();
    bool closed() const { return m_closed; }

    wl_display *display() const { return m_display; }
    int fd() const;

private:
    explicit WaylandConnection(wl_display *display);
    void read();
    void close();

    wl_display *m_display;
    wl_registry *m_registry = nullptr;
    std::function<void(const Global &)> m_seen;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_onClosed;
    bool m_closed = false;
};
