/*
 * Drives the beam-deflection dialog TProgibForm through real mouse and key events and checks its
 * fixed layout, its 18-node tree and what reaches the value field. The helpers flatten the tree
 * into display order, so data rows name nodes by an index from 0 to 17, and they click nodes where
 * the user would. openForm shows the form window-modally without blocking, so the test can keep
 * sending events. One test runs the form under exec() and answers its message boxes from a timer.
 * In the other tests, every way of closing (the button, Enter, Escape and the close box) must
 * leave the form open with RefusalText unless the field holds a whole number from 10 to
 * 2147483647.
 */
#include "ProgibForm.h"
#include "ModalDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>

#include <functional>

using ferun::TProgibForm;
using namespace ferun::testing_ui;

namespace {

// The exact text of the message box shown whenever the form refuses the field. Tests compare it in
// full against what messageBoxText returns.
const QString RefusalText = QStringLiteral("Введите пожалуйста положительное целое число > 10!");

// The nodes of the tree in the order a reader sees them, children after their parent.
QList<QTreeWidgetItem*> nodesInTreeOrder(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> nodes;
    // QTreeWidgetItemIterator walks the tree depth-first and includes collapsed children, so each
    // node's index does not depend on what is expanded.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        nodes << *it;
    return nodes;
}

// Counts the item's ancestors: a top-level node gives 0 and its child gives 1, matching the level
// column of nodes_data.
int levelOf(const QTreeWidgetItem* item)
{
    int level = 0;
    for (const QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        ++level;
    return level;
}

// Clicks the node with the mouse, as the user would.
void clickNode(QTreeWidget* tree, int index)
{
    // value() returns nullptr for an index past the end, so a bad index fails the QVERIFY2 instead
    // of crashing. QVERIFY only returns from this helper, but the test is still marked failed.
    QTreeWidgetItem* item = nodesInTreeOrder(tree).value(index);
    QVERIFY2(item, qPrintable(QString("no node %1").arg(index)));
    // Lower nodes may be scrolled out of view, and their visualItemRect would then be empty or
    // outside the viewport, so the click would miss.
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    QVERIFY(!rect.isEmpty());
    // Long rows can be wider than the viewport, so x is clamped to 5 px inside its right edge. For
    // example, a row centred at x = 900 is clicked at viewport width − 5.
    const QPoint onText(qMin(rect.center().x(), tree->viewport()->width() - 5), rect.center().y());
    // The click goes to the row's text rather than the expand arrow, so the node is selected
    // instead of being toggled.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onText);
}

// Opens the form window-modally (as the main window's exec() would, but without blocking the test).
void openForm(TProgibForm& form)
{
    // open() returns at once, unlike exec(). The two waits make sure the window is shown and
    // active before any key events are sent to it.
    form.open();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

} // namespace

class ProgibFormTest : public QObject {
    Q_OBJECT

private slots:
    void window();
    void nodes_data();
    void nodes();
    void clickOutsideNodesKeepsText();
    void chosenItemAccepted_data();
    void chosenItemAccepted();
    void categoryRefusedUntilCorrected();
    void validation_data();
    void validation();
    void cancelChecksTooOnInvalidText_data();
    void cancelChecksTooOnInvalidText();
    void eachOpeningExpandsAndFocuses();
};

void ProgibFormTest::window()
{
    TProgibForm form;
    QCOMPARE(form.windowTitle(), QString("Выбор расчетного значения прогиба балки"));
    QCOMPARE(form.size(), QSize(773, 308));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(form.minimumSize(), form.maximumSize());

    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(!(flags & (Qt::WindowContextHelpButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // The tree fills the left 697 px over the full height. The loop below requires every other
    // control to start at x ≥ 697.
    QCOMPARE(form.trvProgib->geometry(), QRect(0, 0, 697, 308));
    QCOMPARE(form.trvProgib->indentation(), 19);
    QVERIFY(form.trvProgib->isHeaderHidden());
    QCOMPARE(form.trvProgib->editTriggers(), QAbstractItemView::NoEditTriggers);

    QCOMPARE(form.edProgib->text(), QString("250"));
    QCOMPARE(form.edProgib->width(), 37);
    QCOMPARE(form.btOK->text(), QString("&Принять"));
    QVERIFY(form.btOK->isDefault());

    // The controls beside the tree lie inside the window, clear of the tree and of each other, and the
    // label "1/" stands on the field's line, left of it.
    const QRect client = form.rect();
    const auto labels = form.findChildren<QLabel*>();
    // Exactly one label is expected, so labels.first() below is the "1/" label.
    QCOMPARE(labels.size(), 1);
    const QLabel* label = labels.first();
    QCOMPARE(label->text(), QString("1/"));
    for (const QWidget* control : {static_cast<const QWidget*>(label), static_cast<const QWidget*>(form.edProgib),
                                   static_cast<const QWidget*>(form.btOK)}) {
        QVERIFY2(client.contains(control->geometry()), control->metaObject()->className());
        QVERIFY2(control->x() >= 697, control->metaObject()->className());
    }
    QVERIFY(label->geometry().right() < form.edProgib->x());
    QVERIFY(label->width() >= label->sizeHint().width());
    // The centres may differ by at most 2 px vertically, which counts as the same line.
    QVERIFY(qAbs(label->geometry().center().y() - form.edProgib->geometry().center().y()) <= 2);
    QVERIFY(!form.btOK->geometry().intersects(form.edProgib->geometry()));
    // The mnemonic "&" is not drawn, so the width is measured for the caption without it, plus an
    // 8 px margin.
    QVERIFY(form.btOK->width() >= form.btOK->fontMetrics().horizontalAdvance("Принять") + 8);
}

void ProgibFormTest::nodes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("value");

    struct Row {
        const char* text;
        int level;
        const char* value;
    };
    // The rows follow tree order, so a row's position is its node index. Level-0 rows are
    // categories with an empty value. The last row is the exception: it is top-level, has the
    // value "150" and has no children.
    const Row rows[] = {
        {"Балки и фермы крановых путей под краны группы режимов по ГОСТ 25546-82:", 0, ""},
        {"1К-3К", 1, "400"},
        {"4К-5К", 1, "500"},
        {"6К-8К", 1, "600"},
        {"Балки рабочих площадок производственных зданий при наличии рельсовых путей:", 0, ""},
        {"Ширококолейных", 1, "600"},
        {"Узкоколейных", 1, "400"},
        {"Балки рабочих площадок производственных зданий при отсутствии рельсовых путей и балки "
         "междуэтажных перекрытий:",
         0, ""},
        {"Главные", 1, "400"},
        {"Прочие и косоуры лестниц", 1, "250"},
        {"Балки и фермы покрытий и чердачных перекрытий:", 0, ""},
        {"Несущие подвесное подъемно-транспортное или технологическое оборудование в местах его подвеса", 1, "400"},
        {"Прочие", 1, "250"},
        {"Прогоны", 1, "200"},
        {"Элементы фахверка", 0, ""},
        {"Ригели", 1, "300"},
        {"Прогоны остекления", 1, "200"},
        {"Стальной настил рабочих площадок и профилированный настил покрытий", 0, "150"},
    };
    int index = 0;
    for (const Row& row : rows) {
        // The row name starts with the index, so every data row has a distinct name even when node
        // texts resemble each other.
        QTest::addRow("%d %s", index, row.text)
            << index << QString::fromUtf8(row.text) << row.level << QString::fromUtf8(row.value);
        ++index;
    }
}

// Each node in its place and level, and a click on it puts its value into the field (a category
// empties it).
void ProgibFormTest::nodes()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, level);
    QFETCH(QString, value);

    // The static accessors are checked against the same table before any window exists.
    QCOMPARE(TProgibForm::nodeText(index), text);
    QCOMPARE(TProgibForm::nodeValue(index), value);

    TProgibForm form;
    UnexpectedDialogs dialogs;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QList<QTreeWidgetItem*> nodes = nodesInTreeOrder(form.trvProgib);
    // 18 = the number of rows in nodes_data.
    QCOMPARE(nodes.size(), 18);
    QTreeWidgetItem* item = nodes.at(index);
    QCOMPARE(item->text(0), text);
    QCOMPARE(levelOf(item), level);
    QVERIFY(!(item->flags() & Qt::ItemIsEditable));
    // Only the last node is top-level without children, and it must stay a leaf.
    if (index == 17)
        QCOMPARE(item->childCount(), 0);

    // Setting "x" first proves that the click wrote the value, including the empty value a
    // category writes.
    form.edProgib->setText("x");
    clickNode(form.trvProgib, index);
    QCOMPARE(form.edProgib->text(), value);
    QCOMPARE(form.trvProgib->currentItem(), item);
    // The click must not bring up any dialog.
    QCOMPARE(dialogs.count(), 0);
}

void ProgibFormTest::clickOutsideNodesKeepsText()
{
    // Indices outside 0..17 give empty strings rather than failing.
    QVERIFY(TProgibForm::nodeText(-1).isEmpty());
    QVERIFY(TProgibForm::nodeText(18).isEmpty());
    QVERIFY(TProgibForm::nodeValue(18).isEmpty());

    TProgibForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect last = form.trvProgib->visualItemRect(nodesInTreeOrder(form.trvProgib).last());
    // A point 10 px below the last node, which lies in empty tree space once it is confirmed to be
    // inside the viewport.
    const QPoint belowNodes(100, last.bottom() + 10);
    QVERIFY(form.trvProgib->viewport()->rect().contains(belowNodes));
    QTest::mouseClick(form.trvProgib->viewport(), Qt::LeftButton, {}, belowNodes);
    // A click that hits no node leaves the default "250".
    QCOMPARE(form.edProgib->text(), QString("250"));
}

void ProgibFormTest::chosenItemAccepted_data()
{
    QTest::addColumn<bool>("withEnter");
    QTest::addRow("Enter") << true;
    QTest::addRow("button") << false;
}

// The usual way: a modal exec(), a click on "Главные", then Enter (with the focus left in the tree) or
// the button.
void ProgibFormTest::chosenItemAccepted()
{
    QFETCH(bool, withEnter);
    TProgibForm form;

    // Under exec() the form itself is the active modal widget, so only message boxes are answered here.
    QStringList boxes;
    // Polls every 20 ms for a message box that is the active modal widget, records its text and
    // rejects it. A refusal therefore cannot block exec(), and it shows up in boxes instead.
    QTimer boxPoll;
    boxPoll.setInterval(20);
    connect(&boxPoll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->reject();
        }
    });
    boxPoll.start();

