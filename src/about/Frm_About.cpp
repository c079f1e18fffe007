// Arabic keyboard — the about window.
#include "about/Frm_About.h"

#include "app/Twips.h"

Frm_About::Frm_About()
{
    setObjectName(QStringLiteral("Frm_About"));
    setWindowTitle(QStringLiteral("عن البرنامج"));
    setFixedSize(Twips::rect(0, 0, 5445, 3465).size());
}

void Frm_About::open()
{
    Frm_About *about = DefaultInstance<Frm_About>::get();
    about->show();
    about->raise();
    about->activateWindow();
}
