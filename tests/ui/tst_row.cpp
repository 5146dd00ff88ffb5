// The Row window: made on first use, it follows the keys, shows the engine's n×n matrix with its
// labels and the properties of a row or a shorter segment, the forms mapping it onto a second
// row typed in, its rotational array with the verticals' classes, says what a segment needs,
// and copies the report as text.
#include "calc/setreader.h"
#include "testform.h"
#include "ui/rowwindow.h"
#include "ui/setwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

Q_DECLARE_METATYPE(ArrayTransposition)

namespace {

const std::vector<int> Berg = {5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10, 11};

void keySet(TestForm &form, const std::vector<int> &pcs)
{
    QStringList captions;
    for (const int pc : pcs)
        captions << QString::number(pc);
    clickKeys(form, captions.join(u' '));
}

QString at(QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

class RowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void madeOnFirstUseFromTheViewMenu();
    void followsTheKeys_data();
    void followsTheKeys();
    void matrixIsTheEnginesWithItsLabels();
    void aSegmentHasItsNByNMatrix_data();
    void aSegmentHasItsNByNMatrix();
    void mapsOntoASecondRow_data();
    void mapsOntoASecondRow();
    void multiplicationWidensTheSearch();
    void rotationalArrayWithItsVerticals_data();
    void rotationalArrayWithItsVerticals();
    void copyPutsTheRowAsText();
    void derivingClassOpensInTheSetWindow();
    void everyCellShowsWithoutScrolling_data();
    void everyCellShowsWithoutScrolling();
    void screenshot();
};

void RowTest::madeOnFirstUseFromTheViewMenu()
{
    TestForm form;
    QVERIFY(!form.rowWindow());
    auto *view = form.findChild<QMenu *>(QStringLiteral("ViewMenu"));
    QVERIFY(view);
    QAction *row = menuAction(form, "ViewRow");
    QVERIFY(view->actions().contains(row));
    QCOMPARE(row->text(), QStringLiteral("&Row"));
    row->trigger();
    QVERIFY(form.rowWindow());
    QVERIFY(form.rowWindow()->isVisible());
    QCOMPARE(form.rowWindow()->windowTitle(), QStringLiteral("Row"));
}

void RowTest::followsTheKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message"); // empty: a row is shown
    const auto needs = [](const std::vector<int> &pcs) {
        return QString::fromStdString(SegmentRequirement(pcs));
    };
    QTest::newRow("nothing keyed") << QString() << needs({});
    QTest::newRow("a triad being keyed: a segment of 3") << "0 4 7" << QString();
    QTest::newRow("a pitch class keyed twice") << "0 4 7 4" << needs({0, 4, 7, 4});
    QTest::newRow("Berg's row being keyed") << "5 4 0 9 7 2 8 1 3 6 10 11" << QString();
    QTest::newRow("a row, then erased back to eleven")
        << "5 4 0 9 7 2 8 1 3 6 10 11 Erase" << QString();
    QTest::newRow("a row entered as the working set")
        << "5 4 0 9 7 2 8 1 3 6 10 11 Complete" << QString();
    QTest::newRow("the working set transposed, still a row")
        << "5 4 0 9 7 2 8 1 3 6 10 11 Tn 1 Complete" << QString();
}

void RowTest::followsTheKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, message);
    TestForm form;
    form.showRowWindow();
    clickKeys(form, keys);
    RowWindow *window = form.rowWindow();
    QCOMPARE(window->message(), message);
    QCOMPARE(window->matrixView()->isVisibleTo(window), message.isEmpty());
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("RowMessage"))->text(), message);
}

