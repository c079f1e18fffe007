// Arabic keyboard — a session of GNOME's remote desktop, on the session bus.
#include "typing/gnome/MutterRemoteDesktop.h"

#include "typing/Log.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>

namespace {
const QString service = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString sessionInterface = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");

// Without a session bus, asking for one could start one (D-Bus autolaunch),
// which would outlive us: look before.
bool sessionBusThere() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(QDir(runtime).filePath(QStringLiteral("bus"))).exists();
}

QString callFailed(const char *method, const QDBusError &error) {
    return QStringLiteral("GNOME's remote desktop refused %1: %2")
        .arg(QLatin1String(method), error.message());
}
} // namespace

QString MutterRemoteDesktop::offered() {
    if (!sessionBusThere())
        return QStringLiteral("no D-Bus session bus, on which GNOME offers its remote desktop");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(service))
        return QStringLiteral("GNOME's remote desktop (%1) is not on the session bus").arg(service);
    return QString();
}

std::unique_ptr<MutterRemoteDesktop> MutterRemoteDesktop::open(QString *why) {
    if (*why = offered(); !why->isEmpty())
        return nullptr;
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusReply<QDBusObjectPath> created = bus.call(
        QDBusMessage::createMethodCall(service, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                       service, QStringLiteral("CreateSession")));
    if (!created.isValid()) {
        *why = callFailed("a session", created.error());
        return nullptr;
    }
    std::unique_ptr<MutterRemoteDesktop> desktop(
        new MutterRemoteDesktop(bus, created.value().path()));
    const QDBusReply<void> started = bus.call(QDBusMessage::createMethodCall(
        service, desktop->m_session, sessionInterface, QStringLiteral("Start")));
    if (!started.isValid()) {
        *why = callFailed("to start the session", started.error());
        return nullptr;
    }
    return desktop;
}

MutterRemoteDesktop::MutterRemoteDesktop(QDBusConnection bus, QString session)
    : m_bus(std::move(bus)), m_session(std::move(session)) {
    // The user may stop it from GNOME's indicator.
    m_bus.connect(service, m_session, sessionInterface, QStringLiteral("Closed"), this,
                  SLOT(closed()));
}

MutterRemoteDesktop::~MutterRemoteDesktop() {
    if (!m_closed)
        m_bus.call(QDBusMessage::createMethodCall(service, m_session, sessionInterface,
                                                  QStringLiteral("Stop")));
}

void MutterRemoteDesktop::notifyKeysym(Keysym keysym, bool pressed) {
    if (m_closed)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(service, m_session, sessionInterface,
                                                       QStringLiteral("NotifyKeyboardKeysym"));
    call << uint(keysym) << pressed;
    m_bus.callWithCallback(call, this, SLOT(delivered()), SLOT(failed(QDBusError)));
}

void MutterRemoteDesktop::closed() {
    m_closed = true;
    qCWarning(lcTyping, "GNOME closed the remote desktop session: the keys no longer reach other "
                        "programs until typing into the focused window is turned on again");
}

void MutterRemoteDesktop::failed(const QDBusError &error) {
    if (m_toldFailure)
        return;
    m_toldFailure = true;
    qCWarning(lcTyping, "GNOME's remote desktop did not take a key: %s",
              qPrintable(error.message()));
}
