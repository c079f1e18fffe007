// Arabic keyboard benchmarks — this process's memory as the kernel sees it.
#pragma once

#include <QByteArray>
#include <QFile>

namespace ProcStatus {

// A "kB" field of /proc/self/status, such as "VmRSS" or "VmHWM"; -1 if absent.
inline long kb(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace ProcStatus
