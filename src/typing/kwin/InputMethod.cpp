// Arabic keyboard — the compositor's input method protocol, as its input method.
#include "typing/kwin/InputMethod.h"

#include "typing/Log.h"
#include "typing/wlroots/WaylandConnection.h"

#include "input-method-unstable-v1-client-protocol.h"

#include <ctime>

namespace {

constexpr uint32_t pressed = 1, released = 0; // wl_keyboard.key_state

uint32_t nowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

void reset(void *, zwp_input_method_context_v1 *) {}
void contentType(void *, zwp_input_method_context_v1 *, uint32_t, uint32_t) {}
void invokeAction(void *, zwp_input_method_context_v1 *, uint32_t, uint32_t) {}
void preferredLanguage(void *, zwp_input_method_context_v1 *, const char *) {}

} // namespace

std::unique_ptr<InputMethod> InputMethod::open(int socket, QString *why) {
    std::unique_ptr<WaylandConnection> connection = WaylandConnection::onSocket(socket);
    if (!connection) {
        *why = QStringLiteral("the compositor's input method connection does not answer");
        return nullptr;
    }
    std::unique_ptr<InputMethod> method(new InputMethod(std::move(connection)));
    if (!method->create(why))
        return nullptr;
    return method;
}

InputMethod::InputMethod(std::unique_ptr<WaylandConnection> connection)
    : m_connection(std::move(connection)),
      m_pacer([this](const StepPacer::Step &step) { send(step); }) {
    m_wait.setSingleShot(true);
    m_wait.setInterval(toldMs);
    connect(&m_wait, &QTimer::timeout, this, [this] {
        m_pacer.giveUpWaiting();
        followPacer();
    });
}

bool InputMethod::create(QString *why) {
    const bool answered =
        m_connection->readGlobals([this](const WaylandConnection::Global &global) {
            if (!m_method && global.is(zwp_input_method_v1_interface))
                m_method = global.bind<zwp_input_method_v1>(zwp_input_method_v1_interface);
        });
    if (!answered) {
        *why = QStringLiteral("the compositor closed its input method connection");
        return false;
    }
    if (!m_method) {
        *why = QStringLiteral("the compositor offers its input method no zwp_input_method_v1");
        return false;
    }
    static const zwp_input_method_v1_listener listener{&InputMethod::activate,
                                                       &InputMethod::deactivate};
    zwp_input_method_v1_add_listener(m_method, &listener, this);
    m_connection->watch(
        [] { qCWarning(lcTyping, "the compositor closed its input method connection"); });
    // A text field may have the focus already: the compositor tells at once.
    m_connection->roundtrip();
    return true;
}

InputMethod::~InputMethod() {
    if (m_passing)
        wl_callback_destroy(m_passing);
    if (m_context)
        zwp_input_method_context_v1_destroy(m_context);
    if (m_method)
        zwp_input_method_v1_destroy(m_method);
}

void InputMethod::activate(void *data, zwp_input_method_v1 *,
                           zwp_input_method_context_v1 *context) {
    auto *self = static_cast<InputMethod *>(data);
    if (self->m_context)
        zwp_input_method_context_v1_destroy(self->m_context);
    self->m_context = context;
    self->m_serial = 0;
    // A new text field: nothing of the last one is awaited.
    self->m_pacer.clear();
    self->followPacer();
    static const zwp_input_method_context_v1_listener listener{
        surroundingText,  reset, contentType, invokeAction, &InputMethod::commitState,
        preferredLanguage};
    zwp_input_method_context_v1_add_listener(context, &listener, self);
}

void InputMethod::deactivate(void *data, zwp_input_method_v1 *,
                             zwp_input_method_context_v1 *context) {
    auto *self = static_cast<InputMethod *>(data);
    if (context == self->m_context) {
        self->m_context = nullptr;
        // Not for the text field that has the focus next.
        self->m_pacer.clear();
        self->followPacer();
    }
    zwp_input_method_context_v1_destroy(context);
}

void InputMethod::commitState(void *data, zwp_input_method_context_v1 *, uint32_t serial) {
    static_cast<InputMethod *>(data)->m_serial = serial;
}

void InputMethod::surroundingText(void *data, zwp_input_method_context_v1 *, const char *text,
                                  uint32_t cursor, uint32_t) {
    auto *self = static_cast<InputMethod *>(data);
    // The cursor counts bytes of UTF-8.
    self->m_pacer.told(QString::fromUtf8(QByteArray(text).left(int(cursor))));
    self->followPacer();
}

void InputMethod::synced(void *data, wl_callback *callback, uint32_t) {
    auto *self = static_cast<InputMethod *>(data);
    wl_callback_destroy(callback);
    if (callback == self->m_passing) {
        self->m_passing = nullptr;
        self->m_pacer.passed();
    }
}

void InputMethod::followPacer() {
    if (!m_pacer.waiting())
        m_wait.stop();
    else if (!m_wait.isActive())
        m_wait.start();
    flush();
}

void InputMethod::commit(const QString &text) {
    if (!m_context || m_connection->closed() || text.isEmpty())
        return;
    m_pacer.push({text, 0});
    followPacer();
}

void InputMethod::strike(uint32_t keysym) {
    if (!m_context || m_connection->closed())
        return;
    m_pacer.push({QString(), keysym});
    followPacer();
}

void InputMethod::send(const StepPacer::Step &step) {
    if (!m_context)
        return;
    if (step.keysym == 0) {
        zwp_input_method_context_v1_commit_string(m_context, m_serial,
                                                  step.text.toUtf8().constData());
    } else {
        const uint32_t time = nowMs();
        zwp_input_method_context_v1_keysym(m_context, m_serial, time, step.keysym, pressed, 0);
        zwp_input_method_context_v1_keysym(m_context, m_serial, time, step.keysym, released, 0);
    }
    if (m_passing)
        wl_callback_destroy(m_passing);
    static const wl_callback_listener listener{&InputMethod::synced};
    m_passing = wl_display_sync(m_connection->display());
    wl_callback_add_listener(m_passing, &listener, this);
}

void InputMethod::flush() {
    m_connection->flush();
}

extern "C" Q_DECL_EXPORT InputMethodDevice *arabickbOpenInputMethod(int socket, QString *why) {
    return InputMethod::open(socket, why).release();
}
