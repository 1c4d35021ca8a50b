/*
 * Builds an A4 PDF calculation sheet. The title block and the initial-data tables go in as HTML. A
 * page-scaled picture of the scheme and diagrams, drawn from a recoloured, rescaled copy of the
 * model, is embedded as a custom text object, followed by the results table, the section design
 * and the report appendix. One QTextDocument paginates all of this into body-sized pages, and each
 * page is then painted slice by slice with a footer. The picture object holds a reference into a
 * SheetPicture owned by calculationSheetPdf, so both must stay alive until painting ends.
 */
#include "CalculationSheet.h"

#include "InternalForces.h"
#include "LabelThinning.h"
#include "NumberFormat.h"
#include "PainterReplay.h"
#include "SectionJudge.h"
#include "ViewControl.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <algorithm>
#include <climits>
#include <memory>

namespace ferun {
namespace {

// The writer and the page rectangle both use this, so layout units and page pixels agree.
constexpr int Resolution = 300; // dots per inch of the layout; text and lines stay vectors
constexpr double MarginMm = 15.0;
// The same number ties the registered handler to the character format that marks the object in the
// text.
constexpr int PictureObjectType = QTextFormat::UserObject + 1;

// The picture is laid out for the page, not taken from the window: 900 pixels across the 180 mm of
// text print its 13-pixel labels at 7.3 pt, and both diagrams get 150 pixels (30 mm).
constexpr int PictureWidth = 900;
// Serves as both the Q and M scale and goes into paintBoxHeight, so the view's height is exactly
// what the two diagrams need.
constexpr int PictureScale = 150;
// More load bands than this would push the diagrams off the page; the table lists the loads.
constexpr int MaxShownLoadBands = 15;
constexpr int MaxGridLoads = 40;
// The label height that withoutOverlappingTexts is given, together with the picture's text widths.
constexpr int LabelHeight = 15;

// The primitives stay in picture pixels; top and height select the rows that PictureObject scales
// and clips to.
struct SheetPicture {
    std::vector<Primitive> primitives;
    int top = 0;    // the first row drawn on: rows above it are left off the page
    int height = 0; // from `top` down
    bool loadBandsLeftOut = false;
};

// Works on a copy of the beam, so the scales, colours and toggles set for print leave the caller's
// model untouched.
SheetPicture sheetPicture(const BeamModel& beam, const std::optional<SheetSection>& section,
                          const std::string& separator)
{
    auto model = std::make_unique<BeamModel>(beam);
    model->View.QScale = model->View.MScale = PictureScale;
    model->View.MainColor = clBlack;
    model->View.QColor = clRed;
    model->View.MColor = clPurple;
    DrawingView view;
    view.width = PictureWidth;
    view.decimalSeparator = separator;
    view.toggles.QShow = model->QCount <= MaxShownLoadBands;
    // A grid line per load turns a crowded beam into a black block.
    view.toggles.GridShow = model->FCount + model->MCount + model->QCount <= MaxGridLoads;
    view.toggles.DeflectionShow = section.has_value();
    // The band takes the section's Jx and its self weight divided by SelfWeightFactor as the
    // uniform service load.
    if (section)
        view.deflection = {section->outcome.CurrentSection.Jx, section->outcome.SelfWeight / SelfWeightFactor};
    view.height = paintBoxHeight(model->QCount, PictureScale, PictureScale, view.toggles.DeflectionShow);

    SheetPicture picture;
    picture.loadBandsLeftOut = !view.toggles.QShow && model->QCount > 0;
    // Labels are thinned after drawing, measured by the same width function the drawing was laid
    // out with.
    picture.primitives = withoutOverlappingTexts(buildDrawing(*model, view, pictureTextWidth()).primitives,
                                                 pictureTextWidth(), LabelHeight);
    // Example: with 20 hidden bands the beam lies at 490. If a staggered force label at 455 is the
    // highest point, top becomes 447. An empty list would leave INT_MAX, which clamps to
    // view.height and gives a picture of zero height.
    if (picture.loadBandsLeftOut) {
        // The bands' room above the beam stays empty: start the picture at what is drawn.
        int top = INT_MAX;
        for (const Primitive& p : picture.primitives)
            for (const PixelPoint& at : p.points)
                top = std::min(top, at.y);
        picture.top = std::clamp(top - 8, 0, view.height);
    }
    picture.height = view.height - picture.top;
    return picture;
}

// Draws the picture inside the text flow, scaled to the text width and no taller than a page.
class PictureObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // Keeps a reference: the picture must outlive this object and every layout or paint of the
    // document.
    PictureObject(const SheetPicture& picture, double pageHeight) : m_picture(picture), m_pageHeight(pageHeight) {}

    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat&) override
    {
        // The smaller of two fits wins: the text width, or 90 % of the page height. Example: with
        // a text width of 2126 pixels, 2126 / 900 ≈ 2.36 beats 0.9 × 3000 / 800 ≈ 3.4, so an
        // 800-row picture is 2126 × 1890. The max(1, …) keeps a zero height from dividing by zero.
        const double scale =
            std::min(doc->textWidth() / PictureWidth, 0.9 * m_pageHeight / std::max(1, m_picture.height));
        return {PictureWidth * scale, m_picture.height * scale};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override
    {
        // The steps compose in order: move to the object's place, scale picture pixels to it, then
        // lift the picture so that row top lands at the object's top.
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / PictureWidth, rect.height() / m_picture.height);
        painter->translate(0, -m_picture.top);
        const QRect area(0, m_picture.top, PictureWidth, m_picture.height);
        // The clip is in picture coordinates, so the bands above top and anything past the width
        // stay off the page.
        painter->setClipRect(area, Qt::IntersectClip);
        replayDrawing(*painter, m_picture.primitives);
        // Restoring hands the painter back to the text layout unchanged.
        painter->restore();
    }

private:
    const SheetPicture& m_picture;
    double m_pageHeight;
};

