// The calculator window: the face built from the key table, the menus, and the commands on
// the transcript (files, printing, help). It holds no calculator logic: every key goes to
// the Calculator through TeclaProc.
#pragma once

#include "calc/calculator.h"
#include "calc/clearcommand.h"
#include "calc/refusal.h"
#include "theory/noteletters.h"
#include "ui/recovery.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>

#include <memory>

#include <array>
#include <vector>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class QProgressDialog;
class QSessionManager;
class QShortcut;
class QPushButton;
struct FaceControl;

struct ToolCommand;
class HelpViewer;
class SetWindow;
class ContourWindow;
class RowWindow;
class ScoreWindow;
class TAboutBox1;
class TJSaida;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // helpFile: the full path of the HTML manual.
    explicit TForm1(const QString &helpFile, QWidget *parent = nullptr);
    ~TForm1() override;

    // Hands one key to the calculator, all its transcript lines in one edit.
    virtual void TeclaProc(std::uint8_t KeyCode, std::uint8_t KeyLayer);
    void LimparVisor();
    // Shows the output window (restored if minimized, and given the focus) and enables the
    // nine commands that need it.
    void MostrarSaida();
    // The output window has been closed: disables those nine commands.
    void FecharSaida();
    void LimparSaida();
    // Save as; returns whether the transcript was written.
    bool SalvarSaida();

    void Abrir1Click();
    void Salvar1Click();
    void Salvarcomo1Click();
    void Imprimir1Click();
    // Prints what a student hands in: the Set window's set (its clock, staff, card and
    // relations), then the transcript, if any, as Print prints it.
    void printSetAndTranscript();
    void Visor1Click();
    void Saida1Click();
    void Tudo1Click();
    void Indice1Click();
    void Fim2Click();
    void Crditos1Click();
    void FormResize();
    // Copies the last result, or the entry when there is none, as text.
    void copyDisplay();
    // Keys in the pitch classes of the clipboard's text through the number keys; a text that
    // holds none is refused in the status bar, and no key is pressed.
    void pasteSet();
    // Shows the Set window beside the calculator, creating it on first use.
    void showSetWindow();
    // Shows the Row window beside the calculator, creating it on first use.
    void showRowWindow();
    // Shows the Contour window, creating it on first use.
    void showContourWindow();
    // Shows the Score window, creating it on first use; openScore then asks for a score file.
    void showScoreWindow();
    void openScore();

    // Keeps unsaved changes in a recovery file in folder from now on.
    void enableRecovery(const QString &folder);
    // Offers the transcripts that programs which ended without saving left in the recovery
    // folder, until one is restored.
    void offerRecovery();
    // The program must end now, asking nothing (a logout, kill or Ctrl+C; the window destroyed
    // by another program): unsaved changes go to the recovery file at once.
    void endWithoutAsking();
    // nullptr until enableRecovery.
    Recovery *recovery() const { return m_recovery.get(); }

    // The transcript file last opened or saved; empty at start.
    const QString &currentFileName() const { return CurrentFileName; }
    const QString &helpFile() const { return m_helpFile; }
    const Calculator &calculator() const { return *m_calculator; }
    TJSaida *JSaida() const { return m_jsaida; }
    TAboutBox1 *AboutBox1();
    HelpViewer *helpViewer();
    // What the status line says of the last key or paste: why it did nothing, or how the paste
    // was read; empty when a key worked.
    QString refusalShown() const;
    // nullptr until the Set window is first shown.
    SetWindow *setWindow() const { return m_setWindow; }
    // nullptr until the Row window is first shown.
    RowWindow *rowWindow() const { return m_rowWindow; }
    // nullptr until the Contour window is first shown.
    ContourWindow *contourWindow() const { return m_contourWindow; }
    // nullptr until the Score window is first shown.
    ScoreWindow *scoreWindow() const { return m_scoreWindow; }

    // The file dialogs as the commands configure them.
    std::unique_ptr<QFileDialog> makeOpenDialog();
    std::unique_ptr<QFileDialog> makeSaveDialog();

