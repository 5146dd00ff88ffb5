// The output window and the commands that depend on it: the menus, the nine commands that
// follow the window, its titles, and lines going in at the caret as their bytes say.
#include "ops/listing.h"
#include "testform.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextBlock>

class OutputTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menus_data();
    void menus();
    void nineCommands_data();
    void nineCommands();
    void titles_data();
    void titles();
    void linesGoInAtTheCaret_data();
    void linesGoInAtTheCaret();
    void transcriptIsTheCalculatorsBytes();
    void emDashShowsAsEmDash();
    void closingOnlyHides();
    void theWindow();
    void listingsKeepTheirColumns();
};

void OutputTest::menus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items"); // object=text=enabled, "-" a separator
    QTest::newRow("File") << "Arquivo1"
                          << "&File"
                          << QStringList{"Abrir1=&Open=1",
                                         "OpenScore=Open s&core…=1",
                                         "Salvar1=&Save=0",
                                         "Salvarcomo1=S&ave as=0",
                                         "-",
                                         "Imprimir1=&Print=0",
                                         "PrintSet=Print se&t and transcript…=1",
                                         "-",
                                         "Fim2=E&xit=1"};
    QTest::newRow("Clear") << "Limpar1"
                           << "&Clear"
                           << QStringList{"Visor1=&Processor window=1", "Saida1=&Output window=0",
                                          "Tudo1=&All=0"};
    QTest::newRow("View") << "ViewMenu"
                          << "&View"
                          << QStringList{"ViewOutput=&Output window=1", "ViewSet=&Set=1",
                                         "ViewRow=&Row=1", "ViewContour=&Contour=1"};
    QTest::newRow("Help") << "Ajuda1"
                          << "&Help"
                          << QStringList{"Indice1=&Contents=1", "-", "Crditos1=&About=1"};
}

void OutputTest::menus()
{
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    TestForm form;
    QCOMPARE(form.menuBar()->objectName(), QStringLiteral("MainMenu1"));
    auto *m = form.findChild<QMenu *>(menu);
    QVERIFY(m);
    QCOMPARE(m->title(), title);
    const QList<QAction *> actions = m->actions();
    QCOMPARE(actions.size(), items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i] == u"-") {
            QVERIFY(actions[i]->isSeparator());
            continue;
        }
        const QStringList parts = items[i].split(u'=');
        QCOMPARE(actions[i]->objectName(), parts[0]);
        QCOMPARE(actions[i]->text(), parts[1]);
        QCOMPARE(actions[i]->isEnabled(), parts[2] == u"1");
    }
}

void OutputTest::nineCommands_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<bool>("closeOutput");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("disabled at start") << "" << false << false;
    QTest::newRow("an analysis does not show the window") << "0 4 7 PF" << false << false;
    QTest::newRow("the SC key shows the window and enables them") << "0 4 7 SC" << false << true;
    QTest::newRow("BitBtn2 shows the window and enables them") << "0 4 7 C Enter" << false << true;
    QTest::newRow("BitBtn2 enables them even where Enter is ignored") << "Enter" << false << true;
    QTest::newRow("the plain complete key does not") << "0 4 7 C Complete" << false << false;
    QTest::newRow("closing the output window disables them again") << "0 4 7 SC" << true << false;
    QTest::newRow("View > Output window shows the window at start and enables them")
        << "ViewOutput" << false << true;
}

void OutputTest::nineCommands()
{
    QFETCH(QString, clicks);
    QFETCH(bool, closeOutput);
    QFETCH(bool, enabled);
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (clicks == u"ViewOutput")
        menuAction(form, "ViewOutput")->trigger();
    else
        clickKeys(form, clicks);
    if (closeOutput)
        QVERIFY(form.JSaida()->close());
    QCOMPARE(form.JSaida()->isVisible(), enabled);
    for (const char *item : {"Salvar1", "Salvarcomo1", "Imprimir1", "Saida1", "Tudo1"})
        QVERIFY2(menuAction(form, item)->isEnabled() == enabled, item);
    for (const char *tool : {"BitBtn3", "BitBtn4", "BitBtn9", "BitBtn10"})
        QVERIFY2(button(form, tool)->isEnabled() == enabled, tool);
    for (const char *item : {"Abrir1", "Fim2", "Visor1", "Indice1", "Crditos1"})
        QVERIFY2(menuAction(form, item)->isEnabled(), item);
    for (const char *tool : {"BitBtn1", "BitBtn8", "BitBtn11"})
        QVERIFY2(button(form, tool)->isEnabled(), tool);

    // After closing, the SC key shows the window again, and so does View > Output window.
    if (closeOutput) {
        clickKeys(form, "SC");
        QVERIFY(form.JSaida()->isVisible());
        QVERIFY(menuAction(form, "Salvar1")->isEnabled());
        QVERIFY(form.JSaida()->close());
        QVERIFY(!menuAction(form, "Salvar1")->isEnabled());
        menuAction(form, "ViewOutput")->trigger();
        QVERIFY(form.JSaida()->isVisible());
        for (const char *item : {"Salvar1", "Salvarcomo1", "Imprimir1", "Saida1", "Tudo1"})
            QVERIFY2(menuAction(form, item)->isEnabled(), item);
    }
}

