// Arabic keyboard — the compositor's input method protocol, as its input method.
#pragma once

#include "typing/kwin/StepPacer.h"
#include "typing/wlroots/WaylandModuleEntry.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

class WaylandConnection;
struct wl_callback;
struct zwp_input_method_context_v1;
struct zwp_input_method_v1;

// zwp_input_method_v1 on the connection the compositor handed us: while a
// text field of a program on Wayland itself has the focus, the compositor
// gives us a context for it, and text committed there arrives whole, any
// character (KWin passes it on through text-input v2 to Qt, v3 to GTK).
// Programs on XWayland have no text field the compositor knows. Text and
// keys go in the order given (StepPacer).
//
// Built into the Wayland module alone (InputMethodDevice).
class InputMethod : public QObject, public InputMethodDevice {
    Q_OBJECT

public:
    // On the socket the compositor handed over; null, with the reason in
    // `why`, where it offers no input method.
    static std::unique_ptr<InputMethod> open(int socket, QString *why);
    ~InputMethod() override;

    // Whether a text field has the focus now.
    bool active() const { return m_context; }
    void commit(const QString &text) override;
    void strike(uint32_t keysym) override;

    // The longest wait for the target to tell of its text.
    static constexpr int toldMs = 200;

private:
    explicit InputMethod(std::unique_ptr<WaylandConnection> connection);
    bool create(QString *why);
    void send(const StepPacer::Step &step);
    void followPacer();
    void flush();

    static void activate(void *data, zwp_input_method_v1 *, zwp_input_method_context_v1 *context);
    static void deactivate(void *data, zwp_input_method_v1 *, zwp_input_method_context_v1 *context);
    static void commitState(void *data, zwp_input_method_context_v1 *, uint32_t serial);
    static void surroundingText(void *data, zwp_input_method_context_v1 *, const char *text,
                                uint32_t cursor, uint32_t);
    static void synced(void *data, wl_callback *callback, uint32_t);

    std::unique_ptr<WaylandConnection> m_connection; // first: closed last
    zwp_input_method_v1 *m_method = nullptr;
    zwp_input_method_context_v1 *m_context = nullptr;
    uint32_t m_serial = 0;
    StepPacer m_pacer;
    wl_callback *m_passing = nullptr; // the sync after the last step
    QTimer m_wait;
};
