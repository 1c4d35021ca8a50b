// The design parameters: the list on the parameter page and what a double-click on a row changes.

#include "MainWindow.h"

#include "CellText.h"
#include "Hints.h"
#include "NumberFormat.h"
#include "ProgibForm.h"

#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ferun {
namespace {

// These values must follow the order in which `createParameterPage` adds the rows. The
// double-click handler compares the clicked row index against them.
enum ParameterRow { SpanRow, DeflectionRow, RyRow, GammaCRow, GammaFRow, DecimalsRow };

} // namespace

void TMainForm::createParameterPage()
{
    tshParameter = new QWidget;
    auto* layout = new QVBoxLayout(tshParameter);
    layout->setContentsMargins(0, 0, 0, 0);

    lvParameter = new QTreeWidget;
    lvParameter->setColumnCount(3);
    lvParameter->setHeaderLabels({"Описание", "Значение", "Ед.изм."});
    lvParameter->setRootIsDecorated(false);
    lvParameter->setItemsExpandable(false);
    lvParameter->setUniformRowHeights(true);
    lvParameter->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvParameter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvParameter->setAllColumnsShowFocus(true);
    QHeaderView* header = lvParameter->header();
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(1, 80);
    header->resizeSection(2, 60);
    lvParameter->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    setHint(lvParameter, "Исходные данные для расчета|Для изменения значения - Двойной щелчок мышью на строчке");

    // The start texts use the system's decimal separator, so they can be accepted back unchanged.
    const QString sep = decimalSeparator();
    // The order of these rows is the `ParameterRow` order. Reordering one without the other
    // changes which model field a row edits.
    const QStringList rows[] = {
        {"Пролет балки", "6000", "мм"},
        {"Максимальный прогиб:", "1/250", "пролета"},
        {"Расчетное сопротивление стали Ry", "230", "МПа"},
        {"Коэффициент условия работы", "0" + sep + "95", ""},
        {"Коэффициент надежности по нагрузке", "1" + sep + "2", ""},
        {"Количество цифр после запятой", "2", "цифры"},
    };
    for (const QStringList& row : rows) {
        auto* item = new QTreeWidgetItem(lvParameter, row);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // `sizeHintForRow` may give 0 or less before the view is laid out, so 18 pixels is used then.
    const int rowHeight = lvParameter->sizeHintForRow(0) > 0 ? lvParameter->sizeHintForRow(0) : 18;
    // Header, six rows, both frame edges and 2 pixels: the list shows every parameter without
    // scrolling. The 6 is the row count above.
    lvParameter->setFixedHeight(header->sizeHint().height() + rowHeight * 6 + 2 * lvParameter->frameWidth() + 2);
    connect(lvParameter, &QTreeWidget::itemDoubleClicked, this, [this] { command([this] { lvParameterDblClick(); }); });

    layout->addWidget(lvParameter);
    createSectionControls(layout);
}

// Works on the current item, not the clicked one, and changes the model only for a value that
// parses and is in range.
void TMainForm::lvParameterDblClick()
{
    QTreeWidgetItem* item = lvParameter->currentItem();
    if (!item)
        return;
    const int row = lvParameter->indexOfTopLevelItem(item);

    // The deflection row uses its own dialog. If the text is not an integer, the old limit is
    // kept, while the cell still shows "1/" followed by the text.
    if (row == DeflectionRow) {
        if (ProgibForm->exec() != QDialog::Accepted)
            return;
        const QString text = ProgibForm->edProgib->text();
        m_model->Params.DeflectionLimit =
            parseIntegerText(text.toStdString()).value_or(m_model->Params.DeflectionLimit);
        item->setText(1, "1/" + text);
        return;
    }

    QInputDialog box(this);
    box.setWindowTitle("Изменение расчетного параметра");
    box.setLabelText(item->text(0));
    box.setTextValue(item->text(1));
    if (box.exec() != QDialog::Accepted)
        return;
    const QString s = box.textValue();
    const std::string text = s.toStdString();

    // Both readings are made up front, and each row takes the one it needs. Span, Ry and decimals
    // take integers; the two coefficients take reals in the system separator.
    const auto integer = parseIntegerText(text);
    const auto real = parseValueCell(text, decimalSeparator().toStdString());
    bool accepted = false;
    switch (row) {
    case SpanRow:
        // The span must be at least 1. All three tables are reread because `ReadLoadTable` is
        // given the span.
        if ((accepted = integer && *integer >= 1)) {
            m_model->Params.Span = *integer;
            for (LoadPage& page : m_pages)
                sgDataSet(page.grid);
            repaintPicture();
        }
        break;
    case RyRow:
        if ((accepted = integer && *integer >= 1))
            m_model->Params.Ry = *integer;
        break;
    case GammaCRow:
        if ((accepted = real && *real > 0))
            m_model->Params.GammaC = *real;
        break;
    case GammaFRow:
        if ((accepted = real && *real > 0))
            m_model->Params.GammaF = *real;
        break;
    case DecimalsRow:
        // Decimals are limited to 0–9. The picture is redrawn in the new number format.
        if ((accepted = integer && *integer >= 0 && *integer <= 9)) {
            m_model->Params.NumFormat = numberFormatFor(*integer);
            repaintPicture();
        }
        break;
    // A row without a case leaves its text and the model unchanged.
    default:
        return;
    }
    // A rejected value is logged, and the cell keeps its old text.
    if (!accepted) {
        ConS("Ошибка ввода: " + s);
        return;
    }
    // The text is shown as typed, not reformatted.
    item->setText(1, s);
}

} // namespace ferun
