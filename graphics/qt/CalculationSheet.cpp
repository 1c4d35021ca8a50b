#include "CalculationSheet.h"

#include "NumberFormat.h"
#include "PainterReplay.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

namespace ferun {
namespace {

constexpr int Resolution = 300; // dots per inch of the layout; text and lines stay vectors
constexpr double MarginMm = 15.0;
constexpr int PictureObjectType = QTextFormat::UserObject + 1;

// Draws the scheme and diagrams inside the text flow, scaled to the text width and no taller than a
// page, so the layout moves it whole to the next page rather than cutting it.
class PictureObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    PictureObject(const SheetContents& sheet, double pageHeight) : m_sheet(sheet), m_pageHeight(pageHeight) {}

    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat&) override
    {
        const double width = doc->textWidth();
        const double scale = std::min(width / m_sheet.view.width, 0.9 * m_pageHeight / m_sheet.view.height);
        return {m_sheet.view.width * scale, m_sheet.view.height * scale};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override
    {
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / m_sheet.view.width, rect.height() / m_sheet.view.height);
        const QRect picture(0, 0, m_sheet.view.width, m_sheet.view.height);
        painter->fillRect(picture, m_sheet.background);
        painter->setClipRect(picture, Qt::IntersectClip);
        replayDrawing(*painter, buildDrawing(*m_sheet.model, m_sheet.view, pictureTextWidth()).primitives);
        painter->restore();
    }

private:
    const SheetContents& m_sheet;
    double m_pageHeight;
};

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

QString loadTable(const QString& title, const QStringList& headers, const TableRows& rows)
{
    QString html = "<h3>" + title.toHtmlEscaped() + "</h3>";
    if (rows.empty())
        return html + "<p>Нагрузок нет.</p>";
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">" + headerRow(headers);
    for (const TableRow& r : rows) {
        html += "<tr>";
        for (const std::string& c : r)
            html += cell(QString::fromStdString(c));
        html += "</tr>";
    }
    return html + "</table>";
}

QString bodyHtml(const SheetContents& sheet)
{
    const QString name = sheet.fileName.isEmpty() ? QString("без имени") : sheet.fileName;
    QString html = "<h2>Расчет однопролетной балки</h2>"
                   "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">" +
                   QString("<tr>%1%2</tr>").arg(cell("Файл данных"), cell(name)) +
                   QString("<tr>%1%2</tr>").arg(cell("Дата расчета"), cell(sheet.made.toString("dd.MM.yyyy HH:mm"))) +
                   "</table>";
    html += "<h3>Пролет балки: " + QString::number(sheet.span) + " мм</h3>";
    html += loadTable("Сосредоточенные силы", {"№", "Сила, кН", "Привязка, мм"}, sheet.forces);
    html += loadTable("Сосредоточенные моменты", {"№", "Момент, кН*м", "Привязка, мм"}, sheet.moments);
    html += loadTable("Распределенные нагрузки", {"№", "Нагрузка, кН/м", "Прив.нач, мм", "Прив.кон, мм"}, sheet.loads);
    html += "<h3>Расчетные параметры</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">" +
            headerRow({"Описание", "Значение", "Ед.изм."});
    for (const auto& p : sheet.parameters)
        html += "<tr>" + cell(p[0]) + cell(p[1]) + cell(p[2]) + "</tr>";
    return html + "</table>";
}

void appendReport(QTextCursor& cursor, const SheetContents& sheet)
{
    // The report starts a page of its own rather than leaving its heading alone under the picture.
    QTextBlockFormat heading;
    heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(heading);
    cursor.insertHtml("<h3>Отчет о расчете</h3>");
    QTextCharFormat mono;
    mono.setFont(QFont("DejaVu Sans Mono", 8));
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

std::vector<std::array<QString, 3>> designParameterRows(const BeamModel& model, const QString& separator)
{
    const auto real = [&](double x) { return QString::number(x, 'g', 12).replace('.', separator); };
    const TDesignParams& p = model.Params;
    return {
        {"Пролет балки", QString::number(p.Span), "мм"},
        {"Максимальный прогиб:", "1/" + QString::number(p.DeflectionLimit), "пролета"},
        {"Расчетное сопротивление стали Ry", real(p.Ry), "МПа"},
        {"Коэффициент условия работы", real(p.GammaC), ""},
        {"Коэффициент надежности по нагрузке", real(p.GammaF), ""},
        {"Количество цифр после запятой", QString::number(numberFormatDecimals(p.NumFormat)), "цифры"},
        {"Участков аппроксимации распределенной нагрузки", QString::number(model.View.MApproxSegments), ""},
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
    writer.setTitle("Расчет однопролетной балки");
    writer.setCreator("Ferun");

    const QRect page = writer.pageLayout().paintRectPixels(Resolution);
    QFont bodyFont("DejaVu Sans", 9);
    const int footerHeight = QFontMetrics(bodyFont, &writer).height() * 2;
    const QSizeF body(page.width(), page.height() - footerHeight);

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDefaultFont(bodyFont);
    doc.setPageSize(body);
    doc.setDocumentMargin(0);
    doc.setDefaultStyleSheet("th { background-color: #e8e8e8; } h2 { font-size: 14pt; } h3 { font-size: 10pt; }");
    PictureObject picture(sheet, body.height());
    doc.documentLayout()->registerHandler(PictureObjectType, &picture);

    doc.setHtml(bodyHtml(sheet));
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    if (sheet.model) {
        // The picture and its heading open a page together: the layout would move a picture that does
        // not fit the rest of a page on and leave the heading behind.
        QTextBlockFormat heading;
        heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.insertBlock(heading);
        cursor.insertHtml("<h3>Расчетная схема и эпюры</h3>");
        cursor.insertBlock(QTextBlockFormat());
        QTextCharFormat object;
        object.setObjectType(PictureObjectType);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
    }
    appendReport(cursor, sheet);

    QPainter painter(&writer);
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.save();
        painter.translate(0, -i * body.height());
        doc.drawContents(&painter, QRectF(QPointF(0, i * body.height()), body));
        painter.restore();
        painter.setFont(bodyFont);
        painter.drawText(QRectF(0, body.height(), body.width(), footerHeight), Qt::AlignRight | Qt::AlignBottom,
                         QString("Страница %1 из %2").arg(i + 1).arg(pages));
    }
    painter.end();
    return bytes;
}

} // namespace ferun

#include "CalculationSheet.moc"
