// Arabic keyboard — a session of GNOME's remote desktop, on the session bus.
#pragma once

#include "typing/gnome/RemoteDesktop.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>

class QDBusError;

// org.gnome.Mutter.RemoteDesktop: no dialog; GNOME shows its indicator while
// the session is open. One session for the run: each new one costs the next
// key of whichever program is typing. The keys go out without waiting for
// Mutter's answers, in order on the one connection.
class MutterRemoteDesktop : public QObject, public RemoteDesktop {
    Q_OBJECT

public:
    // Whether this session's bus offers it: empty, else why not.
    static QString offered();
    // A session created and started; null, with the reason in `why`.
    static std::unique_ptr<MutterRemoteDesktop> open(QString *why);
    // Stops the session, and the indicator goes.
    ~MutterRemoteDesktop() override;

    void notifyKeysym(Keysym keysym, bool pressed) override;

private slots:
    void closed();
    void failed(const QDBusError &error);
    void delivered() {}

private:
    MutterRemoteDesktop(QDBusConnection bus, QString session);

    QDBusConnection m_bus;
    QString m_session; // its object path
    bool m_closed = false;
    bool m_toldFailure = false;
};
