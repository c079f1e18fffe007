// Arabic keyboard — the keys type into the focused window (GNOME).
#include "typing/gnome/GnomeKeystrokes.h"

#include "typing/Keysyms.h"
#include "typing/Log.h"
#include "typing/XWaylandFocus.h"
#include "typing/gnome/RemoteDesktop.h"

GnomeKeystrokes::GnomeKeystrokes(std::unique_ptr<RemoteDesktop> desktop,
                                 std::function<XkbNames()> activeLayout,
                                 std::chrono::milliseconds settle)
    : m_desktop(std::move(desktop)), m_activeLayout(std::move(activeLayout)) {
    // The key Mutter drops is this one, which types nothing.
    m_desktop->notifyKeysym(Keysyms::shiftLeft, true);
    m_desktop->notifyKeysym(Keysyms::shiftLeft, false);
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &GnomeKeystrokes::send);
    m_settle.start(settle);
}

GnomeKeystrokes::~GnomeKeystrokes() = default;

const LayoutKeysyms &GnomeKeystrokes::layout() const {
    const XkbNames names = m_activeLayout();
    if (!m_layout || names != m_names) {
        m_names = names;
        m_layout = std::make_unique<LayoutKeysyms>(names);
        if (!m_layout->valid())
            qCWarning(lcTyping, "XKB does not know the layout \"%s\" of GNOME's input source",
                      qPrintable(names.layout));
    }
    return *m_layout;
}

void GnomeKeystrokes::typeText(const QString &text) {
    strike(Keysyms::forText(text));
    if (const QString missing = layout().cannotType(text); !missing.isEmpty())
        tellUntypable(missing);
}

void GnomeKeystrokes::deleteBack() {
    strike({Keysyms::backSpace});
}

void GnomeKeystrokes::strike(const std::vector<Keysym> &keysyms) {
    const LayoutKeysyms &keys = layout();
    for (const Keysym wanted : keysyms)
        if (const std::optional<Keysym> keysym = keys.keysymFor(wanted))
            m_pending.push_back(*keysym);
    send();
}

void GnomeKeystrokes::send() {
    if (m_settle.isActive())
        return;
    for (; !m_pending.empty(); m_pending.pop_front()) {
        m_desktop->notifyKeysym(m_pending.front(), true);
        m_desktop->notifyKeysym(m_pending.front(), false);
    }
}

WId GnomeKeystrokes::focusedWindow() {
    return XWaylandFocus::focusedWindow();
}

QString GnomeKeystrokes::cannotType(const QString &text) const {
    return layout().cannotType(text);
}

QString GnomeKeystrokes::remedy() const {
    // What the Arabic layout lacks, no other source of GNOME's has with it.
    if (m_activeLayout().layout == QLatin1String("ara"))
        return QString();
    return QStringLiteral("أضف مصدر الإدخال العربي في إعدادات جنوم (لوحة المفاتيح) ثم اختره");
}
