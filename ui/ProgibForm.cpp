#include "ProgibForm.h"

#include "CellText.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <array>

namespace ferun {

namespace {

struct DeflectionNode {
    const char* text;
    int level;         // 0 a category, 1 an item of the category above it
    const char* value; // the n of L/n the node puts into the field; empty for a category with items
};

// The admissible deflections of steel beams by category of structure, in tree order.
constexpr std::array<DeflectionNode, 18> DeflectionNodes{{
    {"Балки и фермы крановых путей под краны группы режимов по ГОСТ 25546-82:", 0, ""},
    {"1К-3К", 1, "400"},
    {"4К-5К", 1, "500"},
    {"6К-8К", 1, "600"},
    {"Балки рабочих площадок производственных зданий при наличии рельсовых путей:", 0, ""},
    {"Ширококолейных", 1, "600"},
    {"Узкоколейных", 1, "400"},
    {"Балки рабочих площадок производственных зданий при отсутствии рельсовых путей и балки междуэтажных "
     "перекрытий:",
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
    // A category of its own with no items: clicking it gives the value directly.
    {"Стальной настил рабочих площадок и профилированный настил покрытий", 0, "150"},
}};

constexpr int ClientWidth = 773;
constexpr int ClientHeight = 308;
constexpr int TreeWidth = 697;
constexpr int EditWidth = 37;
constexpr int MinimumLimit = 10;

// Each tree item remembers its row in DeflectionNodes.
constexpr int NodeIndexRole = Qt::UserRole;

bool validNodeIndex(int index) { return index >= 0 && index < static_cast<int>(DeflectionNodes.size()); }

// The tree asks its delegate for row heights without telling it how wide the row is, so a long text
// would stay on one line, cut short; this delegate measures it against the width its level leaves.
class WrappingTreeDelegate : public QStyledItemDelegate {
public:
    explicit WrappingTreeDelegate(QTreeView* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        int level = m_tree->rootIsDecorated() ? 1 : 0;
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
            ++level;
        QStyleOptionViewItem wrapped = option;
        // The style wraps only within a valid rectangle, so it needs a height as well as the width.
        wrapped.rect = QRect(0, 0, m_tree->viewport()->width() - level * m_tree->indentation(), 1);
        wrapped.features |= QStyleOptionViewItem::WrapText;
        return QStyledItemDelegate::sizeHint(wrapped, index);
    }

private:
    QTreeView* m_tree;
};

} // namespace

TProgibForm::TProgibForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle("Выбор расчетного значения прогиба балки");
    setFixedSize(ClientWidth, ClientHeight);

    trvProgib = new QTreeWidget(this);
    trvProgib->setGeometry(0, 0, TreeWidth, ClientHeight);
    trvProgib->setHeaderHidden(true);
    trvProgib->setColumnCount(1);
    trvProgib->setIndentation(19);
    trvProgib->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trvProgib->setSelectionMode(QAbstractItemView::SingleSelection);
    // The two longest texts are wider than the tree: wrap them onto a second line rather than cut them
    // short or make the reader scroll sideways.
    trvProgib->setWordWrap(true);
    trvProgib->setUniformRowHeights(false);
    trvProgib->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    trvProgib->header()->setStretchLastSection(true);
    trvProgib->setItemDelegate(new WrappingTreeDelegate(trvProgib));
    // Keep the chosen node highlighted while the focus is in the edit field or the window is inactive.
    QPalette treePalette = trvProgib->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        treePalette.setBrush(QPalette::Inactive, role, treePalette.brush(QPalette::Active, role));
    trvProgib->setPalette(treePalette);

    QTreeWidgetItem* category = nullptr;
    for (int index = 0; index < static_cast<int>(DeflectionNodes.size()); ++index) {
        const DeflectionNode& node = DeflectionNodes[index];
        auto* item = new QTreeWidgetItem(QStringList{QString::fromUtf8(node.text)});
        item->setData(0, NodeIndexRole, index);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (node.level == 0 || category == nullptr) {
            trvProgib->addTopLevelItem(item);
            category = item;
        } else {
            category->addChild(item);
        }
    }
    connect(trvProgib, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { trvProgibClick(item); });

    const int panelLeft = TreeWidth + 6;
    auto* label = new QLabel("1/", this);
    edProgib = new QLineEdit("250", this);
    const int editHeight = edProgib->sizeHint().height();
    const int labelWidth = label->sizeHint().width();
    label->setGeometry(panelLeft, 10, labelWidth, editHeight);
    label->setBuddy(edProgib);
    edProgib->setGeometry(panelLeft + labelWidth + 2, 10, EditWidth, editHeight);

    btOK = new QPushButton("&Принять", this);
    btOK->setDefault(true);
    const int buttonLeft = TreeWidth + 3;
    btOK->setGeometry(buttonLeft, 10 + editHeight + 12, ClientWidth - buttonLeft - 3, btOK->sizeHint().height());
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(edProgib, btOK);
    setTabOrder(btOK, trvProgib);
}

QString TProgibForm::nodeText(int index)
{
    return validNodeIndex(index) ? QString::fromUtf8(DeflectionNodes[index].text) : QString();
}

QString TProgibForm::nodeValue(int index)
{
    return validNodeIndex(index) ? QString::fromUtf8(DeflectionNodes[index].value) : QString();
}

void TProgibForm::showEvent(QShowEvent* event)
{
    centreOnScreen(this, event);
    QDialog::showEvent(event);
    trvProgib->expandAll();
    edProgib->setFocus(Qt::ActiveWindowFocusReason);
    edProgib->selectAll();
}

void TProgibForm::done(int result)
{
    const std::optional<std::int32_t> limit = parseIntegerText(edProgib->text().toStdString());
    if (!limit || *limit < MinimumLimit) {
        QMessageBox box(QMessageBox::NoIcon, "Ferun", "Введите пожалуйста положительное целое число > 10!",
                        QMessageBox::Ok, this);
        box.exec();
        edProgib->setFocus(Qt::OtherFocusReason);
        edProgib->selectAll();
        return;
    }
    QDialog::done(result);
}

void TProgibForm::trvProgibClick(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return;
    bool isNumber = false;
    const int index = item->data(0, NodeIndexRole).toInt(&isNumber);
    if (isNumber && validNodeIndex(index))
        edProgib->setText(nodeValue(index));
}

} // namespace ferun
