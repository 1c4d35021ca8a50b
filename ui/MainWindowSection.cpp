// Section design in the window: the steel catalogues on the parameter page, selection (F5), the
// check of a named profile, the welded I-section page, and the report they open.

#include "MainWindow.h"

#include "Assortment.h"
#include "DropDownComboBox.h"
#include "Hints.h"
#include "NumberFormat.h"
#include "PlainMessage.h"
#include "ReportText.h"
#include "ResultForm.h"
#include "SectionCheck.h"
#include "SectionMessages.h"
#include "SheetText.h"
#include "WeldedPicture.h"
#include "WeldedSection.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace ferun {

using namespace section_messages;

namespace {

// One column of the catalogue grid: heading, `printf`-style format, and the `TS` float member it
// prints.
struct GridColumn {
    const char* heading;
    const char* format; // for the numbers; the first two columns are the number and the name
    float TS::*field;
};

// The array order is the grid's column order; 13 columns. Columns 0 and 1 have no format or field
// and are filled separately in `cmbSortamentChange`.
const GridColumn GridColumns[] = {
    {"№", nullptr, nullptr},       {"Профиль", nullptr, nullptr}, {"A, см2", "%1.2f", &TS::A},
    {"q, кг/м", "%1.2f", &TS::q},  {"Jx, см4", "%1.1f", &TS::Jx}, {"Wx, см3", "%1.1f", &TS::Wx},
    {"ix, см", "%1.2f", &TS::ix},  {"Sx, см3", "%1.2f", &TS::Sx}, {"Jy, см4", "%1.1f", &TS::Jy},
    {"Wy, см3", "%1.1f", &TS::Wy}, {"iy, см", "%1.2f", &TS::iy},  {"h, мм", "%1.0f", &TS::h},
    {"t, мм", "%1.1f", &TS::t},
};

// Editable, but `NoInsert` keeps typed values out of the list. The start text is set after the
// items are added.
QComboBox* makeThicknessList(const QStringList& values, const QString& start)
{
    auto* box = new QComboBox;
    box->setEditable(true);
    box->addItems(values);
    box->setMaxVisibleItems(20);
    box->setCurrentText(start);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

void TMainForm::createSectionControls(QVBoxLayout* layout)
{
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 4, 4);
    cmbSortament = new QComboBox;
    cmbSortament->setMaxVisibleItems(12);
    setHint(cmbSortament, "Подбираемый профиль из сортамента|Из этого сортамента будет подбираться профиль балки");
    cbSokr = new QCheckBox("Только сокращенный");
    setHint(cbSokr, "Только сокращенный сортамент|Показать и подбирать сечения только из сокращенного сортамента");
    auto* checkList = new DropDownComboBox;
    cmbCheckEl = checkList;
    cmbCheckEl->setMaxVisibleItems(15);
    cmbCheckEl->setMinimumContentsLength(12);
    setHint(cmbCheckEl, "Проверить профиль|Показать напряжения в этом профиле от заданных нагрузок");
    btCheckEl = new QPushButton("Проверить...");
    btCheckEl->setEnabled(false);
    cbExactDeflection = new QCheckBox("Точный прогиб");
    setHint(cbExactDeflection, "Точный прогиб|Проверять прогиб по упругой линии балки от нормативных нагрузок "
                               "(двойное интегрирование M/EJx), а не по оценке через нормальное напряжение");
    cbSelfWeight = new QCheckBox("Собственный вес");
    setHint(cbSelfWeight, "Собственный вес|Добавлять к нагрузкам собственный вес профиля по всему пролету: "
                          "g = 1,05·9,80665·10⁻³·q кН/м");
    auto* options = new QHBoxLayout;
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(cbExactDeflection);
    options->addWidget(cbSelfWeight);
    options->addStretch(1);
    grid->addWidget(new QLabel("Сортамент"), 0, 0);
    grid->addWidget(cmbSortament, 0, 1, 1, 2);
    grid->addWidget(cbSokr, 1, 1, 1, 2);
    grid->addLayout(options, 2, 1, 1, 2);
    grid->addWidget(new QLabel("Профиль"), 3, 0);
    grid->addWidget(cmbCheckEl, 3, 1);
    grid->addWidget(btCheckEl, 3, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(panel);

    // Created with one row. Each `cmbSortamentChange` resets it to none before filling.
    sgSortament = new QTableWidget(1, static_cast<int>(std::size(GridColumns)));
    QStringList headings;
    for (const GridColumn& column : GridColumns)
        headings << column.heading;
    sgSortament->setHorizontalHeaderLabels(headings);
    sgSortament->verticalHeader()->hide();
    sgSortament->verticalHeader()->setDefaultSectionSize(20);
    sgSortament->horizontalHeader()->setDefaultSectionSize(60);
    sgSortament->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sgSortament->setColumnWidth(0, 22);
    sgSortament->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgSortament->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgSortament->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid's base color is set to the button color.
    QPalette face = sgSortament->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    sgSortament->setPalette(face);
    setHint(sgSortament, "Сортамент|Текущий сортамент");
    layout->addWidget(sgSortament, 1);

    // Both a new catalogue and the reduced-only box rebuild the grid and reset the check list.
    connect(cmbSortament, &QComboBox::currentIndexChanged, this, [this] { command([this] { cmbSortamentChange(); }); });
    connect(cbSokr, &QCheckBox::clicked, this, [this] { command([this] { cmbSortamentChange(); }); });
    // The check list is filled only when dropped down, from the names then shown in the grid.
    checkList->onDropDown = [this] { command([this] { cmbCheckElDropDown(); }); };
    connect(btCheckEl, &QPushButton::clicked, this, [this] { command([this] { btCheckElClick(); }); });
}

void TMainForm::createWeldedPage()
{
    tshSvarn = new QWidget;
    auto* layout = new QVBoxLayout(tshSvarn);
    auto* picture = new QLabel;
    // The picture labels the four plate sizes entered below.
    picture->setPixmap(weldedSectionPicture());
    layout->addWidget(picture);

    auto* inputs = new QGridLayout;
    edBF = new QLineEdit("200");
    cmbTf = makeThicknessList({"10", "12", "14", "16", "18", "20", "22", "24", "26", "28", "30", "32", "34"}, "10");
    edHw = new QLineEdit("380");
    cmbTw = makeThicknessList(
        {"4", "6", "8", "10", "12", "14", "16", "18", "20", "22", "24", "26", "28", "30", "32", "34"}, "6");
    const std::pair<const char*, QWidget*> rows[] = {{"bf1", edBF}, {"tf1", cmbTf}, {"hw", edHw}, {"tw", cmbTw}};
    int r = 0;
    for (const auto& [label, input] : rows) {
        inputs->addWidget(new QLabel(label), r, 0);
        inputs->addWidget(input, r, 1);
        inputs->addWidget(new QLabel("мм"), r, 2);
        input->setMaximumWidth(90);
        ++r;
    }
    inputs->setColumnStretch(3, 1);
    layout->addLayout(inputs);

    btCalcSvarn = new QPushButton("Расчет");
    setHint(btCalcSvarn, "|Рассчитать сварное сечение балки и получить напряжения");
    layout->addWidget(btCalcSvarn, 0, Qt::AlignLeft);
    stxtSvarn = new QLabel;
    // At least its classic size, and wider or taller whenever the figures need it.
    stxtSvarn->setMinimumSize(225, 73);
    stxtSvarn->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    stxtSvarn->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    stxtSvarn->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHint(stxtSvarn, "Геометрические характеристики|Геометрические характеристики заданного сечения");
    layout->addWidget(stxtSvarn, 0, Qt::AlignLeft);
    layout->addStretch(1);

    connect(btCalcSvarn, &QPushButton::clicked, this, [this] { command([this] { btCalcSvarnClick(); }); });
    // Any plate edit replaces the properties text with a placeholder until the next calculation.
    // This does not go through `command`.
    for (QLineEdit* edit : {edBF, edHw})
        connect(edit, &QLineEdit::textChanged, this, [this] { SvarnChange(); });
    for (QComboBox* box : {cmbTf, cmbTw})
        connect(box, &QComboBox::currentTextChanged, this, [this] { SvarnChange(); });
}

// The system folder is read first, then the user folder if one is set. `SortList` is indexed from
// 1, so catalogue k sits at `SortList[k]` and the combo shows catalogues 1..`SortCount`.
void TMainForm::LoadAssortments()
{
    std::vector<std::string> folders{SortamentDir.toStdString()};
    if (!UserSortamentDir.isEmpty())
        folders.push_back(UserSortamentDir.toStdString());
    SortCount = ferun::LoadAssortments(folders, SortList,
                                       [this](const std::string& line) { ConS(QString::fromStdString(line)); });
    // The signal blocker keeps `cmbSortamentChange` from running during the refill. Index -1
    // leaves no catalogue chosen.
    const QSignalBlocker quiet(cmbSortament);
    cmbSortament->clear();
    for (int k = 1; k <= SortCount; ++k)
        cmbSortament->addItem(QString::fromStdString(SortList[static_cast<std::size_t>(k)].Name));
    cmbSortament->setCurrentIndex(-1);
}

const TSort* TMainForm::currentAssortment() const
{
    // Combo index i maps to `SortList[i + 1]`. An index of -1 gives k = 0 and no catalogue.
    const int k = cmbSortament->currentIndex() + 1;
    if (k < 1 || k >= static_cast<int>(SortList.size()))
        return nullptr;
    return &SortList[static_cast<std::size_t>(k)].Items;
}

void TMainForm::cmbSortamentChange()
{
    const TSort* profiles = currentAssortment();
    const bool reducedOnly = cbSokr->isChecked();
    const QString sep = decimalSeparator();
    sgSortament->setRowCount(0);
    if (profiles) {
        // Profiles are indexed from 1 too. Column 0 shows the catalogue index j, not the grid row,
        // so numbers skip filtered-out profiles: with profile 2 not eligible, the rows read 1, 3,
        // ….
        for (std::size_t j = 1; j < profiles->size(); ++j) {
            const TS& profile = (*profiles)[j];
            if (!isEligible(profile, reducedOnly))
                continue;
            const int row = sgSortament->rowCount();
            sgSortament->insertRow(row);
            for (int c = 0; c < static_cast<int>(std::size(GridColumns)); ++c) {
                const GridColumn& column = GridColumns[c];
                const QString text = c == 0   ? QString::number(j)
                                     : c == 1 ? QString::fromStdString(profile.Name)
                                              : QString::fromStdString(formatNumber(
                                                    column.format, profile.*(column.field), sep.toStdString()));
                sgSortament->setItem(row, c, new QTableWidgetItem(text));
            }
        }
        // Reported only when the filter emptied a catalogue that has profiles.
        if (reducedOnly && sgSortament->rowCount() == 0 && profiles->size() > 1)
            ConS(QString("В сортаменте «%1» нет профилей сокращенного сортамента: при флажке «Только сокращенный» "
                         "показывать и подбирать нечего.")
                     .arg(QString::fromStdString(SortList[static_cast<std::size_t>(cmbSortament->currentIndex() + 1)].Name)));
    } else if (SortList.size() <= 1) {
        ConS("Сортаменты не загружены: показывать нечего.");
    }
    // After a rebuild, the check list is emptied and the button disabled until the list is dropped
    // down again. This keeps names from the previous grid from being checked.
    cmbCheckEl->clear();
    btCheckEl->setEnabled(false);
}

void TMainForm::cmbCheckElDropDown()
{
    cmbCheckEl->clear();
    for (int r = 0; r < sgSortament->rowCount(); ++r)
        if (const QTableWidgetItem* name = sgSortament->item(r, 1))
            cmbCheckEl->addItem(name->text());
    // The first name is selected. The button is enabled even when the grid, and so the list, is
    // empty.
    cmbCheckEl->setCurrentIndex(0);
    btCheckEl->setEnabled(true);
}

void TMainForm::showReport()
{
    repaintPicture(); // the deflection band shows the new section
    // The report, the model it was built from and the section details are kept together as the
    // last report.
    const int number = ResultForm->nextReportNumber();
    m_lastReport = reportLines(*m_model, Section, number, cbSokr->isChecked(), decimalSeparator().toStdString());
    m_lastReportModel = *m_model;
    m_lastSheetSection = {Section, m_sectionCatalogue, m_sectionReducedOnly, m_sectionPlates};
    ResultForm->showReport(m_lastReport);
}

SectionOptions TMainForm::sectionOptions() const
{
    return {.ExactDeflection = cbExactDeflection->isChecked(), .SelfWeight = cbSelfWeight->isChecked()};
}

QString TMainForm::noSuchProfileMessage(const QString& name) const
{
    // A profile listed in the grid but not checkable: say why, not that it is missing.
    if (const TSort* profiles = currentAssortment()) {
        const std::string wanted = name.toStdString();
        // Searches from the end, so the last profile with that name is the one explained.
        const auto listed = std::find_if(profiles->rbegin(), profiles->rend(), [&](const TS& p) { return p.Name == wanted; });
        if (listed != profiles->rend() && !listed->Checkable) {
            QStringList zero;
            for (const auto& [field, label] : {std::pair{&TS::A, "A"}, std::pair{&TS::Jx, "Jx"}, std::pair{&TS::Wx, "Wx"},
                                               std::pair{&TS::Sx, "Sx"}, std::pair{&TS::h, "h"}, std::pair{&TS::t, "t"}})
                if (!((*listed).*field > 0))
                    zero << label;
            return QString("Профиль «%1» есть в сортаменте, но проверить его нельзя: %2.")
                .arg(name, zero.isEmpty() ? QString("в его строке сортамента есть нечитаемое число")
                                          : "не больше нуля " + zero.join(", ") + " (см. сообщения консоли)");
        }
    }
    // The name is not in the current catalogue, or it is checkable.
    return NoSuchProfile + name + NoSuchProfileEnd;
}

void TMainForm::warnAboutFailingChecks()
{
    // Only a failing section is explained. Its checks are recomputed to list those that decide the
    // result and do not hold.
    if (Section.SectionPasses)
        return;
    SheetSection section;
    section.outcome = Section;
    const SectionCalculation c = sectionCalculation(*m_model, section, decimalSeparator().toStdString());
    QString text = QString::fromStdString(Section.CurrentSection.Name) + " НЕ ПРОХОДИТ. Не выполняются проверки:";
    for (const SheetCheck& check : c.checks)
        if (check.decides && !check.holds)
            text += "\n" + QString::fromStdString(check.text);
    showPlainMessage(this, QMessageBox::Information, text);
}

void TMainForm::warnAboutDeflection()
{
    const auto warning = deflectionWarning(*m_model, Section, decimalSeparator().toStdString());
    if (!warning)
        return;
    const QString text = QString::fromStdString(*warning);
    ConS(text);
    showPlainMessage(this, QMessageBox::Warning, text);
}

// Maps a selection or check outcome to its messages. On success, the deflection and failing-check
// warnings come before the report opens.
void TMainForm::reportSectionCommand(SectionCommandResult result)
{
    switch (result) {
    case SectionCommandResult::Done:
        warnAboutDeflection();
        warnAboutFailingChecks();
        showReport();
        break;
    case SectionCommandResult::NothingPasses: {
        // The specified message, and the cause when the filter left nothing to choose from.
        const TSort* profiles = currentAssortment();
        // The hint is added only when the reduced-only box is ticked and the catalogue has no
        // reduced profile.
        const bool noneReduced = cbSokr->isChecked() && profiles &&
                                 std::none_of(profiles->begin(), profiles->end(), [](const TS& p) { return p.Reduced; });
        QMessageBox::information(this, "Ferun",
                                 QString(NothingPasses) +
                                     (noneReduced ? "\nВ этом сортаменте нет профилей сокращенного сортамента: снимите "
                                                    "флажок «Только сокращенный»."
                                                  : ""));
        break;
    }
    case SectionCommandResult::NoBending:
        QMessageBox::information(this, "Ferun", NoBending);
        break;
    case SectionCommandResult::NoSuchProfile:
        showPlainMessage(this, QMessageBox::Information, noSuchProfileMessage(cmbCheckEl->currentText()));
        break;
    // Nothing was analysed, so nothing is reported.
    case SectionCommandResult::NotAnalysed:
        break;
    }
}

// The pass flag is cleared first, so a run stopped early leaves no earlier pass behind. Without a
// finished load calculation or a chosen catalogue, nothing is run. Otherwise, the catalogue name
// is recorded and the welded plates are dropped for the report.
void TMainForm::runOnAssortment(const std::function<SectionCommandResult(const TSort&)>& calculation)
{
    Section.SectionPasses = false;
    if (!m_model->Results.CalcDone)
        return;
    const TSort* profiles = currentAssortment();
    if (!profiles) {
        QMessageBox::information(this, "Ferun", NoAssortment);
        return;
    }
    m_sectionCatalogue = SortList[static_cast<std::size_t>(cmbSortament->currentIndex() + 1)].Name;
    m_sectionPlates.reset();
    reportSectionCommand(calculation(*profiles));
}

void TMainForm::CalcElementExecute()
{
    // The reduced-only state is recorded before the run, so the report matches the filter used.
    m_sectionReducedOnly = cbSokr->isChecked();
    runOnAssortment([this](const TSort& profiles) {
        return ferun::CalcElement(*m_model, profiles, cbSokr->isChecked(), Section, sectionOptions());
    });
}

void TMainForm::btCheckElClick()
{
    // A named check is never limited to the reduced catalogue.
    m_sectionReducedOnly = false;
    runOnAssortment([this](const TSort& profiles) {
        return CheckProfile(*m_model, profiles, cmbCheckEl->currentText().toStdString(), Section, sectionOptions());
    });
}

void TMainForm::btCalcSvarnClick()
{
    // Without a finished load calculation, nothing is computed or shown.
    if (!m_model->Results.CalcDone)
        return;
    const auto plates = parseWeldedPlates(cmbTf->currentText().toStdString(), edBF->text().toStdString(),
                                          cmbTw->currentText().toStdString(), edHw->text().toStdString());
    TS computed;
    m_sectionCatalogue.clear();
    m_sectionReducedOnly = false;
    // The catalogue name is cleared and the plates are kept, so the report describes a welded
    // section. This happens before `CalcWelded`, even for input it rejects.
    m_sectionPlates = plates;
    const WeldedResult result = CalcWelded(*m_model, plates, Section, &computed, sectionOptions());
    if (result == WeldedResult::BadInput) {
        QApplication::beep();
        QMessageBox::warning(this, "Ferun", BadPlates);
        return;
    }
    if (result == WeldedResult::NotAnalysed)
        return;
    // The properties are shown whenever the input was valid, including when the beam has no
    // bending.
    stxtSvarn->setText(QString::fromStdString(
        weldedPropertiesText(computed, m_model->Params.NumFormat, decimalSeparator().toStdString())));
    if (result == WeldedResult::NoBending) {
        QMessageBox::information(this, "Ferun", NoBending);
        return;
    }
    warnAboutDeflection();
    warnAboutFailingChecks();
    showReport();
}

// Marks the shown properties as out of date while plate sizes are edited.
void TMainForm::SvarnChange() { stxtSvarn->setText("...Ввод значений..."); }

} // namespace ferun
