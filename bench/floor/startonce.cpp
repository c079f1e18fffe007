// Arabic keyboard benchmarks — the keyboard's own start-up, ended once both
// of its windows have painted, for an instruction count next to the floor's.
#include "app/Application.h"
#include "app/FontConfigWarmUp.h"
#include "common/QuitWhenPainted.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    // As the program starts.
    FontConfigWarmUp::begin();
    QApplication app(argc, argv);
    new QuitWhenPainted(&app);
    Application::start();
    return app.exec();
}