    // A zero-delay timer runs only after exec() has started its event loop, so the clicks reach a
    // running modal form.
    QTimer::singleShot(0, &form, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Node 8 is "Главные", whose value is "400".
        clickNode(form.trvProgib, 8);
        // After the click the focus is in the tree, so the Enter row checks that Enter reaches the
        // default button from there.
        QCOMPARE(QApplication::focusWidget(), form.trvProgib);
        if (withEnter)
            QTest::keyClick(form.trvProgib, Qt::Key_Return);
        else
            QTest::mouseClick(form.btOK, Qt::LeftButton);
    });
    // Should the form ignore the key or refuse, end the modal loop rather than hang the test.
    bool timedOut = false;
    // Watchdog after 5 s. Cancelling also validates the field, so it puts the valid "250" back
    // first; otherwise reject() would be refused and the loop would not end.
    QTimer::singleShot(5000, &form, [&] {
        timedOut = true;
        form.edProgib->setText("250");
        form.reject();
    });
    // Blocks until the form is accepted or rejected, while both timers fire inside this loop.
    const int result = form.exec();

    QVERIFY(!timedOut);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(boxes, QStringList());
    QCOMPARE(form.edProgib->text(), QString("400"));
}

void ProgibFormTest::categoryRefusedUntilCorrected()
{
    TProgibForm form;
    openForm(form);
    // A category puts its empty value into the field.
    clickNode(form.trvProgib, 14); // "Элементы фахверка"
    QCOMPARE(form.edProgib->text(), QString());

    // An empty field is refused with RefusalText, and the form stays open.
    QCOMPARE(messageBoxText([&] { QTest::mouseClick(form.btOK, Qt::LeftButton); }), RefusalText);
    QVERIFY(form.isVisible());

    // "Ригели" has the value 300. An empty string from messageBoxText means no box was shown and
    // the form closed as Accepted.
    clickNode(form.trvProgib, 15); // "Ригели"
    QCOMPARE(messageBoxText([&] { QTest::mouseClick(form.btOK, Qt::LeftButton); }), QString());
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.edProgib->text(), QString("300"));
}