protected:
    // The modal steps of the commands, replaced by the tests. An empty name is a cancel.
    virtual QString chooseOpenFile();
    virtual QString chooseSaveFile();
    virtual bool choosePrinter(QPrinter &printer);
    // A failed file or help command: what was being done and the system's reason.
    virtual void reportFailure(const QString &message);
    // characters will be saved as "?"; returns whether to save all the same.
    virtual bool confirmUnencodable(const QString &characters);
    // The transcript has unsaved changes and the program is to end: Save, Discard or Cancel.
    virtual QMessageBox::StandardButton askSaveChanges();
    // A recovery file was found: true for Restore, false for Discard.
    virtual bool askRestore();
    // The file Save writes to was changed by another program since it was opened or last
    // saved: true to write over it.
    virtual bool askOverwriteChanged(const QString &fileName);
    // Save would write an empty transcript over fileName, which holds lines: true to write.
    virtual bool askReplaceWithEmpty(const QString &fileName);
    // Something the user should know that is no failure.
    virtual void reportNotice(const QString &message);
    // An open is permille thousandths done (reading, then putting the lines in); returns
    // false to cancel it.
    virtual bool openProgress(int permille);

    // A typed character that is the code of a layer-0 key presses it.
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The first show keeps the whole window on its screen.
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<QFileDialog> makeFileDialog(const QString &objectName,
                                                QFileDialog::AcceptMode acceptMode,
                                                QFileDialog::FileMode fileMode);
    // A clear command of the menus and tool buttons, then the display and title it changes.
    void clearCommand(ClearCommand command);
    void buildFace();
    void makePanels(QWidget *face);
    void makeDisplayLine(const FaceControl &control);
    // What a screen reader calls display line line (0..2) before its text.
    QString displayLineRole(std::size_t line) const;
    QPushButton *makeButton(const FaceControl &control);
    void makeKeyButton(const FaceControl &control, const ButtonKey &key);
    void makeToolButton(const FaceControl &control, const ToolCommand &tool);
    void buildMenu();
    void makeSetWindow();
    // Shows the Set window beside window (the Score or Row window that asks for it), never over
    // it, without taking the keyboard from it.
    void showSetWindowBeside(QWidget &window);
    QList<const QWidget *> otherWindows() const;
    void showDisplay();
    void showOutput(bool activate);
    // The one path of every press of a calculator key (a click of its button, its shortcut,
    // its typed character, the Set window's clock, a paste): its pair to TeclaProc, then the
    // output window where the key opens it. The row's handler names the click.
    void pressKey(const ButtonKey &key);
    void clickNumberKey(int pc);
    // A click on the Set window's clock at pitch class pc (0..11).
    void clockClicked(int pc);
    bool writeTranscript(const QString &fileName);
    // The transcript is saved or its changes given up: the recovery file goes.
    void changesSettled();
    // Save: to the current file, or through Save as when there is none.
    bool save();
    // Whether the transcript may go now (the program ends, or the transcript is cleared):
    // unsaved changes are saved or given up as the user says.
    bool mayEnd();
    // The status bar says why the last key did nothing, or loses what it said of an earlier one.
    void showRefusal(const Refusal &refusal);
    // text in the status line, and whole (or text) in its tool tip.
    void showStatus(const QString &text, const QString &whole = QString());
    void commitSession(QSessionManager &manager);
    void showFileTitle();
    void setNineCommandsEnabled(bool enabled);
    // followsOutput: enabled only while the output window is open.
    QAction *menuItem(QMenu *menu, const char *objectName, const QString &text,
                      void (TForm1::*handler)(), bool followsOutput = false,
                      const QList<QKeySequence> &shortcuts = {});
    void addWindowCommand(const char *objectName, QKeySequence::StandardKey shortcut,
                          void (TForm1::*handler)());

    QString m_helpFile;
    QString CurrentFileName;
    TJSaida *m_jsaida = nullptr;
    TAboutBox1 *m_aboutBox = nullptr;
    HelpViewer *m_helpViewer = nullptr;
    SetWindow *m_setWindow = nullptr;
    // The notes of the text last pasted, for the Set window's staff.
    std::vector<SpelledNote> m_pastedNotes;
    RowWindow *m_rowWindow = nullptr;
    ContourWindow *m_contourWindow = nullptr;
    ScoreWindow *m_scoreWindow = nullptr;
    std::unique_ptr<Calculator> m_calculator;
    QSize m_fixedSize;
    std::unique_ptr<QProgressDialog> m_openProgress;
    // CurrentFileName's size and time when opened or last saved.
    FileStamp m_fileStamp;
    std::unique_ptr<Recovery> m_recovery;
    bool m_placed = false;
    bool m_outputPlaced = false;
    QLabel *m_statusLine = nullptr;

    std::vector<QFrame *> m_panels;
    QFrame *m_strip = nullptr;
    std::vector<QLabel *> m_displayLines;
    // The nine commands that need the output window: menu items and tool buttons.
    std::vector<QAction *> m_outputActions;
    std::vector<QAbstractButton *> m_outputTools;
    // Their keys while they are disabled: they say why nothing happens.
    std::vector<QShortcut *> m_outputClosedKeys;
    // What the status line last said of a key.
    Refusal m_refusal;
};