void RowTest::matrixIsTheEnginesWithItsLabels()
{
    // The size of a desktop's font (GNOME's), where labels were seen cut.
    const QFont before = QApplication::font();
    QFont desktop = before;
    desktop.setPointSize(11);
    QApplication::setFont(desktop);
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    TestForm form;
    form.showRowWindow();
    keySet(form, Berg);
    const auto row = ReadRow(Berg);
    QVERIFY(row);
    QTableWidget *table = form.rowWindow()->matrixView();
    QCOMPARE(table->rowCount(), 14);
    QCOMPARE(table->columnCount(), 14);
    QCOMPARE(at(table, 0, 0), QString());
    for (int k = 0; k < 12; ++k) {
        const auto i = static_cast<std::size_t>(k);
        QCOMPARE(at(table, 0, k + 1), QString::fromStdString(row->matrix.top[i]));
        QCOMPARE(at(table, 13, k + 1), QString::fromStdString(row->matrix.bottom[i]));
        QCOMPARE(at(table, k + 1, 0), QString::fromStdString(row->matrix.left[i]));
        QCOMPARE(at(table, k + 1, 13), QString::fromStdString(row->matrix.right[i]));
        for (int j = 0; j < 12; ++j)
            QCOMPARE(at(table, k + 1, j + 1),
                     QString::number(row->matrix.cells[i][static_cast<std::size_t>(j)]));
    }
    QCOMPARE(at(table, 1, 0), QStringLiteral("P5"));
    QCOMPARE(at(table, 1, 13), QStringLiteral("R5"));
    QCOMPARE(at(table, 0, 1), QStringLiteral("I5"));
    QCOMPARE(at(table, 13, 1), QStringLiteral("RI5"));
    // Each label is seen whole: none is elided in its cell.
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 14; ++c)
            if (const QTableWidgetItem *item = table->item(r, c)) {
                const int room = table->visualItemRect(item).width() - 6;
                QVERIFY2(QFontMetrics(item->font()).horizontalAdvance(item->text()) <= room,
                         qPrintable(item->text()));
            }
    // The properties under labels for people, an empty answer as "none".
    const QString properties =
        form.rowWindow()->findChild<QLabel *>(QStringLiteral("RowProperties"))->text();
    for (const char *shown :
         {">All-interval</td><td><b>yes</b>", ">P-combinatorial under</td><td><b>T6</b>",
          ">All-combinatorial hexachord (Babbitt)</td><td><b>C</b>",
          ">Derived from</td><td><b>none</b>"})
        QVERIFY2(properties.contains(QLatin1String(shown)), shown);
    QVERIFY2(!properties.contains(QLatin1String("all_interval")), "a label, not the key");
}

void RowTest::aSegmentHasItsNByNMatrix_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<std::vector<int>>("segment");
    QTest::newRow("one pitch class") << "5" << std::vector<int>{5};
    QTest::newRow("a triad") << "0 4 7" << std::vector<int>{0, 4, 7};
    QTest::newRow("Webern's first hexachord, op. 24")
        << "11 10 2 3 7 6" << std::vector<int>{11, 10, 2, 3, 7, 6};
    QTest::newRow("a row typed with a note missing")
        << "5 4 0 9 7 2 8 1 3 6 10" << std::vector<int>{5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10};
}

void RowTest::aSegmentHasItsNByNMatrix()
{
    QFETCH(QString, keys);
    QFETCH(std::vector<int>, segment);
    TestForm form;
    form.showRowWindow();
    clickKeys(form, keys);
    RowWindow *window = form.rowWindow();
    const int n = int(segment.size());
    const SegmentMatrix m = MatrixOf(segment, Labelling::FixedZero);
    QTableWidget *table = window->matrixView();
    QVERIFY(table->isVisibleTo(window));
    QCOMPARE(table->rowCount(), n + 2);
    QCOMPARE(table->columnCount(), n + 2);
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        QCOMPARE(at(table, 0, k + 1), QString::fromStdString(m.top[i]));
        QCOMPARE(at(table, n + 1, k + 1), QString::fromStdString(m.bottom[i]));
        QCOMPARE(at(table, k + 1, 0), QString::fromStdString(m.left[i]));
        QCOMPARE(at(table, k + 1, n + 1), QString::fromStdString(m.right[i]));
        for (int j = 0; j < n; ++j)
            QCOMPARE(at(table, k + 1, j + 1),
                     QString::number(m.cells[i][static_cast<std::size_t>(j)]));
    }
    const QString kind = QString::fromStdString(RowOrSegment(segment.size()));
    QCOMPARE(window->windowTitle(), QStringLiteral("Row: ") + kind);
    const QString properties = window->findChild<QLabel *>(QStringLiteral("RowProperties"))->text();
    QVERIFY2(properties.contains(QStringLiteral(">Kind</td><td><b>") + kind + u'<'),
             qPrintable(properties));
    QVERIFY(properties.contains(QLatin1String(">P-combinatorial under</td><td><b>n/a</b>")));
    QVERIFY(properties.contains(QStringLiteral("is not a twelve-tone row")));
    QCOMPARE(window->rowText().section(u'\n', 0, 0), QStringLiteral("kind: ") + kind);
}

