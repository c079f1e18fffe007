// Arabic keyboard — what the routes of a Wayland session share.
#include "typing/WaylandRoutePlatform.h"

#include "typing/Keystrokes.h"

QString WaylandRoutePlatform::unavailable() const {
    if (!m_unavailable)
        m_unavailable = ask();
    return *m_unavailable;
}

std::unique_ptr<Keystrokes> WaylandRoutePlatform::openKeystrokes(const QString &likely,
                                                                 QString *why) {
    std::unique_ptr<Keystrokes> keys = open(likely, why);
    m_unavailable = keys ? QString() : *why;
    return keys;
}
