// Arabic keyboard — the text window.
#include "textwin/FrmTxt.h"

#include "app/Icons.h"
#include "app/Twips.h"
#include "textwin/TextBox.h"

FrmTxt::FrmTxt() : m_txt(new TextBox(this))
{
    setObjectName(QStringLiteral("FrmTxt"));
    setWindowTitle(QStringLiteral("النص يظهر هنا"));
    setWindowIcon(Icons::textWindow());
    setGeometry(Twips::rect(4935, 660, 4680, 3195));
    m_txt->setGeometry(Twips::rect(0, 0, 4695, 3255));
}

void FrmTxt::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No margin and no minimum: the box takes whatever the window reports.
    m_txt->resize(size());
}
