// Arabic keyboard — SIGTERM and SIGINT end the program as a quit does.
#pragma once

#include <QObject>

class QSocketNotifier;

// The signal handler only writes to a pipe; the event loop reads it and
// quits, so whatever runs at quit (the X map given back, learned words
// written) runs. While one lives only: the plain program dies of the signals
// as it always did. Any number may live at once.
class QuitOnSignals : public QObject {
    Q_OBJECT

public:
    explicit QuitOnSignals(QObject *parent = nullptr);
    ~QuitOnSignals() override;

private:
    void quit();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};
