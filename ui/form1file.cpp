// The calculator window's transcript file: open, save and print, the questions before changes
// are given up, and the recovery copy of unsaved changes.
#include "ui/form1.h"

#include "calc/shell.h"
#include "ui/cp1252.h"
#include "ui/form1text.h"
#include "ui/jsaida.h"
#include "ui/printlayout.h"
#include "ui/setwindow.h"
#include "ui/transcriptfile.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSessionManager>
#include <QStatusBar>
#include <QTextDocument>

#include <algorithm>

using form1::shellText;

namespace {

std::string translatedShellText(const char *text)
{
    return QCoreApplication::translate("Shell", text).toStdString();
}

// Both print commands lay out on the whole sheet at 600 dpi, before the dialog may change it.
void setUpPrinter(QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setResolution(600);
}

} // namespace

// The file Save writes to is always named in the title, after a clear as well.
void TForm1::showFileTitle()
{
    m_jsaida->setWindowTitle(QString::fromStdString(
        outputTitle(CurrentFileName.toStdString(), true, translatedShellText)));
}

std::unique_ptr<QFileDialog> TForm1::makeOpenDialog()
{
    return makeFileDialog(QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen,
                          QFileDialog::ExistingFile);
}

std::unique_ptr<QFileDialog> TForm1::makeSaveDialog()
{
    return makeFileDialog(QStringLiteral("SaveDialog1"), QFileDialog::AcceptSave,
                          QFileDialog::AnyFile);
}

// Both dialogs offer transcripts only, and add no extension of their own.
std::unique_ptr<QFileDialog> TForm1::makeFileDialog(const QString &objectName,
                                                    QFileDialog::AcceptMode acceptMode,
                                                    QFileDialog::FileMode fileMode)
{
    auto dialog = std::make_unique<QFileDialog>(this);
    dialog->setObjectName(objectName);
    // Some platforms' dialogs (GTK's) show no title of their own.
    dialog->setWindowTitle(acceptMode == QFileDialog::AcceptSave ? tr("Save the transcript")
                                                                 : tr("Open a transcript"));
    dialog->setAcceptMode(acceptMode);
    dialog->setFileMode(fileMode);
    dialog->setNameFilter(tr("Arquivos MRV") + QStringLiteral(" (*.txt)"));
    dialog->setDefaultSuffix(QString());
    return dialog;
}