void OutputTest::titles_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("title");
    QTest::newRow("Output at start") << QStringList{} << "Output";
    QTest::newRow("Saida after clearing the output window") << QStringList{"Saida1"} << "Saida";
    QTest::newRow("Saida after clearing all") << QStringList{"Tudo1"} << "Saida";
    QTest::newRow("clearing the processor window keeps it") << QStringList{"Visor1"} << "Output";
    QTest::newRow("the file's name after saving") << QStringList{"save"} << "Saida [%1]";
    QTest::newRow("the file's name after opening") << QStringList{"open"} << "Saida [%1]";
    QTest::newRow("the file's name after clearing a saved transcript")
        << QStringList{"save", "Saida1"} << "Saida [%1]";
    QTest::newRow("the file's name after clearing all of an opened one")
        << QStringList{"open", "Tudo1"} << "Saida [%1]";
}

void OutputTest::titles()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, title);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    writeBytes(file, "Original:  0\r\n");
    TestForm form;
    form.show();
    clickKeys(form, QStringLiteral("0 4 7 SC"));
    form.saveName = file;
    form.openName = file;
    for (const QString &command : commands) {
        if (command == u"save")
            menuAction(form, "Salvar1")->trigger();
        else if (command == u"open")
            menuAction(form, "Abrir1")->trigger();
        else
            menuAction(form, command.toLatin1().constData())->trigger();
    }
    QVERIFY(form.failures.isEmpty());
    QCOMPARE(form.JSaida()->windowTitle(), title.contains(u'%') ? title.arg(file) : title);
}

void OutputTest::linesGoInAtTheCaret_data()
{
    QTest::addColumn<QString>("typed"); // by the user at the end first
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QByteArray>("transcript");
    const QByteArray original = "Original:  0 4 7\r\n";
    const QByteArray pf = "  PF:  0 3 7 (3-11)\r\n";
    const QByteArray iv = "  iV: 001110\r\n";
    // In the text box a line end is one character: "Original:  0 4 7" ends at 16, the PF
    // line runs from 17 to 36, and the empty last line is at 37.
    QTest::newRow("left alone, lines follow at the end") << "" << -1 << -1 << original + pf + iv;
    QTest::newRow("a caret at the start puts the line first") << "" << 0 << 0 << iv + original + pf;
    QTest::newRow("a caret at a later line's start puts it there")
        << "" << 17 << 17 << original + iv + pf;
    QTest::newRow("a caret inside a line puts it after that line")
        << "" << 8 << 8 << original + iv + pf;
    QTest::newRow("a caret at the end of a line puts it after that line")
        << "" << 16 << 16 << original + iv + pf;
    QTest::newRow("a caret inside the user's last line ends that line first")
        << "secret" << 39 << 39 << original + pf + "secret\r\n" + iv;
    QTest::newRow("a caret after the user's last line ends that line first")
        << "secret" << 43 << 43 << original + pf + "secret\r\n" + iv;
    QTest::newRow("a selection is replaced") << "" << 17 << 37 << original + iv;
    QTest::newRow("a selection inside a line is replaced, splitting it")
        << "" << 2 << 8 << QByteArray("Or") + iv + ":  0 4 7\r\n" + pf;
}

void OutputTest::linesGoInAtTheCaret()
{
    QFETCH(QString, typed);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QByteArray, transcript);
    TestForm form;
    form.show();
    clickKeys(form, QStringLiteral("0 4 7 PF"));
    QPlainTextEdit *memo = form.JSaida()->Memo1;
    if (!typed.isEmpty()) {
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, typed);
    }
    if (anchor >= 0) {
        QTextCursor cursor(memo->document());
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
    }
    clickKeys(form, QStringLiteral("iV"));
    QCOMPARE(transcriptBytes(form), transcript);
}