QString html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// Escapes its text, so callers pass plain text. Markup such as bold must be built around the cell
// by hand.
QString cell(const QString& text, const char* tag = "td")
{
    return QString("<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
}

QString headerRow(const QStringList& headers)
{
    QString row = "<tr>";
    for (const QString& h : headers)
        row += cell(h, "th");
    return row + "</tr>";
}

// An opening tag only; every user appends the closing tag.
const char* const Table = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">";

// nonZeroRows splits the rows into the ones shown and a count of zero-value rows. Without shown
// rows, a no-loads paragraph replaces the table, and the zero count is noted either way.
QString loadTable(const QString& title, const QStringList& headers, const TableRows& rows,
                  const std::string& separator)
{
    QString text = "<p><b>" + title.toHtmlEscaped() + "</b></p>";
    const ShownRows shown = nonZeroRows(rows, separator);
    if (shown.rows.empty())
        text += "<p>Нагрузок нет.</p>";
    else {
        text += Table + headerRow(headers);
        for (const TableRow& r : shown.rows) {
            text += "<tr>";
            for (const std::string& c : r)
                text += cell(QString::fromStdString(c));
            text += "</tr>";
        }
        text += "</table>";
    }
    if (shown.zeroRows > 0)
        text += QString("<p>Строк с нулевым значением (не учитываются): %1 — не показаны.</p>").arg(shown.zeroRows);
    return text;
}

// A section calculation has the final say; without one, the text says whether the beam was at
// least analysed.
QString conclusionOf(const SheetContents& sheet, const std::optional<SectionCalculation>& calculation)
{
    if (calculation)
        return QString::fromStdString(calculation->conclusion);
    if (sheet.model && sheet.model->Results.CalcDone)
        return "Сечение не подбиралось и не проверялось: расчет содержит исходные данные и эпюры.";
    return "Балка не рассчитана: сечение не подбиралось.";
}

QString titleBlock(const SheetContents& sheet, const std::optional<SectionCalculation>& calculation)
{
    // Blank or whitespace-only values print as a dash. The bold variant writes its own cell
    // because cell would escape the tags.
    const auto row = [](const QString& name, const QString& value, bool bold = false) {
        const QString shown = value.trimmed().isEmpty() ? QString("—") : value;
        return "<tr>" + cell(name) + (bold ? "<td><b>" + shown.toHtmlEscaped() + "</b></td>" : cell(shown)) + "</tr>";
    };
    const SheetTitle& t = sheet.title;
    QString text = "<h2>Расчет однопролетной шарнирно опертой стальной балки</h2>"
                   "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">";
    text += row("Объект", t.object) + row("Элемент", t.element) + row("Разработал", t.author) +
            row("Проверил", t.checker) + row("Дата расчета", sheet.made.toString("dd.MM.yyyy HH:mm")) +
            row("Файл данных", sheet.fileName.isEmpty() ? QString("без имени") : sheet.fileName) +
            row("Вывод", conclusionOf(sheet, calculation), true);
    return text + "</table>";
}

QString initialData(const SheetContents& sheet)
{
    QString text = "<h3>1. Исходные данные</h3>";
    text += "<p>Пролет балки L = " + QString::number(sheet.span) + " мм; шарнирно-неподвижная опора слева, " +
            "шарнирно-подвижная справа. Нагрузки — расчетные, вниз положительные, моменты по часовой стрелке " +
            "положительные.</p>";
    text += loadTable("Сосредоточенные силы", {"№", "Сила, кН", "Привязка, мм"}, sheet.forces, sheet.decimalSeparator);
    text += loadTable("Сосредоточенные моменты", {"№", "Момент, кН·м", "Привязка, мм"}, sheet.moments,
                      sheet.decimalSeparator);
    text += loadTable("Распределенные нагрузки", {"№", "Нагрузка, кН/м", "Начало, мм", "Конец, мм"}, sheet.loads,
                      sheet.decimalSeparator);
    text += "<p><b>Расчетные параметры</b></p>";
    text += Table + headerRow({"Описание", "Значение", "Ед.изм."});
    for (const auto& p : sheet.parameters)
        text += "<tr>" + cell(p[0]) + cell(p[1]) + cell(p[2]) + "</tr>";
    return text + "</table>";
}

// The reactions and extremes with their positions, and the largest deflection of the section.
QString resultsTable(const SheetContents& sheet)
{
    const BeamModel& model = *sheet.model;
    const TBeamResults& r = model.Results;
    if (!r.CalcDone)
        return "<p>Балка не рассчитана: реакций и эпюр нет.</p>";
    const auto nf = [&](double v) {
        return QString::fromStdString(formatNumber(model.Params.NumFormat, v, sheet.decimalSeparator));
    };
    const auto at = [](std::int32_t x) { return " при x = " + QString::number(x) + " мм"; };
    QString text = Table;
    text += "<tr>" + cell("Опорные реакции") + cell("RA = " + nf(r.RA) + " кН") + cell("RB = " + nf(r.RB) + " кН") +
            "</tr>";
    // The extremes print from ShearAt and MomentAt at their stored positions, not from the stored
    // extreme values.
    text += "<tr>" + cell("Поперечная сила") + cell("Qmax = " + nf(ShearAt(model, r.QMax.X)) + " кН" + at(r.QMax.X)) +
            cell("Qmin = " + nf(ShearAt(model, r.QMin.X)) + " кН" + at(r.QMin.X)) + "</tr>";
    text += "<tr>" + cell("Изгибающий момент") +
            cell("Mmax = " + nf(MomentAt(model, r.MMax.X)) + " кН·м" + at(r.MMax.X)) +
            cell("Mmin = " + nf(MomentAt(model, r.MMin.X)) + " кН·м" + at(r.MMin.X)) + "</tr>";
    // The deflection row appears only once an exact deflection is known; its x is rounded to whole
    // millimetres.
    if (sheet.section && sheet.section->outcome.Exact.Known) {
        const ExactDeflection& e = sheet.section->outcome.Exact;
        text += "<tr>" + cell("Прогиб (нормативные нагрузки)") +
                cell("f = " + nf(e.F) + " мм" + at(static_cast<std::int32_t>(std::llround(e.X)))) +
                cell("L/" + QString::number(e.Ratio)) + "</tr>";
    }
    return text + "</table>";
}

QString sectionDesign(const SheetContents& sheet, const std::optional<SectionCalculation>& calculation)
{
    QString text;
    if (!calculation)
        return text + "<p>Сечение не подбиралось и не проверялось.</p>";
    const SectionCalculation& c = *calculation;
    text += "<p><b>" + html(c.section) + "</b></p>";
    text += "<p>Характеристики сечения: " + html(c.properties) + "</p>";
    for (const std::string& line : c.loads)
        text += "<p>" + html(line) + "</p>";
    const TDesignParams& p = sheet.model->Params;
    // Ry and the work-condition factor always print with two decimals, whatever the model's number
    // format.
    text += "<p>Проверки (СП 16.13330): R<sub>y</sub> = " +
            QString::fromStdString(formatNumber("%1.2f", p.Ry, sheet.decimalSeparator)) + " МПа, γ<sub>c</sub> = " +
            QString::fromStdString(formatNumber("%1.2f", p.GammaC, sheet.decimalSeparator)) +
            ", допустимый прогиб L/" + QString::number(p.DeflectionLimit) + ".</p>";
    for (const SheetCheck& check : c.checks) {
        const QString line = html(check.text);
        // Only a check that decides the outcome and fails is set in bold.
        text += "<p>" + (check.decides && !check.holds ? "<b>" + line + "</b>" : line) + "</p>";
    }
    return text + "<p><b>Вывод: " + html(c.conclusion) + "</b></p>";
}

void insertHeading(QTextCursor& cursor, const QString& heading)
{
    // The heading opens a page of its own together with what follows it.
    QTextBlockFormat format;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    format.setBottomMargin(6);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(11);
    cursor.insertBlock(format, bold);
    cursor.insertText(heading, bold);
    cursor.setBlockFormat(format);
}

// Uses a monospaced font so the report's columns stay aligned. An empty report gets a plain note
// in default formats instead.
void appendReport(QTextCursor& cursor, const SheetContents& sheet)
{
    insertHeading(cursor, "Приложение. Отчет о расчете");
    QTextCharFormat mono;
    QFont monoFont("DejaVu Sans Mono", 8);
    monoFont.setHintingPreference(QFont::PreferVerticalHinting);
    mono.setFont(monoFont);
    if (sheet.report.empty()) {
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText("Подбор или проверка сечения не выполнялись.");
        return;
    }
    // One block per line: a page break may fall between lines, never inside one.
    for (const std::string& line : sheet.report) {
        cursor.insertBlock(QTextBlockFormat(), mono);
        cursor.insertText(QString::fromStdString(line), mono);
    }
}

} // namespace

