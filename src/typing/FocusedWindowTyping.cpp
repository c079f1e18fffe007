// Arabic keyboard — the keys type into whichever window has the focus.
#include "typing/FocusedWindowTyping.h"

#include "typing/Keystrokes.h"
#include "typing/OtherWindowContext.h"
#include "typing/RoutingContext.h"

#include <QCursor>
#include <QGuiApplication>
#include <QStringList>

FocusedWindowTyping::FocusedWindowTyping(TypingPlatform &platform, RoutingContext &routing,
                                         std::function<WId()> ownWindow, QString likely)
    : m_platform(platform), m_routing(routing), m_ownWindow(std::move(ownWindow)),
      m_likely(std::move(likely)) {}

FocusedWindowTyping::~FocusedWindowTyping() {
    m_routing.setOther(nullptr);
}

bool FocusedWindowTyping::setOn(bool on, QString *why) {
    if (on == isOn())
        return true;
    if (!on) {
        m_routing.setOther(nullptr);
        m_presses.reset();
        m_other.reset();
        m_keys.reset();
        return true;
    }
    m_keys = m_platform.openKeystrokes(m_likely, why);
    if (!m_keys)
        return false;
    m_keys->onUntypable([this](const QString &characters) {
        if (m_untypable)
            m_untypable(untypableNotice(characters, m_keys->remedy()));
    });
    // Whatever was typed before this began is not known.
    m_other = std::make_unique<OtherWindowContext>(*m_keys);
    m_routing.setOther(m_other.get(), [this] { return hasFocus(m_ownWindow()); });
    m_presses =
        m_platform.watchPresses([this](TypingPlatform::Press press) { pressedSomewhere(press); });
    return true;
}

void FocusedWindowTyping::pressedSomewhere(TypingPlatform::Press press) {
    // The keyboard's own clicks are the keys; the caret stays where they
    // type. A key goes to the focus, wherever the pointer is.
    if (press == TypingPlatform::Press::Key || !QGuiApplication::topLevelAt(QCursor::pos()))
        m_other->lostTrack();
}

void FocusedWindowTyping::pointerLeft() {
    if (m_other && !m_presses)
        m_other->lostTrack();
}

bool FocusedWindowTyping::hasFocus(WId window) const {
    return m_keys && window && m_keys->focusedWindow() == window;
}

QString FocusedWindowTyping::cannotType() const {
    return m_keys ? m_keys->cannotType(m_likely) : QString();
}

QString FocusedWindowTyping::untypableNotice(const QString &characters, const QString &remedy) {
    QStringList shown;
    for (const char32_t c : characters.toUcs4()) {
        if (c == U'\n')
            shown << QStringLiteral("سطر جديد");
        else if (c == U'\t')
            shown << QStringLiteral("جدولة");
        else if (c == U'\b')
            shown << QStringLiteral("حذف");
        else if (QChar::category(c) == QChar::Mark_NonSpacing)
            // A lone mark shows on a dotted circle.
            shown << QChar(0x25CC) + QString::fromUcs4(&c, 1);
        else
            shown << QString::fromUcs4(&c, 1);
    }
    const QString notice =
        QStringLiteral("تعذّرت كتابة هذه الحروف في النافذة النشطة: ") + shown.join(QLatin1Char(' '));
    // First, where a long list would not fit the notice's place.
    return remedy.isEmpty() ? notice : remedy + QStringLiteral(". ") + notice;
}

QString FocusedWindowTyping::remedy() const {
    return m_keys ? m_keys->remedy() : QString();
}
