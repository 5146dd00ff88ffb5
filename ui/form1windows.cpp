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

// The windows a new one should cover as little of as it can, besides the calculator.
QList<const QWidget *> TForm1::otherWindows() const
{
    return {m_jsaida, m_setWindow, m_rowWindow, m_contourWindow, m_scoreWindow, m_helpViewer};
}

HelpViewer *TForm1::helpViewer()
{
    if (!m_helpViewer) {
        m_helpViewer = new HelpViewer(this);
        // Beside the output window, whose lines it explains, or the calculator.
        m_helpViewer->setPlacement([this](QWidget &help) {
            const bool output = m_jsaida->isVisible() && !m_jsaida->isMinimized();
            const QWidget &related = output ? static_cast<QWidget &>(*m_jsaida) : *this;
            placeBeside(help, help.size(), related, {this}, otherWindows());
        });
    }
    return m_helpViewer;
}

void TForm1::showRowWindow()
{
    if (!m_rowWindow) {
        m_rowWindow = new RowWindow(this);
        m_rowWindow->follow(*m_calculator);
        // A class the report names, in the Set window beside it.
        connect(m_rowWindow, &RowWindow::classChosen, this, [this](const QString &link) {
            showSetWindowBeside(*m_rowWindow);
            m_setWindow->openClass(link);
        });
        placeBeside(*m_rowWindow, m_rowWindow->size(), *this, {this}, otherWindows());
    }
    showRestored(*m_rowWindow);
}

void TForm1::showContourWindow()
{
    if (!m_contourWindow) {
        m_contourWindow = new ContourWindow(this);
        placeBeside(*m_contourWindow, m_contourWindow->size(), *this, {this}, otherWindows());
    }
    showRestored(*m_contourWindow);
}

void TForm1::showScoreWindow()
{
    if (!m_scoreWindow) {
        m_scoreWindow = new ScoreWindow(this);
        // The Set window shows the row's set; the focus stays in the Score window.
        // Beside the Score window, never over it: its rows and "Key this set" stay in view.
        connect(m_scoreWindow, &ScoreWindow::setChosen, this, [this](const std::vector<int> &pcs) {
            showSetWindowBeside(*m_scoreWindow);
            m_setWindow->showSet(pcs);
        });
        // A new set, keyed as a user would: clear the processor window, then the number keys.
        connect(m_scoreWindow, &ScoreWindow::keySetRequested, this,
                [this](const std::vector<int> &pcs) {
                    Visor1Click();
                    for (int pc : pcs)
                        clickNumberKey(pc);
                });
        placeBeside(*m_scoreWindow, m_scoreWindow->size(), *this, {this}, otherWindows());
    }
    showRestored(*m_scoreWindow);
}

void TForm1::openScore()
{
    showScoreWindow();
    m_scoreWindow->openScore();
}

void TForm1::makeSetWindow()
{
    m_setWindow = new SetWindow(this);
    connect(m_setWindow, &SetWindow::numberKeyClicked, this, &TForm1::clockClicked);
    m_setWindow->follow(*m_calculator);
    m_setWindow->setWrittenNotes(m_pastedNotes);
    m_setWindow->setGrowth([this](QWidget &window, QSize wanted) {
        growBeside(window, wanted, *this, {this}, otherWindows());
    });
}

void TForm1::showSetWindowBeside(QWidget &window)
{
    const bool made = m_setWindow;
    if (!made)
        makeSetWindow();
    if (!made || !m_setWindow->isVisible() ||
        m_setWindow->frameGeometry().intersects(window.frameGeometry()))
        placeBeside(*m_setWindow, m_setWindow->size(), window, {this, &window}, otherWindows());
    showRestored(*m_setWindow, false);
}

void TForm1::showSetWindow()
{
    if (!m_setWindow) {
        makeSetWindow();
        placeBeside(*m_setWindow, m_setWindow->size(), *this, {this}, otherWindows());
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
        // Never narrower than its listings, whose columns would wrap.
        placeBeside(*m_jsaida, m_jsaida->size(), *this, {this}, otherWindows(),
                    {m_jsaida->width(), 0});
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
