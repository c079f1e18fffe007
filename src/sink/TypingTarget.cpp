// Arabic keyboard — where the keys write now: our text box, or other windows.
#include "sink/TypingTarget.h"

#include "sink/RoutingSink.h"
#include "sink/TrackingSink.h"
#include "sink/X11TypingSink.h"

#include <QCursor>
#include <QGuiApplication>

TypingTarget::TypingTarget(std::function<WId()> ownWindow, QString likely)
    : m_ownWindow(std::move(ownWindow)), m_likely(std::move(likely)) {}

TypingTarget::~TypingTarget() = default;

TextSink &TypingTarget::sink() {
    if (m_routing)
        return *m_routing;
    return m_textBox;
}

QString TypingTarget::unavailable() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return QString();
    // Qt 6.4 has no way there to send keys to another program's window.
    return QStringLiteral("typing into the focused window needs X11, and this session runs on %1")
        .arg(platform);
}

bool TypingTarget::typeIntoFocusedWindow(bool on, QString *why) {
    if (!on) {
        m_presses.reset();
        m_routing.reset();
        m_tracking.reset();
        m_other.reset();
        return true;
    }
    if (m_other)
        return true;
    *why = unavailable();
    if (!why->isEmpty())
        return false;
    m_other = X11TypingSink::open(m_likely, why);
    if (!m_other)
        return false;
    // Whatever was typed before this began is not known.
    m_typed = TypedText();
    m_tracking = std::make_unique<TrackingSink>(*m_other, m_typed,
                                                [this] { return m_other->focusedWindow(); });
    m_routing = std::make_unique<RoutingSink>(m_textBox, *m_tracking,
                                              [this] { return hasFocus(m_ownWindow()); });
    m_presses = PressWatch::open([this](PressWatch::Press press) { pressedSomewhere(press); });
    return true;
}

void TypingTarget::pressedSomewhere(PressWatch::Press press) {
    // The keyboard's own clicks are the keys; the caret stays where they
    // type. A key goes to the focus, wherever the pointer is.
    if (press == PressWatch::Press::Key || !QGuiApplication::topLevelAt(QCursor::pos()))
        lostTrack();
}

void TypingTarget::pointerLeft() {
    if (m_other && !m_presses)
        lostTrack();
}

void TypingTarget::lostTrack() {
    m_typed.lostTrack();
    if (m_changedThere)
        m_changedThere();
}

bool TypingTarget::hasFocus(WId window) const {
    return m_other && m_other->hasFocus(window);
}

std::optional<QString> TypingTarget::typedElsewhere() {
    if (!m_other)
        return std::nullopt;
    const WId focused = m_other->focusedWindow();
    const WId own = m_ownWindow();
    if (own && focused == own)
        return std::nullopt;
    return m_typed.textIn(focused);
}
