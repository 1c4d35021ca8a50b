// One Enter in a full load table of the main window: the window reads the table, runs the analysis
// and repaints the picture, all before the user can type again.

#include "MainWindow.h"
#include "Registration.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLocale>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWindow>

#include <memory>
#include <stdexcept>
#include <string>

namespace ferun::bench {
namespace {

// Counts the paint events of the picture, so a run that never repainted it is reported, not timed.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

struct LoadedWindow {
    std::unique_ptr<TMainForm> window;
    PaintCounter counter;
};

// The window the Enter benchmark types into, loaded with the beam it runs on and kept while the
// benchmark repeats on that beam; released before the application ends, since widgets cannot
// outlive it.
std::unique_ptr<LoadedWindow> loaded;
std::string loadedBeam;

// The table a beam's Enter edits: its grid, its page and the rows the beam fills it with.
struct EnterTable {
    LoadGrid* grid;
    QWidget* page;
    const TableRows* rows;
};

EnterTable enterTable(TMainForm& window, const BenchBeam& beam)
{
    switch (beam.enterTable) {
    case LoadKind::Force:
        return {window.sgFData, window.tshF, &beam.forces};
    case LoadKind::Moment:
        return {window.sgMData, window.tshM, &beam.moments};
    case LoadKind::Dist:
        break;
    }
    return {window.sgQData, window.tshQ, &beam.loads};
}

// Fills a table the way opening a beam file does: the row count first, then every cell's text.
void fillTable(TMainForm& window, UpDown* count, LoadGrid* grid, const TableRows& rows)
{
    const TableRows typed = withSeparator(rows, QLocale::system().decimalPoint().toStdString());
    count->setPosition(static_cast<int>(typed.size()));
    for (int r = 1; r <= static_cast<int>(typed.size()); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setCell(c, r,
                          QString::fromStdString(typed[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)]));
    window.FMQCountShow(count);
}

// The main window as a user leaves it after opening the beam, running the analysis and fitting the
// picture, with the cursor in the row the beam's Enter edits.
LoadedWindow& windowWith(const BenchBeam& beam)
{
    if (loaded && loadedBeam == beam.name)
        return *loaded;
    loaded.reset();
    auto w = std::make_unique<LoadedWindow>();
    w->window = std::make_unique<TMainForm>();
    TMainForm& window = *w->window;
    window.resize(1200, 800);
    window.show();
    window.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!window.windowHandle() || !window.windowHandle()->isExposed())
        throw std::runtime_error("the main window was never shown");

    window.trbrMApprox->setValue(beam.segments);
    window.model().Params.Span = beam.span;
    window.lvParameter->topLevelItem(0)->setText(1, QString::number(beam.span));
    fillTable(window, window.updnFCount, window.sgFData, beam.forces);
    fillTable(window, window.updnMCount, window.sgMData, beam.moments);
    fillTable(window, window.updnQCount, window.sgQData, beam.loads);
    for (LoadGrid* grid : {window.sgFData, window.sgMData, window.sgQData})
        window.sgDataSet(grid);
    if (window.model().anyTableInvalid())
        throw std::runtime_error("the window refused a table");
    window.RunExecute();
    if (!window.model().Results.CalcDone)
        throw std::runtime_error("the window did not analyse the beam");
    window.ZoomAllExecute();

    const EnterTable table = enterTable(window, beam);
    window.PageControl->setCurrentWidget(table.page);
    table.grid->setFocus();
    // Not the last row: Enter there would add a row and change the beam for the next run.
    const int rows = static_cast<int>(table.rows->size());
    table.grid->moveTo(beam.enterNearEnd ? rows - 1 : rows / 2, 1);
    window.pbUP->installEventFilter(&w->counter);
    QApplication::processEvents();
    loaded = std::move(w);
    loadedBeam = beam.name;
    return *loaded;
}

void enterInTable(benchmark::State& state, const BenchBeam& beam)
{
    LoadedWindow& w = windowWith(beam);
    TMainForm& window = *w.window;
    const EnterTable table = enterTable(window, beam);
    LoadGrid& grid = *table.grid;
    const int rowCount = grid.gridRowCount();
    // The value of the current row is edited before each Enter, between two values, so every
    // Enter changes the beam and its picture is built anew.
    const int row = grid.currentGridRow();
    const QString first = QString::fromStdString(withSeparator({(*table.rows)[static_cast<std::size_t>(row - 1)]},
                                                               QLocale::system().decimalPoint().toStdString())[0][1]);
    const QString values[2] = {first, first + "1"};
    static int edits = 0; // over the repetitions too
    w.counter.paints = 0;
    for (auto _ : state) {
        grid.setCell(1, row, values[++edits % 2]);
        // What the table does with an Enter: the window's handler reads the table and runs the
        // analysis, each asking for a repaint, which the event loop then carries out.
        window.sgDataKeyDown(grid, Qt::Key_Enter);
        window.pbUP->repaint();
        QApplication::processEvents();
    }
    if (grid.gridRowCount() != rowCount)
        state.SkipWithError("the Enter added a row");
    else if (!window.model().Results.CalcDone)
        state.SkipWithError("the Enter did not analyse the beam");
    else if (w.counter.paints == 0)
        state.SkipWithError("the picture was not repainted");
    state.counters["rows"] = rowCount - 1;
}

} // namespace

void registerWindowBenchmarks()
{
    // Only the full tables: the window's own cost is what matters at that size.
    for (const BenchBeam& beam : benchBeams())
        if (beam.full)
            registerBeamBenchmark("Enter", beam, enterInTable);
    for (const BenchBeam& beam : adversarialBeams())
        registerBeamBenchmark("EnterAdversarial", beam, enterInTable);
}

void releaseWindows() { loaded.reset(); }

} // namespace ferun::bench
