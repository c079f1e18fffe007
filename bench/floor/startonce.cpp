// Arabic keyboard benchmarks — the keyboard's own start-up, ended once both
// of its windows have painted, for an instruction count next to the floor's.
#include "app/Application.h"
#include "common/QuitWhenPainted.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    new QuitWhenPainted(&app);
    Application::start();
    return app.exec();
}