void RowTest::mapsOntoASecondRow_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("onto");
    QTest::addColumn<QString>("fixedZero"); // empty: nothing is mapped, and message says why
    QTest::addColumn<QString>("movableZero");
    QTest::addColumn<QString>("message");
    const QString berg = QStringLiteral("5 4 0 9 7 2 8 1 3 6 10 11");
    // Berg's retrograde is its own transposition at the tritone: R5 is P11.
    QTest::newRow("Berg's row onto its retrograde")
        << berg << "11 10 6 3 1 8 2 7 9 0 4 5"
        << "P11 R5"
        << "P6 R0"
        << "read as pitch classes: 11 10 6 3 1 8 2 7 9 0 4 5 → 11 10 6 3 1 8 2 7 9 0 4 5";
    QTest::newRow("a row onto a row no form reaches")
        << berg << "0 1 2 3 4 5 6 7 8 9 10 11"
        << "none"
        << "none"
        << "read as pitch classes: 0 1 2 3 4 5 6 7 8 9 10 11 → 0 1 2 3 4 5 6 7 8 9 10 11";
    QTest::newRow("note names onto a triad") << "0 4 7"
                                             << "E C A"
                                             << "I4"
                                             << "I4"
                                             << "read as note names: E C A → 4 0 9";
    QTest::newRow("a segment of another length")
        << berg << "0 1 2" << QString() << QString()
        << QStringLiteral("read as pitch classes: 0 1 2 → 0 1 2\n") +
               QString::fromStdString(MappingRequirement(
                   std::vector{5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10, 11}, std::vector{0, 1, 2}));
    QTest::newRow("a text that is no set") << berg << "0 x" << QString() << QString()
                                           << QString::fromStdString(accountText(readSet("0 x")));
}

void RowTest::mapsOntoASecondRow()
{
    QFETCH(QString, keys);
    QFETCH(QString, onto);
    QFETCH(QString, fixedZero);
    QFETCH(QString, movableZero);
    QFETCH(QString, message);
    TestForm form;
    form.showRowWindow();
    clickKeys(form, keys);
    RowWindow *window = form.rowWindow();
    window->setMappedOntoText(onto);
    QCOMPARE(window->mappingMessage(), message);
    auto *mapping = window->findChild<QLabel *>(QStringLiteral("RowMapping"));
    QCOMPARE(mapping->isVisibleTo(window), !fixedZero.isEmpty());
    const QString text = window->rowText();
    if (fixedZero.isEmpty()) {
        QVERIFY(!text.contains(QLatin1String("forms_fixed_zero")));
        return;
    }
    QVERIFY2(
        mapping->text().contains(QStringLiteral("(fixed zero)</td><td><b>") + fixedZero + u'<'),
        qPrintable(mapping->text()));
    QVERIFY(mapping->text().contains(QStringLiteral("(movable zero)</td><td><b>") + movableZero +
                                     u'<'));
    QVERIFY2(text.contains(QStringLiteral("\nforms_fixed_zero: ") + fixedZero +
                           QStringLiteral("\nforms_movable_zero: ") + movableZero + u'\n'),
             qPrintable(text));
    // Cleared, the field asks for nothing.
    window->setMappedOntoText({});
    QVERIFY(!mapping->isVisibleTo(window));
    QVERIFY(!window->rowText().contains(QLatin1String("forms_fixed_zero")));
}

void RowTest::multiplicationWidensTheSearch()
{
    TestForm form;
    form.showRowWindow();
    clickKeys(form, QStringLiteral("0 3 6 9"));
    RowWindow *window = form.rowWindow();
    const std::vector<int> dim7{0, 3, 6, 9};
    const auto shows = [&](FormsSearched searched) {
        const QString invariances = QString::fromStdString(
            FieldValueText(Invariances(dim7, Labelling::FixedZero, searched), EmptyList::None));
        return window->rowText().contains(QStringLiteral("invariances_fixed_zero: ") + invariances +
                                          u'\n');
    };
    QVERIFY(shows(FormsSearched::Ordinary));
    QVERIFY(!window->rowText().contains(QLatin1String("M5P0")));
    window->findChild<QCheckBox *>(QStringLiteral("RowMultiplication"))->click();
    QVERIFY(shows(FormsSearched::WithMultiplication));
    QVERIFY(window->rowText().contains(QLatin1String("M5P0")));
    // The forms mapping searches them too: M7 maps 0 3 6 9 onto 0 9 6 3, and each form that
    // does is named by all its names.
    window->setMappedOntoText(QStringLiteral("0 9 6 3"));
    QVERIFY2(
        window->rowText().contains(QLatin1String("forms_fixed_zero: I0 R3 M5I0 M5R3 M7P0 M7RI3\n")),
        qPrintable(window->rowText()));
}

void RowTest::rotationalArrayWithItsVerticals_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<ArrayTransposition>("transposition");
    QTest::newRow("each rotation to the first pitch class") << 0 << ArrayTransposition::ToFirst;
    QTest::newRow("the rotations untransposed") << 1 << ArrayTransposition::Untransposed;
    QTest::newRow("each rotation to 0") << 2 << ArrayTransposition::ToZero;
}

