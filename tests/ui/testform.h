// A calculator window whose modal steps the tests answer, and helpers to work it as a user
// does: clicking keys by caption, tool buttons by object name, triggering menu items.
#pragma once

#include "ui/form1.h"
#include "ui/jsaida.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>

#include <functional>

class TestForm : public TForm1 {
public:
    explicit TestForm(const QString &helpFile = QString()) : TForm1(helpFile) {}

    // Answers of the dialogs; an empty name cancels.
    QString openName;
    QString saveName;
    // Runs while the save dialog would be up (a test may show a real one there).
    std::function<void()> onSaveDialog;
    std::function<bool(QPrinter &)> printerSetup;
    bool saveUnencodable = false;
    QMessageBox::StandardButton saveChanges = QMessageBox::Discard;
    // Runs at each progress step of an open; returning false cancels it.
    std::function<bool(int permille)> onOpenProgress;
    bool realProgressDialog = false; // then onOpenProgress runs first, the dialog decides
    QList<int> openSteps;

    bool restoreAnswer = true;
    bool overwriteChanged = false;
    bool replaceWithEmpty = false;

    // What the window asked or reported.
    int restoreAsked = 0;
    QStringList overwriteAsked;
    QStringList replaceWithEmptyAsked;
    int openDialogs = 0;
    int saveDialogs = 0;
    QStringList failures;
    QStringList unencodableAsked;
    int saveChangesAsked = 0;
    QStringList notices;
    QList<KeyPair> keys;

    void TeclaProc(std::uint8_t code, std::uint8_t layer) override
    {
        keys.append({code, layer});
        TForm1::TeclaProc(code, layer);
    }

protected:
    QString chooseOpenFile() override
    {
        ++openDialogs;
        return openName;
    }
    QString chooseSaveFile() override
    {
        ++saveDialogs;
        if (onSaveDialog)
            onSaveDialog();
        return saveName;
    }
    bool choosePrinter(QPrinter &printer) override { return printerSetup && printerSetup(printer); }
    void reportFailure(const QString &message) override { failures.append(message); }
    bool confirmUnencodable(const QString &characters) override
    {
        unencodableAsked.append(characters);
        return saveUnencodable;
    }
    QMessageBox::StandardButton askSaveChanges() override
    {
        ++saveChangesAsked;
        return saveChanges;
    }
    void reportNotice(const QString &message) override { notices.append(message); }
    bool askRestore() override
    {
        ++restoreAsked;
        return restoreAnswer;
    }
    bool askOverwriteChanged(const QString &fileName) override
    {
        overwriteAsked.append(fileName);
        return overwriteChanged;
    }
    bool askReplaceWithEmpty(const QString &fileName) override
    {
        replaceWithEmptyAsked.append(fileName);
        return replaceWithEmpty;
    }
    bool openProgress(int permille) override
    {
        openSteps.append(permille);
        const bool goOn = !onOpenProgress || onOpenProgress(permille);
        return realProgressDialog ? TForm1::openProgress(permille) : goOn;
    }
};

inline QAbstractButton *button(QWidget &form, const char *name)
{
    auto *b = form.findChild<QAbstractButton *>(QLatin1String(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

inline QAction *menuAction(QWidget &form, const char *name)
{
    auto *a = form.findChild<QAction *>(QLatin1String(name));
    if (!a)
        qFatal("no menu item %s", name);
    return a;
}

inline QString labelText(QWidget &form, const char *name)
{
    return form.findChild<QLabel *>(QLatin1String(name))->text();
}

// Clicks the buttons named in a blank-separated list of object names ("BitBtn3 BitBtn8"),
// with the mouse, as a user does.
inline void clickAll(QWidget &form, const QString &names)
{
    for (const QString &name : names.split(u' ', Qt::SkipEmptyParts)) {
        QAbstractButton *b = button(form, name.toLatin1().constData());
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
}

// The key of a caption ("PF", "10", "-"), or of a picture key: "Enter" completes and opens
// the output window (as the Return key does), "Complete" only completes, "Erase", "Left",
// "Right".
inline const ButtonKey &keyCaptioned(const QString &caption)
{
    static const std::pair<const char *, std::string_view> Pictures[] = {{"Enter", "BitBtn2"},
                                                                         {"Complete", "BitBtn12"},
                                                                         {"Erase", "BitBtn6"},
                                                                         {"Left", "BitBtn5"},
                                                                         {"Right", "BitBtn7"}};
    const QByteArray wanted = caption.toLatin1();
    for (const auto &[name, control] : Pictures)
        if (wanted == name)
            return *buttonNamed(control);
    for (const ButtonKey &key : ButtonKeys())
        if (!key.caption.empty() && key.caption == wanted.constData())
            return key;
    qFatal("no key %s", wanted.constData());
}

// Clicks the keys of a blank-separated list of captions ("0 4 7 PF Enter") with the mouse.
inline void clickKeys(QWidget &form, const QString &captions)
{
    QStringList names;
    for (const QString &caption : captions.split(u' ', Qt::SkipEmptyParts)) {
        const std::string_view control = keyCaptioned(caption).control;
        names << QLatin1String(control.data(), qsizetype(control.size()));
    }
    clickAll(form, names.join(u' '));
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Writes bytes to path and opens it with File > Open, as a user would.
inline void openFileOf(TestForm &form, const QString &path, const QByteArray &bytes)
{
    writeBytes(path, bytes);
    form.openName = path;
    menuAction(form, "Abrir1")->trigger();
}

inline QByteArray transcriptBytes(TForm1 &form)
{
    const std::string text = form.JSaida()->text();
    return QByteArray(text.data(), qsizetype(text.size()));
}
