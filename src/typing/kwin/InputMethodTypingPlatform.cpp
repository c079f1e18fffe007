// Arabic keyboard — typing into other programs as the compositor's input method.
#include "typing/kwin/InputMethodTypingPlatform.h"

#include "typing/kwin/InputMethodKeystrokes.h"
#include "typing/kwin/InputMethodSocket.h"
#include "typing/wlroots/WaylandModule.h"

QString InputMethodTypingPlatform::ask() const {
    QString why;
    const int socket = InputMethodSocket::take();
    if (socket < 0)
        why = QStringLiteral("the program was not started as the compositor's input method");
    else
        m_method = WaylandModule::instance().openInputMethod(socket, &why);
    return why;
}

std::unique_ptr<Keystrokes> InputMethodTypingPlatform::open(const QString &, QString *why) {
    // The connection is made when first asked, and only then.
    *why = unavailable();
    if (!m_method)
        return nullptr;
    return std::make_unique<InputMethodKeystrokes>(m_method);
}