void RowTest::rotationalArrayWithItsVerticals()
{
    QFETCH(int, choice);
    QFETCH(ArrayTransposition, transposition);
    TestForm form;
    form.showRowWindow();
    // Stravinsky's arrays rotate hexachords; this one begins on 2, so the three choices differ.
    const std::vector<int> hexachord{2, 3, 5, 9, 7, 8};
    clickKeys(form, QStringLiteral("2 3 5 9 7 8"));
    RowWindow *window = form.rowWindow();
    window->findChild<QComboBox *>(QStringLiteral("RowArrayRows"))->setCurrentIndex(choice);
    const RotationalArray array = RotationalArrayOf(hexachord, transposition);
    QTableWidget *grid = window->arrayView();
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->columnCount(), 6);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            QCOMPARE(at(grid, i, j), QString::number(array.rows[std::size_t(i)][std::size_t(j)]));
    QTableWidget *verticals = window->verticalsView();
    QCOMPARE(verticals->rowCount(), 6);
    for (int j = 0; j < 6; ++j) {
        QCOMPARE(at(verticals, j, 0), QString::number(j + 1));
        QCOMPARE(at(verticals, j, 1),
                 QString::fromStdString(NumbersText(array.verticals[std::size_t(j)])));
        QCOMPARE(at(verticals, j, 2), QString::fromStdString(array.vertical_names[std::size_t(j)]));
    }
    if (transposition == ArrayTransposition::ToFirst) {
        // Row 1: 3 5 9 7 8 2 brought down a semitone to begin on 2.
        QCOMPARE(at(grid, 1, 5), QStringLiteral("1"));
        QCOMPARE(at(verticals, 0, 1), QStringLiteral("2"));
    }
    const QString text = window->rowText();
    QVERIFY(text.contains(QString::fromStdString(FieldsText(
        RotationalArrayFields(*ReadSegment(hexachord), transposition), EmptyList::None))));
}

void RowTest::copyPutsTheRowAsText()
{
    TestForm form;
    form.showRowWindow();
    keySet(form, Berg);
    clickAll(*form.rowWindow(), QStringLiteral("RowCopy"));
    const RowProperties berg = *ReadRow(Berg);
    Fields fields = RowFields(berg);
    for (Field &field : RotationalArrayFields(berg, ArrayTransposition::ToFirst))
        fields.push_back(std::move(field));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromStdString(FieldsText(fields, EmptyList::None)));
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QString::fromStdString(RowText(berg))));
    QVERIFY(button(*form.rowWindow(), "RowCopy")->isEnabled());
    clickKeys(form, QStringLiteral("Erase"));
    QVERIFY2(button(*form.rowWindow(), "RowCopy")->isEnabled(), "eleven pitch classes: a segment");
    clickKeys(form,
              QStringLiteral("Erase Erase Erase Erase Erase Erase Erase Erase Erase Erase Erase"));
    QVERIFY2(!button(*form.rowWindow(), "RowCopy")->isEnabled(), "nothing keyed");
}

// A row's or segment's matrix and array keep every column inside their tables, the array
// beside its verticals, and the forms mapping it onto another show in the window as it opens,
// down to its buttons: nothing is pushed out of sight by a style's wider cells, by a segment's
// longer properties or by an answer that comes later.
void RowTest::everyCellShowsWithoutScrolling_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("mappedOnto");
    QTest::newRow("Berg's row onto its retrograde") << "5 4 0 9 7 2 8 1 3 6 10 11"
                                                    << "11 10 6 3 1 8 2 7 9 0 4 5";
    QTest::newRow("a segment of 11, whose n/a wraps") << "5 4 0 9 7 2 8 1 3 6 10"
                                                      << "10 6 3 1 8 2 7 9 0 4 5";
}

