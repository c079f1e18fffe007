// Arabic keyboard — an on-screen keyboard for writing Arabic with the mouse.
#include "app/Application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application::start();
    return app.exec();
}
