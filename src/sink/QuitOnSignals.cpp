// Arabic keyboard — SIGTERM, SIGINT and SIGHUP end the program as a quit does.
#include "sink/QuitOnSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int writeEnd = -1;

void onSignal(int number) {
    const unsigned char byte = static_cast<unsigned char>(number);
    if (writeEnd >= 0) [[maybe_unused]]
        ssize_t ignored = write(writeEnd, &byte, 1);
}
} // namespace

QuitOnSignals::QuitOnSignals(QObject *parent) : QObject(parent) {
    for (std::size_t i = 0; i < std::size(handled); ++i)
        sigaction(handled[i], nullptr, &m_before[i]);
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = m_pipe[1];
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(handled); ++i) {
        if (m_before[i].sa_handler != SIG_IGN)
            sigaction(handled[i], &action, nullptr);
    }
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitOnSignals::quit);
}

QuitOnSignals::~QuitOnSignals() {
    for (std::size_t i = 0; i < std::size(handled); ++i)
        sigaction(handled[i], &m_before[i], nullptr);
    writeEnd = -1;
    for (int end : m_pipe) {
        if (end >= 0)
            close(end);
    }
}

void QuitOnSignals::quit() {
    unsigned char number = 0;
    if (read(m_pipe[0], &number, 1) != 1)
        return;
    // The shell's convention for a death by signal, though the exit is clean.
    QCoreApplication::exit(128 + number);
}
