// Arabic keyboard benchmarks — end a start-up run once it is on screen.
#pragma once

#include <QObject>
#include <QSet>

class QWidget;

// Quits the application once every visible top-level window has painted,
// so an instruction count covers start-up and nothing after it.
class QuitWhenPainted : public QObject {
public:
    explicit QuitWhenPainted(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSet<QWidget *> m_painted;
    bool m_quitting = false;
};