void OutputTest::transcriptIsTheCalculatorsBytes()
{
    // The window holds what the calculator writes, the same as the key driver's transcript.
    TestForm form;
    MemoryTranscript reference;
    Calculator calculator(reference);
    for (const QString &name : QStringLiteral("0 4 7 PF iV BitBtn8 0 1 sn 2 TM").split(u' ')) {
        if (name == u"BitBtn8") {
            calculator.LimparVisor();
            clickAll(form, name);
        } else {
            calculator.TeclaProc(keyCaptioned(name).key);
            clickKeys(form, name);
        }
    }
    QCOMPARE(transcriptBytes(form), QByteArray::fromStdString(reference.text()));
    QVERIFY(!form.JSaida()->isEmpty());
    form.JSaida()->clear();
    QVERIFY(form.JSaida()->isEmpty());
    QCOMPARE(transcriptBytes(form), QByteArray());
}

void OutputTest::emDashShowsAsEmDash()
{
    TestForm form;
    clickKeys(form, QStringLiteral("0 4 7 IM"));
    const QByteArray bytes = transcriptBytes(form);
    QVERIFY(bytes.contains('\x97'));
    const QString shown = form.JSaida()->Memo1->document()->toRawText();
    QVERIFY(shown.contains(QChar(0x2014)));
    QVERIFY(!shown.contains(QChar(0x97)));
}

void OutputTest::closingOnlyHides()
{
    TestForm form;
    form.show();
    clickKeys(form, QStringLiteral("0 4 7 SC"));
    const QByteArray before = transcriptBytes(form);
    QVERIFY(form.JSaida()->isVisible());
    QVERIFY(form.JSaida()->close());
    QVERIFY(!form.JSaida()->isVisible());
    QCOMPARE(transcriptBytes(form), before);
    // The transcript grows while the window is hidden.
    clickKeys(form, QStringLiteral("PF"));
    QVERIFY(transcriptBytes(form).startsWith(before));
    QVERIFY(transcriptBytes(form).size() > before.size());
    QVERIFY(!form.JSaida()->isVisible());
}

void OutputTest::theWindow()
{
    TestForm form;
    TJSaida *output = form.JSaida();
    QVERIFY(!output->isVisible());
    QCOMPARE(output->windowTitle(), QStringLiteral("Output"));
    QCOMPARE(output->pos(), QPoint(360, 107));
    QCOMPARE(output->height(), 455);
    QVERIFY(output->width() >= 448);
    QPlainTextEdit *memo = output->Memo1;
    QCOMPARE(memo->objectName(), QStringLiteral("Memo1"));
    QVERIFY(QFontInfo(memo->font()).fixedPitch());
    QCOMPARE(QFontInfo(memo->font()).pixelSize(), 11);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!memo->isReadOnly());
    QVERIFY(!(memo->focusPolicy() & Qt::TabFocus));
}

// Lines of the text box that block is laid out in, at the box's present width.
int shownLines(QPlainTextEdit *memo, const QTextBlock &block)
{
    memo->document()->documentLayout()->blockBoundingRect(block); // lays the block out
    return block.layout()->lineCount();
}

// The subsets of five of all twelve pitch classes: the listing with the longest lines.
void OutputTest::listingsKeepTheirColumns()
{
    TestForm form;
    form.show();
    clickKeys(form, QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11 sn 5 Enter"));
    TJSaida *output = form.JSaida();
    QVERIFY(QTest::qWaitForWindowExposed(output));
    QPlainTextEdit *memo = output->Memo1;

    int longest = 0;
    QTextBlock longestBlock;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        QCOMPARE(shownLines(memo, block), 1);
        if (block.length() - 1 > longest) {
            longest = block.length() - 1;
            longestBlock = block;
        }
    }
    QVERIFY(memo->document()->blockCount() > 100);
    QVERIFY(longest >= int(ListingLineWidth) - 1 && longest <= int(ListingLineWidth));

    // Made narrower by the user, the window wraps long lines at its edge.
    output->resize(output->width() / 2, output->height());
    QCoreApplication::processEvents();
    QVERIFY(shownLines(memo, longestBlock) > 1);
}

QTEST_MAIN(OutputTest)
#include "tst_output.moc"
