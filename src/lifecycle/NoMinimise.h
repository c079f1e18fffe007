// Arabic keyboard — a window that does not stay minimised.
#pragma once

#include <QObject>

class QWidget;

// Brings the window back as soon as it is minimised. Its hints ask for no
// minimise box, but some window managers minimise it anyway; with no taskbar
// entry a mouse-only user could then never find it again.
class NoMinimise : public QObject {
public:
    // Watches the window for as long as it lives.
    static void install(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