QString TForm1::chooseOpenFile()
{
    const auto dialog = makeOpenDialog();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

QString TForm1::chooseSaveFile()
{
    const auto dialog = makeSaveDialog();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

bool TForm1::choosePrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    return dialog.exec() == QDialog::Accepted;
}

void TForm1::reportFailure(const QString &message)
{
    QMessageBox::critical(this, tr("Morvane"), message);
}

bool TForm1::confirmUnencodable(const QString &characters)
{
    const QList<uint> codes = characters.toUcs4();
    const std::u32string code(codes.begin(), codes.end());
    const auto answer = QMessageBox::warning(
        this, tr("Morvane"), QString::fromStdString(unencodablePrompt(code, translatedShellText)),
        QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel);
    return answer == QMessageBox::Save;
}

QMessageBox::StandardButton TForm1::askSaveChanges()
{
    QMessageBox box(QMessageBox::Question, tr("Morvane"), shellText(shelltext::SaveChanges),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    box.button(QMessageBox::Discard)->setText(shellText(shelltext::DiscardButton));
    return QMessageBox::StandardButton(box.exec());
}

bool TForm1::askRestore()
{
    QMessageBox box(QMessageBox::Question, tr("Morvane"), shellText(shelltext::RestoreTranscript),
                    QMessageBox::Discard, this);
    box.button(QMessageBox::Discard)->setText(shellText(shelltext::DiscardButton));
    QPushButton *restore =
        box.addButton(shellText(shelltext::RestoreButton), QMessageBox::AcceptRole);
    box.setDefaultButton(restore);
    box.exec();
    // Only Discard gives the transcript up; a box closed some other way keeps it.
    return box.clickedButton() != box.button(QMessageBox::Discard);
}

bool TForm1::askOverwriteChanged(const QString &fileName)
{
    return QMessageBox::question(
               this, tr("Morvane"), shellText(shelltext::ChangedOnDisk).arg(fileName),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool TForm1::askReplaceWithEmpty(const QString &fileName)
{
    QMessageBox box(QMessageBox::Question, tr("Morvane"),
                    shellText(shelltext::ReplaceWithEmpty).arg(QDir::toNativeSeparators(fileName)),
                    QMessageBox::Cancel, this);
    QPushButton *replace =
        box.addButton(shellText(shelltext::ReplaceButton), QMessageBox::DestructiveRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == replace;
}

void TForm1::reportNotice(const QString &message)
{
    QMessageBox::information(this, tr("Morvane"), message);
}

bool TForm1::openProgress(int permille)
{
    if (!m_openProgress) {
        m_openProgress = std::make_unique<QProgressDialog>(shellText(shelltext::Opening),
                                                           tr("Cancel"), 0, 1000, this);
        m_openProgress->setObjectName(QStringLiteral("OpenProgress"));
        m_openProgress->setWindowModality(Qt::ApplicationModal);
        m_openProgress->setAutoReset(false);
        m_openProgress->setMinimumDuration(300);
        m_openProgress->setValue(0);
    }
    m_openProgress->setValue(permille);
    return !m_openProgress->wasCanceled();
}

void TForm1::Abrir1Click()
{
    const QString name = chooseOpenFile();
    if (name.isEmpty())
        return;
    // Reading is the smaller part of the work; laying the lines out in the text box the most.
    constexpr int ReadShare = 200;
    const auto share = [this](int from, int span) {
        return [this, from, span](qint64 done, qint64 total) {
            return openProgress(from + int(span * done / std::max({total, done, qint64(1)})));
        };
    };
    TranscriptLines lines;
    const FileStamp stamp = fileStamp(name);
    const FileResult read = readTranscriptFile(name, lines, share(0, ReadShare));
    if (!read.ok) {
        m_openProgress.reset();
        // Nothing of the file is kept, and the name is not adopted: Save must never write a
        // partly read file over the whole.
        if (!read.cancelled)
            reportFailure(shellText(shelltext::CannotRead).arg(name, read.reason));
        return;
    }
    // The file holds its own lines already: opening it leaves nothing more to save.
    const bool modified = m_jsaida->isModified();
    const bool added = m_jsaida->appendLines(lines.text, share(ReadShare, 1000 - ReadShare));
    m_openProgress.reset();
    if (!added)
        return;
    m_jsaida->setModified(modified);
    CurrentFileName = name;
    m_fileStamp = stamp;
    showFileTitle();
    LimparVisor();
    MostrarSaida();
    m_calculator->setOriginalPending();
    QStringList notices;
    if (lines.looksLikeUtf8)
        notices << shellText(shelltext::Utf8File).arg(name);
    if (lines.brokenLines > 0)
        notices << QString::fromStdString(brokenLinesNotice(
            name.toStdString(), lines.brokenLines, MaxTranscriptLineLength, translatedShellText));
    if (!notices.isEmpty())
        reportNotice(notices.join(u' '));
}

bool TForm1::writeTranscript(const QString &fileName)
{
    QString unencodable;
    const std::string bytes = cp1252::fileBytes(m_jsaida->shownText(), &unencodable);
    if (!unencodable.isEmpty() && !confirmUnencodable(unencodable))
        return false;
    const FileResult written = writeTranscriptFile(fileName, bytes);
    if (!written.ok) {
        reportFailure(shellText(shelltext::CannotSave).arg(fileName, written.reason));
        return false;
    }
    m_jsaida->setModified(false);
    if (fileName == CurrentFileName || CurrentFileName.isEmpty())
        m_fileStamp = fileStamp(fileName);
    changesSettled();
    return true;
}

void TForm1::changesSettled()
{
    if (m_recovery)
        m_recovery->update();
}

bool TForm1::save()
{
    if (CurrentFileName.isEmpty())
        return SalvarSaida();
    // Another program (or another window of this one) may have written the file since.
    const FileStamp now = fileStamp(CurrentFileName);
    if (m_fileStamp.isValid() && now.isValid() && now != m_fileStamp &&
        !askOverwriteChanged(CurrentFileName))
        return false;
    // The name outlives a clear, so a Save after Clear would empty the file without a word.
    if (m_jsaida->isEmpty() && now.isValid() &&
        now.size > qint64(cp1252::fileBytes(m_jsaida->shownText(), nullptr).size()) &&
        !askReplaceWithEmpty(CurrentFileName))
        return false;
    const bool written = writeTranscript(CurrentFileName);
    if (written)
        showFileTitle();
    return written;
}

void TForm1::Salvar1Click()
{
    save();
}

bool TForm1::SalvarSaida()
{
    const QString chosen = chooseSaveFile();
    if (chosen.isEmpty())
        return false;
    const QString name = withTranscriptExtension(chosen);
    // Adopted only once written, so Save never aims at a file the title does not name.
    if (!writeTranscript(name))
        return false;
    CurrentFileName = name;
    m_fileStamp = fileStamp(name);
    showFileTitle();
    return true;
}

void TForm1::Salvarcomo1Click()
{
    SalvarSaida();
}

void TForm1::Imprimir1Click()
{
    if (m_jsaida->isEmpty()) {
        reportNotice(shellText(shelltext::NothingToPrint));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    if (!choosePrinter(printer))
        return;
    QString reason;
    if (!printTranscript(printer, m_jsaida->shownText(), &reason))
        reportFailure(shellText(shelltext::CannotPrint).arg(reason));
}

void TForm1::printSetAndTranscript()
{
    // The set the Set window shows, or would show were it open: a window never shown, so that
    // the Set window is still placed beside the calculator when it first opens.
    const PrintedSet set = [this] {
        if (m_setWindow)
            return m_setWindow->printedSet();
        SetWindow unseen(this);
        unseen.follow(*m_calculator);
        return unseen.printedSet();
    }();
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    if (!choosePrinter(printer))
        return;
    QString reason;
    const QString transcript = m_jsaida->isEmpty() ? QString() : m_jsaida->shownText();
    if (!::printSetAndTranscript(printer, set, transcript, &reason))
        reportFailure(tr("Cannot print the set and the transcript:\n%1").arg(reason));
}

void TForm1::Fim2Click()
{
    if (mayEnd())
        QCoreApplication::quit();
}

bool TForm1::mayEnd()
{
    if (!m_jsaida->isModified())
        return true;
    switch (askSaveChanges()) {
    case QMessageBox::Save:
        return save();
    case QMessageBox::Discard:
        // Answered for these changes: closing the windows on the way out asks no more.
        m_jsaida->setModified(false);
        changesSettled();
        return true;
    default:
        return false;
    }
}

#ifndef QT_NO_SESSIONMANAGER
// Logging out: the same question, when the session lets the program ask; a cancel asks the
// session not to end.
void TForm1::commitSession(QSessionManager &manager)
{
    // The session may end the program without a word more: the changes are kept first.
    if (m_recovery)
        m_recovery->update();
    if (!m_jsaida->isModified() || !manager.allowsInteraction())
        return;
    if (!mayEnd())
        manager.cancel();
    manager.release();
}
#endif

void TForm1::enableRecovery(const QString &folder)
{
    m_recovery = std::make_unique<Recovery>(folder, [this]() -> std::optional<RecoveredTranscript> {
        if (!m_jsaida->isModified())
            return std::nullopt;
        QString text = m_jsaida->shownText();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return RecoveredTranscript{text, CurrentFileName, m_fileStamp};
    });
    connect(m_jsaida->Memo1->document(), &QTextDocument::contentsChanged, m_recovery.get(),
            &Recovery::changed);
    // Another program takes the keyboard: this one may be killed next (xkill, a logout gone
    // wrong), unseen, so the waiting change goes now.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, m_recovery.get(),
            [recovery = m_recovery.get()](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    recovery->flush();
            });
    connect(m_recovery.get(), &Recovery::failed, this, [this](const QString &reason) {
        statusBar()->showMessage(shellText(shelltext::CannotKeepRecovery)
                                     .arg(QDir::toNativeSeparators(m_recovery->folder()), reason));
    });
}

void TForm1::offerRecovery()
{
    if (!m_recovery)
        return;
    for (LeftRecovery &left : m_recovery->leftBehind()) {
        const std::optional<RecoveredTranscript> recovered = left.read();
        if (!recovered) {
            left.remove();
            continue;
        }
        if (!askRestore()) {
            left.remove();
            continue;
        }
        m_jsaida->restoreText(recovered->text);
        CurrentFileName = recovered->fileName;
        m_fileStamp = recovered->stamp;
        showFileTitle();
        MostrarSaida();
        // Kept as this program's own before the old one goes.
        m_recovery->update();
        left.remove();
        return; // the others wait for the next start
    }
}

void TForm1::endWithoutAsking()
{
    if (m_recovery) {
        m_recovery->update();
        m_recovery->keepAtEnd();
    }
    // exit, not quit: quit would close the windows, which asks about unsaved changes.
    QCoreApplication::exit(0);
}
