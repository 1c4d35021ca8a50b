/*
 * Keeps the four title-block fields in one table of label, settings key and SheetTitle member, so
 * reading, building the form and saving all walk the same list in the same order. lastSheetTitle
 * reads each key from the settings. askSheetTitle fills a form with those values and, only when
 * the user accepts, writes the trimmed answers both into the returned title and back to the
 * settings.
 */
#include "SheetTitleDialog.h"

#include "AppSettings.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>

namespace ferun {
namespace {

struct TitleField {
    const char* label;
    const char* key;
    // A pointer to a SheetTitle member, applied as title.*field so one loop serves all four
    // fields.
    QString SheetTitle::*field;
};

// The order sets the row order and the index into edits, so entry 1 is the element-mark row.
const std::array<TitleField, 4> TitleFields{{
    {"Объект:", "sheet/object", &SheetTitle::object},
    {"Элемент (марка):", "sheet/element", &SheetTitle::element},
    {"Разработал:", "sheet/author", &SheetTitle::author},
    {"Проверил:", "sheet/checker", &SheetTitle::checker},
}};

} // namespace

SheetTitle lastSheetTitle()
{
    const auto settings = openAppSettings();
    SheetTitle title;
    for (const TitleField& f : TitleFields)
        title.*(f.field) = settings->value(f.key).toString();
    return title;
}

std::optional<SheetTitle> askSheetTitle(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("SheetTitleDialog");
    dialog.setWindowTitle("Штамп листа расчета");
    auto* form = new QFormLayout;
    const SheetTitle last = lastSheetTitle();
    std::array<QLineEdit*, 4> edits{};
    for (std::size_t i = 0; i < TitleFields.size(); ++i) {
        edits[i] = new QLineEdit(last.*(TitleFields[i].field));
        // Each edit is named after its settings key.
        edits[i]->setObjectName(TitleFields[i].key);
        edits[i]->setMinimumWidth(320);
        form->addRow(TitleFields[i].label, edits[i]);
    }
    // Index 1 is the element-mark row, following the table order.
    edits[1]->setPlaceholderText("например, Б-1");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Cancelling returns nothing and leaves the settings untouched.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    SheetTitle title;
    const auto settings = openAppSettings();
    for (std::size_t i = 0; i < TitleFields.size(); ++i) {
        // Trimming means stored and returned values carry no surrounding spaces.
        title.*(TitleFields[i].field) = edits[i]->text().trimmed();
        settings->setValue(TitleFields[i].key, title.*(TitleFields[i].field));
    }
    return title;
}

} // namespace ferun
