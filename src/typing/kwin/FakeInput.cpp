// Arabic keyboard — KWin's fake input, on a connection of our own.
#include "typing/kwin/FakeInput.h"

#include "typing/Log.h"
#include "typing/kwin/ActiveLayout.h"
#include "typing/wlroots/WaylandConnection.h"

#include "fake-input-client-protocol.h"

#include <QCoreApplication>

#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr uint32_t keymapFormatXkbV1 = 1; // wl_keyboard.keymap_format.xkb_v1
constexpr uint32_t pressed = 1, released = 0;

// What the registry offers, read in one round trip.
struct Globals {
    wl_seat *seat = nullptr;
    org_kde_kwin_fake_input *input = nullptr;
    bool kwin = false; // some interface of KWin's own is there

    void seen(const WaylandConnection::Global &global) {
        if (std::strncmp(global.interface, "org_kde_kwin_", 13) == 0)
            kwin = true;
        if (!seat && global.is(wl_seat_interface))
            seat = global.bind<wl_seat>(wl_seat_interface);
        else if (!input && global.is(org_kde_kwin_fake_input_interface) && global.version >= 4)
            input = global.bind<org_kde_kwin_fake_input>(org_kde_kwin_fake_input_interface, 4);
    }
    void read(WaylandConnection &connection) {
        connection.readGlobals([this](const WaylandConnection::Global &global) { seen(global); });
    }

    QString refusal() const {
        if (input && seat)
            return QString();
        if (input)
            return QStringLiteral("this Wayland compositor has no seat");
        if (kwin)
            return QStringLiteral(
                       "KWin lets a program type only when a desktop file of its own names "
                       "its binary, %1, and asks for org_kde_kwin_fake_input: the program "
                       "installs one (see the README)")
                .arg(QCoreApplication::applicationFilePath());
        return QStringLiteral("this Wayland compositor offers no fake input "
                              "(org_kde_kwin_fake_input, version 4)");
    }
    void destroy() {
        if (input)
            org_kde_kwin_fake_input_destroy(input);
        if (seat)
            wl_seat_destroy(seat);
    }
};

void ignoreEnter(void *, wl_keyboard *, uint32_t, wl_surface *, wl_array *) {}
void ignoreLeave(void *, wl_keyboard *, uint32_t, wl_surface *) {}
void ignoreKey(void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t) {}
void ignoreModifiers(void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
void ignoreRepeat(void *, wl_keyboard *, int32_t, int32_t) {}

} // namespace

QString FakeInput::offered() {
    QString why;
    const std::unique_ptr<WaylandConnection> connection = WaylandConnection::open(&why);
    if (!connection)
        return why;
    Globals globals;
    globals.read(*connection);
    why = globals.refusal();
    globals.destroy();
    return why;
}

std::unique_ptr<FakeInput> FakeInput::open(QString *why) {
    std::unique_ptr<WaylandConnection> connection = WaylandConnection::open(why);
    if (!connection)
        return nullptr;
    std::unique_ptr<FakeInput> input(new FakeInput(std::move(connection)));
    if (!input->create(why))
        return nullptr;
    return input;
}

FakeInput::FakeInput(std::unique_ptr<WaylandConnection> connection)
    : m_connection(std::move(connection)), m_layout(std::make_unique<ActiveLayout>()) {}

int FakeInput::layout() const {
    return m_layout->index();
}

bool FakeInput::create(QString *why) {
    Globals globals;
    globals.read(*m_connection);
    m_seat = globals.seat;
    m_input = globals.input;
    if (!(*why = globals.refusal()).isEmpty())
        return false;
    org_kde_kwin_fake_input_authenticate(
        m_input, "Arabic keyboard",
        "an on-screen keyboard: the keys the user clicks type into the focused window");
    static const wl_keyboard_listener keyboardListener{
        &FakeInput::keymapSent, ignoreEnter, ignoreLeave, ignoreKey, ignoreModifiers, ignoreRepeat};
    m_keyboard = wl_seat_get_keyboard(m_seat);
    wl_keyboard_add_listener(m_keyboard, &keyboardListener, this);
    // KWin sends its keymap to every new keyboard at once.
    m_connection->roundtrip();
    if (m_keymap.isEmpty()) {
        *why = QStringLiteral("KWin sent no keymap that could be read");
        return false;
    }
    m_connection->watch(
        [] { qCWarning(lcTyping, "the Wayland compositor closed the fake input's connection"); });
    static const wl_callback_listener syncListener{&FakeInput::synced};
    m_sync = wl_display_sync(m_connection->display());
    wl_callback_add_listener(m_sync, &syncListener, this);
    if (m_connection->flush() == WaylandConnection::Flushed::Closed) {
        *why = QStringLiteral("the Wayland compositor closed the connection");
        return false;
    }
    return true;
}

FakeInput::~FakeInput() {
    if (m_sync)
        wl_callback_destroy(m_sync);
    if (m_keyboard)
        wl_keyboard_destroy(m_keyboard);
    if (m_input)
        org_kde_kwin_fake_input_destroy(m_input);
    if (m_seat)
        wl_seat_destroy(m_seat);
}

void FakeInput::keymapSent(void *data, wl_keyboard *, uint32_t format, int fd, uint32_t size) {
    auto *self = static_cast<FakeInput *>(data);
    void *mapped = format == keymapFormatXkbV1 && size > 0
                       ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0)
                       : MAP_FAILED;
    close(fd);
    if (mapped == MAP_FAILED)
        return;
    // Up to its terminating null.
    self->m_keymap = QByteArray(static_cast<const char *>(mapped),
                                qstrnlen(static_cast<const char *>(mapped), size));
    munmap(mapped, size);
}

void FakeInput::synced(void *data, wl_callback *callback, uint32_t) {
    auto *self = static_cast<FakeInput *>(data);
    wl_callback_destroy(callback);
    self->m_sync = nullptr;
    self->m_settled = true;
    self->send();
}

void FakeInput::strike(const std::vector<Press> &presses) {
    m_pending.insert(m_pending.end(), presses.begin(), presses.end());
    send();
}

void FakeInput::send() {
    if (!m_settled || m_connection->closed())
        return;
    // evdev codes: XKB keycodes less 8.
    const auto key = [this](int keycode, uint32_t state) {
        org_kde_kwin_fake_input_keyboard_key(m_input, uint32_t(keycode - 8), state);
    };
    for (; !m_pending.empty(); m_pending.pop_front()) {
        const Press &press = m_pending.front();
        for (const int modifier : press.held)
            key(modifier, pressed);
        key(press.keycode, pressed);
        key(press.keycode, released);
        for (auto modifier = press.held.rbegin(); modifier != press.held.rend(); ++modifier)
            key(*modifier, released);
    }
    m_connection->flush();
}

extern "C" Q_DECL_EXPORT QString arabickbFakeInputOffered() {
    return FakeInput::offered();
}

extern "C" Q_DECL_EXPORT FakeInputDevice *arabickbOpenFakeInput(QString *why) {
    return FakeInput::open(why).release();
}