void ProgibFormTest::validation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    // The accepted rows show the rule: an optional plus sign and leading blanks, digits only, and
    // a value from 10 up to the 32-bit limit.
    QTest::addRow("10, the smallest") << "10" << true;
    QTest::addRow("9") << "9" << false;
    QTest::addRow("250") << "250" << true;
    QTest::addRow("leading blanks") << "  400" << true;
    QTest::addRow("plus sign") << "+15" << true;
    QTest::addRow("negative") << "-15" << false;
    QTest::addRow("zero") << "0" << false;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("letters") << "abc" << false;
    QTest::addRow("trailing blank") << "12 " << false;
    QTest::addRow("decimal point") << "1.5" << false;
    QTest::addRow("decimal comma") << "150,0" << false;
    QTest::addRow("largest 32-bit") << "2147483647" << true;
    // 2^31 overflows a 32-bit int and is refused, while 2^31 − 1 on the row above is accepted.
    QTest::addRow("beyond 32 bits") << "2147483648" << false;
}

void ProgibFormTest::validation()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    TProgibForm form;
    openForm(form);
    // Ctrl+A selects the default "250" so that the typing replaces it. Typing an empty string
    // would type nothing, so the empty row deletes the selection instead.
    QTest::keyClick(form.edProgib, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(form.edProgib, Qt::Key_Delete);
    else
        QTest::keyClicks(form.edProgib, text);
    // Confirms the field holds exactly the row's text before Enter is pressed.
    QCOMPARE(form.edProgib->text(), text);

    // Enter in the field triggers the default button "&Принять".
    const QString shown = messageBoxText([&] { QTest::keyClick(form.edProgib, Qt::Key_Return); });
    QCOMPARE(shown, accepted ? QString() : RefusalText);
    // The form stays visible exactly when the text was refused.
    QCOMPARE(form.isVisible(), !accepted);
    if (accepted)
        QCOMPARE(form.result(), int(QDialog::Accepted));
}

