// Arabic keyboard — the keys type into the window that has the focus (X11).
#include "typing/x11/X11Keystrokes.h"

#include "typing/Log.h"
#include "typing/x11/LendingRecord.h"
#include "typing/x11/X11Keyboard.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

namespace {
// Every one alive, for exit(): the toolkit ends the process so when it
// loses its own connection, while ours may still be there.
// Never destroyed, so that it outlives every handler exit() runs.
std::vector<X11Keystrokes *> &alive() {
    static auto *keystrokes = new std::vector<X11Keystrokes *>;
    return *keystrokes;
}
} // namespace

std::unique_ptr<X11Keystrokes> X11Keystrokes::open(const QString &likely, QString *why) {
    std::unique_ptr<X11Keyboard> keyboard = X11Keyboard::open(why);
    if (!keyboard)
        return nullptr;
    // Before the spare keycodes are counted: a dead run's are spare again.
    std::unique_ptr<LendingRecord> record = LendingRecord::take(*keyboard);
    return std::unique_ptr<X11Keystrokes>(
        new X11Keystrokes(std::move(keyboard), std::move(record), likely));
}

X11Keystrokes::X11Keystrokes(std::unique_ptr<X11Keyboard> keyboard,
                             std::unique_ptr<LendingRecord> record, const QString &likely)
    : m_keyboard(std::move(keyboard)), m_record(std::move(record)),
      m_pool(*m_keyboard,
             [this](const LentKeys &keys) {
                 if (m_record)
                     m_record->save(keys);
             }),
      m_likely(Keysyms::forText(likely)) {
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, [this] { handshakeDone(m_handshake); });
    // Queued: an answer can be read while keys are being sent.
    connect(m_keyboard.get(), &X11Keyboard::answered, this, &X11Keystrokes::handshakeDone,
            Qt::QueuedConnection);
    connect(m_keyboard.get(), &X11Keyboard::mapChanged, this, &X11Keystrokes::followMap);
    m_listener = m_keyboard->listen([this](const XEvent &event) {
        if (m_record && m_record->follow(event))
            followMap(); // a dead run's keycodes are spare again
    });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &X11Keystrokes::restore);
    static const bool registered = std::atexit(restoreAtExit) == 0;
    Q_UNUSED(registered);
    alive().push_back(this);
}

X11Keystrokes::~X11Keystrokes() {
    alive().erase(std::find(alive().begin(), alive().end(), this));
    restore();
    m_keyboard->forget(m_listener);
    m_record.reset();
}

void X11Keystrokes::restoreAtExit() {
    X11Keyboard::quit();
    for (X11Keystrokes *keystrokes : alive()) {
        keystrokes->restore();
        keystrokes->m_record.reset();
    }
}

void X11Keystrokes::typeText(const QString &text) {
    for (Keysym keysym : Keysyms::forText(text))
        m_pending.push_back(keysym);
    send();
}

void X11Keystrokes::deleteBack() {
    m_pending.push_back(Keysyms::backSpace);
    send();
}

void X11Keystrokes::followMap() {
    m_mapChanged = true;
    // Keystrokes waiting for a keycode may find one in the new map.
    if (!m_pending.empty())
        QMetaObject::invokeMethod(this, &X11Keystrokes::send, Qt::QueuedConnection);
}

void X11Keystrokes::send() {
    // A new map or group, told of before the click that brought these
    // keystrokes, is in force for them.
    m_keyboard->readEvents();
    if (std::exchange(m_mapChanged, false)) {
        m_layoutStale = true;
        m_pool.reload();
        m_prepared = false;
    }
    if (!m_prepared && !m_pending.empty()) {
        m_prepared = true;
        prepare();
    }
    QString untyped;
    while (!m_pending.empty()) {
        const std::optional<Keysyms::Stroke> stroke = strokeFor(m_pending.front());
        if (!stroke && m_pool.size() > 0)
            break; // every keycode in flight: wait for the handshake
        if (stroke) {
            m_keyboard->strike(stroke->keycode, stroke->shift);
        } else {
            const QString text = Keysyms::textOf(m_pending.front());
            if (!untyped.contains(text))
                untyped += text;
            if (!m_warned) {
                m_warned = true;
                qCWarning(lcTyping, "the X keyboard map has no spare keycode; characters the "
                                    "layout lacks are not typed");
            }
        }
        m_pending.pop_front();
    }
    m_keyboard->flush();
    if (!untyped.isEmpty())
        tellUntypable(untyped);
    if (!m_pool.settled())
        awaitHandshake();
}

void X11Keystrokes::prepare() {
    std::vector<Keysym> lacking;
    for (Keysym keysym : m_likely) {
        if (!inLayout(keysym))
            lacking.push_back(keysym);
    }
    m_pool.prepare(lacking);
}

WId X11Keystrokes::focusedWindow() {
    return m_keyboard->focusedWindow();
}

const LayoutTable &X11Keystrokes::layout() {
    if (m_layoutStale || m_layout.group() != m_keyboard->group()) {
        // A keycode of the pool holds what it was lent, but only the pool
        // may hand it out.
        m_layout = LayoutTable(*m_keyboard, [this](int keycode) { return m_pool.lends(keycode); });
        m_layoutStale = false;
    }
    return m_layout;
}

std::optional<Keysyms::Stroke> X11Keystrokes::inLayout(Keysym keysym) {
    for (Keysym same : Keysyms::sameMeaning(keysym)) {
        if (const std::optional<Keysyms::Stroke> stroke = layout().find(same))
            return stroke;
    }
    return std::nullopt;
}

std::optional<Keysyms::Stroke> X11Keystrokes::strokeFor(Keysym keysym) {
    if (const std::optional<Keysyms::Stroke> stroke = inLayout(keysym))
        return stroke;
    if (const std::optional<KeycodePool::Binding> binding = m_pool.bind(keysym))
        return Keysyms::Stroke{binding->keycode, binding->shift};
    return std::nullopt;
}

void X11Keystrokes::awaitHandshake() {
    if (m_handshake)
        return;
    m_handshake = m_pool.lastUse();
    m_wait.start(m_keyboard->ping(m_handshake) ? answerMs : settleMs);
}

void X11Keystrokes::handshakeDone(std::uint64_t token) {
    if (!m_handshake || token != m_handshake)
        return; // a late answer to a handshake the timer already ended
    m_wait.stop();
    m_pool.settle(token);
    m_handshake = 0;
    send();
}

void X11Keystrokes::restore() {
    m_pending.clear();
    if (m_keyboard->lost())
        return;
    // The map as it is now: a keycode another program took since is not
    // written back.
    m_keyboard->sync();
    m_pool.restore();
    // Applied before we go on, and so before the process ends: a client that
    // reads the map the moment we are gone could otherwise be served before
    // the server has read the rest of what we sent.
    m_keyboard->sync();
}