void RowTest::everyCellShowsWithoutScrolling()
{
    QFETCH(QString, keys);
    QFETCH(QString, mappedOnto);
    TestForm form;
    form.showRowWindow();
    RowWindow *window = form.rowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    clickKeys(form, keys);
    window->setMappedOntoText(mappedOnto);
    window->findChild<QTabWidget *>(QStringLiteral("RowTabs"))->setCurrentIndex(1);
    for (QTableWidget *table : {window->matrixView(), window->arrayView()}) {
        QVERIFY2(table->horizontalHeader()->length() <= table->viewport()->width(),
                 qPrintable(table->objectName()));
        QVERIFY2(table->verticalHeader()->length() <= table->viewport()->height(),
                 qPrintable(table->objectName()));
    }
    QVERIFY(window->arrayView()->geometry().right() < window->verticalsView()->geometry().left());
    QVERIFY(window->verticalsView()->width() >= window->verticalsView()->minimumWidth());
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("RowMapping"))->isVisible());
    const auto *scroll = window->findChild<QScrollArea *>(QStringLiteral("RowScroll"));
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    if (window->screen()->availableGeometry().height() < window->frameGeometry().height() + 100)
        QSKIP("a screen lower than the window, where its contents scroll (ctest gives 1080)");
    for (const char *name : {"RowMapping", "RowCopy"}) {
        auto *part = window->findChild<QWidget *>(QLatin1String(name));
        const int bottom = part->mapTo(scroll->viewport(), QPoint(0, part->height())).y();
        QVERIFY2(bottom <= scroll->viewport()->height(),
                 qPrintable(QStringLiteral("%1 ends at %2 of %3")
                                .arg(QLatin1String(name))
                                .arg(bottom)
                                .arg(scroll->viewport()->height())));
    }
}

// With MORVANE_SCREENSHOTS set to a folder, saves the window for Berg's row and for a triad
// there, to be looked at.
// Webern, Concerto op. 24, mm. 1-3: the row B B♭ D, E♭ G F♯, G♯ E F, C C♯ A is four forms of
// [0,1,4], 3-3 in Forte 1973 (The Structure of Atonal Music, Appendix 1). The class it is derived
// from is a link that shows that class in the Set window, beside the Row window and not over
// it; the calculator keeps its row.
void RowTest::derivingClassOpensInTheSetWindow()
{
    TestForm form;
    form.show();
    keySet(form, {0, 11, 3, 4, 8, 7, 9, 5, 6, 1, 2, 10});
    menuAction(form, "ViewRow")->trigger();
    RowWindow *row = form.rowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(row));
    auto *properties = row->findChild<QLabel *>(QStringLiteral("RowProperties"));
    const QString link = QStringLiteral("<a href=\"setclass:3-3\">3-3</a>");
    QVERIFY2(properties->text().contains(link), qPrintable(properties->text()));
    QVERIFY(properties->textInteractionFlags() & Qt::LinksAccessibleByMouse);
    const qsizetype keys = form.keys.size();
    Q_EMIT properties->linkActivated(QStringLiteral("setclass:3-3"));
    SetWindow *set = form.setWindow();
    QVERIFY(set && set->isVisible());
    QTRY_VERIFY(set->frameGeometry().isValid());
    QCOMPARE(QString::fromStdString(set->card().forte_name), QStringLiteral("3-3"));
    QCOMPARE(set->card().set, (std::vector<int>{0, 1, 4}));
    QVERIFY(!set->frameGeometry().intersects(row->frameGeometry()));
    QCOMPARE(form.keys.size(), keys);
}

void RowTest::screenshot()
{
    const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("MORVANE_SCREENSHOTS not set");
    TestForm form;
    form.show();
    form.showRowWindow();
    const struct {
        const char *file;
        const char *keys;
    } shots[] = {{"row-berg.png", "5 4 0 9 7 2 8 1 3 6 10 11"},
                 {"row-triad.png", "0 4 7"},
                 {"row-nothing.png", ""}};
    for (const auto &shot : shots) {
        form.LimparVisor();
        clickKeys(form, QLatin1String(shot.keys));
        QTest::qWait(200);
        QVERIFY(form.rowWindow()->grab().save(folder + u'/' + QLatin1String(shot.file)));
    }
    // The array of Berg's row, mapped onto its retrograde.
    form.LimparVisor();
    keySet(form, Berg);
    form.rowWindow()->setMappedOntoText(QStringLiteral("11 10 6 3 1 8 2 7 9 0 4 5"));
    form.rowWindow()->findChild<QTabWidget *>(QStringLiteral("RowTabs"))->setCurrentIndex(1);
    QTest::qWait(200);
    QVERIFY(form.rowWindow()->grab().save(folder + QStringLiteral("/row-berg-array.png")));
    // A hexachord of Movements with M5 and M7 forms searched, mapped onto its third rotation.
    form.LimparVisor();
    keySet(form, {3, 4, 10, 8, 9, 2});
    form.rowWindow()->setMultiplication(true);
    form.rowWindow()->setMappedOntoText(QStringLiteral("10 8 9 2 3 4"));
    QTest::qWait(200);
    QVERIFY(form.rowWindow()->grab().save(folder + QStringLiteral("/row-hexachord-array.png")));
}

QTEST_MAIN(RowTest)
#include "tst_row.moc"
