// The calculator window's other windows: the output window, the Set, Row, Contour and Score
// windows, the help window and the about box, each made on first use and placed beside the
// calculator.
#include "ui/form1.h"

#include "calc/shell.h"
#include "ui/aboutbox.h"
#include "ui/contourwindow.h"
#include "ui/form1text.h"
#include "ui/helpviewer.h"
#include "ui/jsaida.h"
#include "ui/placement.h"
#include "ui/rowwindow.h"
#include "ui/scorewindow.h"
#include "ui/setwindow.h"

using form1::shellText;

// The about box and the help window are made on first use: most sessions never open them.
TAboutBox1 *TForm1::AboutBox1()
{
    if (!m_aboutBox)
        m_aboutBox = new TAboutBox1(m_helpFile, this);
    return m_aboutBox;
}

HelpViewer *TForm1::helpViewer()
{
    if (!m_helpViewer) {
        m_helpViewer = new HelpViewer(this);
        m_helpViewer->setBeside(m_jsaida);
    }
    return m_helpViewer;
}

void TForm1::showRowWindow()
{
    if (!m_rowWindow) {
        m_rowWindow = new RowWindow(this);
        m_rowWindow->follow(*m_calculator);
        placeOnScreenOf(*m_rowWindow, frameGeometry().bottomLeft() + QPoint(0, 8),
                        m_rowWindow->sizeHint(), *this);
    }
    showRestored(*m_rowWindow);
}

void TForm1::showContourWindow()
{
    if (!m_contourWindow) {
        m_contourWindow = new ContourWindow(this);
        placeOnScreenOf(*m_contourWindow, frameGeometry().topRight() + QPoint(8, 0),
                        m_contourWindow->size(), *this);
    }
    showRestored(*m_contourWindow);
}

void TForm1::showScoreWindow()
{
    if (!m_scoreWindow) {
        m_scoreWindow = new ScoreWindow(this);
        // The Set window shows the row's set; the focus stays in the Score window.
        connect(m_scoreWindow, &ScoreWindow::setChosen, this, [this](const std::vector<int> &pcs) {
            if (!m_setWindow)
                showSetWindow();
            showRestored(*m_setWindow, false);
            m_setWindow->showSet(pcs);
        });
        // A new set, keyed as a user would: clear the processor window, then the number keys.
        connect(m_scoreWindow, &ScoreWindow::keySetRequested, this,
                [this](const std::vector<int> &pcs) {
                    Visor1Click();
                    for (int pc : pcs)
                        clickNumberKey(pc);
                });
        placeOnScreenOf(*m_scoreWindow, frameGeometry().topLeft() + QPoint(32, 32),
                        m_scoreWindow->size(), *this);
    }
    showRestored(*m_scoreWindow);
}

void TForm1::openScore()
{
    showScoreWindow();
    m_scoreWindow->openScore();
}

void TForm1::showSetWindow()
{
    if (!m_setWindow) {
        m_setWindow = new SetWindow(this);
        connect(m_setWindow, &SetWindow::numberKeyClicked, this, &TForm1::clickNumberKey);
        m_setWindow->follow(*m_calculator);
        m_setWindow->setWrittenNotes(m_pastedNotes);
        placeOnScreenOf(*m_setWindow, frameGeometry().topRight() + QPoint(8, 0),
                        m_setWindow->size(), *this);
    }
    showRestored(*m_setWindow);
}

void TForm1::MostrarSaida()
{
    showOutput(true);
}

void TForm1::showOutput(bool activate)
{
    if (!m_outputPlaced) {
        m_outputPlaced = true;
        placeOnScreenOf(*m_jsaida, m_jsaida->pos(), m_jsaida->size(), *this);
    }
    showRestored(*m_jsaida, activate);
    setNineCommandsEnabled(true);
}

void TForm1::FecharSaida()
{
    setNineCommandsEnabled(false);
}

void TForm1::Indice1Click()
{
    QString reason;
    if (!helpViewer()->showContents(m_helpFile, &reason))
        reportFailure(shellText(shelltext::CannotShowHelp).arg(m_helpFile, reason));
}

void TForm1::Crditos1Click()
{
    TAboutBox1 *about = AboutBox1();
    about->show();
    about->raise();
    about->activateWindow();
}