void ProgibFormTest::cancelChecksTooOnInvalidText_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");

    // Each way of cancelling is tried with an empty field, a value below 10 and a valid value.
    for (const char* way : {"Escape", "close box"}) {
        QTest::addRow("%s, empty", way) << way << "" << false;
        QTest::addRow("%s, 9", way) << way << "9" << false;
        QTest::addRow("%s, 500", way) << way << "500" << true;
    }
}

// The close box and Escape cancel, but only once the field holds a valid value.
void ProgibFormTest::cancelChecksTooOnInvalidText()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(bool, closes);

    TProgibForm form;
    openForm(form);
    form.edProgib->setText(text);
    const QString shown = messageBoxText([&] {
        if (way == "Escape")
            QTest::keyClick(form.edProgib, Qt::Key_Escape);
        else
            form.windowHandle()->close(); // what the window manager does for the close box
    });

    QCOMPARE(shown, closes ? QString() : RefusalText);
    QCOMPARE(form.isVisible(), !closes);
    // A cancel that passes the check ends as Rejected, not Accepted.
    if (closes)
        QCOMPARE(form.result(), int(QDialog::Rejected));
}

// Every opening centres the window on the screen (not on the main window), expands the whole tree and
// puts the focus into the field; the field's text and the chosen node are kept from the previous opening.
void ProgibFormTest::eachOpeningExpandsAndFocuses()
{
    QWidget mainWindow;
    // The main window sits in the top-left corner at 300×200, so a form centred on it would be far
    // from the screen's centre.
    mainWindow.setGeometry(0, 0, 300, 200);
    mainWindow.show();
    TProgibForm form(&mainWindow);
    // Top-level nodes that have children. There are 5, because the last top-level node is a leaf.
    const auto categories = [&] {
        QList<QTreeWidgetItem*> withItems;
        for (int i = 0; i < form.trvProgib->topLevelItemCount(); ++i)
            if (form.trvProgib->topLevelItem(i)->childCount() > 0)
                withItems << form.trvProgib->topLevelItem(i);
        return withItems;
    };
    QCOMPARE(categories().size(), 5);

    for (int opening = 1; opening <= 2; ++opening) {
        // Collapsing before each opening proves that the opening itself expands the tree.
        form.trvProgib->collapseAll();
        openForm(form);
        for (QTreeWidgetItem* category : categories())
            QVERIFY2(category->isExpanded(), qPrintable(category->text(0)));
        QCOMPARE(QApplication::focusWidget(), form.edProgib);
        const QPoint offCentre = form.frameGeometry().center() - form.screen()->availableGeometry().center();
        // Allows 2 px in total between the frame's centre and the centre of the available screen
        // area, to absorb rounding.
        QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QString("%1, %2").arg(offCentre.x()).arg(offCentre.y())));

        if (opening == 1) {
            // Node 16 is "Прогоны остекления", whose value is "200". Enter in the tree accepts it
            // with no message box.
            clickNode(form.trvProgib, 16); // "Прогоны остекления"
            QCOMPARE(QApplication::focusWidget(), form.trvProgib);
            QCOMPARE(messageBoxText([&] { QTest::keyClick(form.trvProgib, Qt::Key_Return); }), QString());
            QVERIFY(!form.isVisible());
        } else {
            // The second opening finds the value and the current node left by the first.
            QCOMPARE(form.edProgib->text(), QString("200"));
            QCOMPARE(form.trvProgib->currentItem()->text(0), QString("Прогоны остекления"));
        }
    }
}

// Creates the application object and runs every private slot, with each _data function feeding its
// test.
QTEST_MAIN(ProgibFormTest)
#include "ProgibFormTest.moc"