// Real values print with up to 12 significant digits, with the point replaced by the given
// separator.
std::vector<std::array<QString, 3>> designParameterRows(const BeamModel& model, const QString& separator,
                                                        SectionOptions options)
{
    const auto real = [&](double x) { return QString::number(x, 'g', 12).replace('.', separator); };
    const auto yesNo = [](bool on) { return on ? QString("да") : QString("нет"); };
    const TDesignParams& p = model.Params;
    return {
        {"Пролет балки", QString::number(p.Span), "мм"},
        {"Максимальный прогиб:", "1/" + QString::number(p.DeflectionLimit), "пролета"},
        {"Расчетное сопротивление стали Ry", real(p.Ry), "МПа"},
        {"Коэффициент условия работы", real(p.GammaC), ""},
        {"Коэффициент надежности по нагрузке", real(p.GammaF), ""},
        {"Количество цифр после запятой", QString::number(numberFormatDecimals(p.NumFormat)), "цифры"},
        {"Участков аппроксимации распределенной нагрузки", QString::number(model.View.MApproxSegments), ""},
        {"Прогиб по точному расчету (упругая линия)", yesNo(options.ExactDeflection), ""},
        {"Собственный вес балки", yesNo(options.SelfWeight), ""},
    };
}

QByteArray calculationSheetPdf(const SheetContents& sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(Resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter));
    writer.setTitle("Расчет однопролетной балки" + (sheet.title.element.isEmpty() ? "" : " " + sheet.title.element));
    writer.setCreator("Ferun");

    // The printable area in device pixels at the same resolution as the layout.
    const QRect page = writer.pageLayout().paintRectPixels(Resolution);
    QFont bodyFont("DejaVu Sans", 9);
    // The light hinting of Debian's fontconfig on every system, so that lines break at the same words.
    bodyFont.setHintingPreference(QFont::PreferVerticalHinting);
    // Two body-font lines at the bottom of each page are kept out of the body for the footer.
    const int footerHeight = QFontMetrics(bodyFont, &writer).height() * 2;
    const QSizeF body(page.width(), page.height() - footerHeight);

    std::optional<SectionCalculation> calculation;
    if (sheet.section && sheet.model)
        calculation = sectionCalculation(*sheet.model, *sheet.section, sheet.decimalSeparator);

    QTextDocument doc;
    // The layout measures fonts on the PDF device itself, so line breaks match what is printed.
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDefaultFont(bodyFont);
    // Sets the document's page size, so it paginates into exactly the slices the loop below
    // paints.
    doc.setPageSize(body);
    doc.setDocumentMargin(0);
    doc.setDefaultStyleSheet("th { background-color: #e8e8e8; } h2 { font-size: 13pt; } h3 { font-size: 11pt; }");
    std::optional<SheetPicture> picture;
    if (sheet.model)
        picture = sheetPicture(*sheet.model, sheet.section, sheet.decimalSeparator);
    std::optional<PictureObject> pictureObject;
    if (picture) {
        // The handler must be registered before the document lays out the object it draws.
        pictureObject.emplace(*picture, body.height());
        doc.documentLayout()->registerHandler(PictureObjectType, &*pictureObject);
    }

    // The title and initial data go in as one HTML block; the rest is appended at the cursor,
    // after the end.
    doc.setHtml(titleBlock(sheet, calculation) + initialData(sheet));
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    if (picture) {
        insertHeading(cursor, "2. Расчетная схема и эпюры");
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        QTextCharFormat object;
        object.setObjectType(PictureObjectType);
        // The object-replacement character with this format is where the layout calls
        // PictureObject to size and draw the picture.
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
        QString below = "<p>Эпюры от расчетных нагрузок; Q — кН, M — кН·м, положительный момент растягивает нижние "
                        "волокна.";
        if (sheet.section)
            below += " Эпюра прогибов (Эп.f) — упругая линия принятого сечения от нормативных нагрузок, мм; "
                     "штриховая линия — допустимый прогиб.";
        if (picture->loadBandsLeftOut)
            below += QString(" Распределенные нагрузки (%1) на схеме не показаны — см. таблицу исходных данных.")
                         .arg(sheet.model->QCount);
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertHtml(below + "</p>");
        cursor.insertBlock(QTextBlockFormat());
        // resultsTable is reached only with a model, since a picture exists only then.
        cursor.insertHtml(resultsTable(sheet));
    }
    insertHeading(cursor, "3. Подбор и проверка сечения");
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertHtml(sectionDesign(sheet, calculation));
    appendReport(cursor, sheet);

    // Opened after the whole document is built, so pageCount covers every section.
    QPainter painter(&writer);
    const int pages = doc.pageCount();
    const QString footerLeft = (sheet.title.element.isEmpty() ? QString() : sheet.title.element + "   ") +
                               (sheet.fileName.isEmpty() ? QString("без имени") : sheet.fileName);
    // Each page shifts the document up by i body heights, draws that slice, then prints the footer
    // under the body.
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.save();
        // The layout paints every block that touches the rectangle, its bottom edge included: a block
        // that opens the next page exactly there would print (invisibly, yet in the text) on this one.
        painter.setClipRect(QRectF(QPointF(0, 0), body));
        painter.translate(0, -i * body.height());
        doc.drawContents(&painter, QRectF(0, i * body.height(), body.width(), body.height() - 0.5));
        painter.restore();
        painter.setFont(bodyFont);
        const QRectF footer(0, body.height(), body.width(), footerHeight);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, footerLeft);
        // Page numbers count from 1, out of the document's page count.
        painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom, QString("Страница %1 из %2").arg(i + 1).arg(pages));
    }
    painter.end();
    // The buffer writes into bytes, which hold the whole PDF once the painter has ended.
    return bytes;
}

} // namespace ferun

#include "CalculationSheet.moc"
