// The picture pane: painting, the scale track bars, the fit, the scaling keys, panning with the
// mouse and the read-out of Q(x) and M(x) under the pointer.

#include "MainWindow.h"

#include "Cursors.h"
#include "PainterReplay.h"
#include "SectionJudge.h"
#include "ViewControl.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace ferun {

void TMainForm::connectViewControl()
{
    for (TrackBar* scale : {trbrQScaleCh, trbrMScaleCh})
        connect(scale, &QSlider::valueChanged, this, [this, scale] { command([=, this] { trbrScaleChange(scale); }); });
    connect(trbrImageWidth, &QSlider::valueChanged, this, [this] { command([this] { trbrImageWidthChange(); }); });
    ScrollBoxImage->installEventFilter(this);
    connect(ZoomAll, &QAction::triggered, this, [this] { command([this] { ZoomAllExecute(); }); });

    trbrImageWidth->setCursor(ferunCursor(CursorId::CUR_IMGWIDTH));
    trbrQScaleCh->setCursor(ferunCursor(CursorId::CUR_SCALEQ));
    trbrMScaleCh->setCursor(ferunCursor(CursorId::CUR_SCALEM));

    pbUP->onPaint = [this](QPainter& painter, const QRect& exposed) { pbUPPaint(painter, exposed); };
    pbUP->onMouseDown = [this](QMouseEvent* e) { pbUPMouseDown(e); };
    pbUP->onMouseMove = [this](QMouseEvent* e) { pbUPMouseMove(e); };
    pbUP->onMouseUp = [this](QMouseEvent* e) { pbUPMouseUp(e); };

    // The window sees every key before its controls.
    qApp->installEventFilter(this);
}

QColor TMainForm::backgroundColor() const { return ScrollBoxImage->viewport()->palette().color(QPalette::Window); }

void TMainForm::setBackgroundColor(const QColor& color)
{
    QPalette palette = ScrollBoxImage->viewport()->palette();
    palette.setColor(QPalette::Window, color);
    ScrollBoxImage->viewport()->setPalette(palette);
    ScrollBoxImage->viewport()->setBackgroundRole(QPalette::Window);
    ScrollBoxImage->viewport()->setAutoFillBackground(true);
}

DrawingView TMainForm::drawingView() const
{
    DrawingView view;
    view.width = pbUP->width();
    view.height = pbUP->height();
    view.toggles = {tbFShow->isChecked(),      tbMShow->isChecked(),    tbQShow->isChecked(),
                    tbNumberShow->isChecked(), tbGridShow->isChecked(), tbMApproxShow->isChecked(),
                    tbDeflectionShow->isChecked()};
    view.decimalSeparator = decimalSeparator().toStdString();
    // The band draws the current section's elastic line with the own weight it was checked with.
    if (view.toggles.DeflectionShow)
        view.deflection = {Section.CurrentSection.Jx, Section.SelfWeight / SelfWeightFactor};
    return view;
}

int TMainForm::pictureHeight() const
{
    return paintBoxHeight(m_model->QCount, m_model->View.QScale, m_model->View.MScale, tbDeflectionShow->isChecked());
}

void TMainForm::sizePictureForBand()
{
    // A picture fitted to the view is fitted again, band and all; one larger than the view keeps its
    // scales and grows or shrinks by the band.
    const int view = ScrollBoxImage->viewport()->height();
    const bool fitted = pbUP->height() <= view;
    pbUP->resize(pbUP->width(), std::max(pictureHeight(), view));
    if (fitted)
        FormResize();
}

void TMainForm::pbUPPaint(QPainter& painter, const QRect& exposed)
{
    // Scrolling and uncovering repaint an unchanged picture: its primitives are built again only
    // when the model or the view differs from what they were built from.
    const DrawingView view = drawingView();
    if (!m_drawn || !(m_drawn->view == view) || !(m_drawn->model == *m_model)) {
        m_drawn.reset();
        m_drawn.emplace(DrawnPicture{*m_model, view, buildDrawing(*m_model, view, pictureTextWidth())});
    }
    if (painter.device()->devicePixelRatio() == 1) {
        painter.drawImage(exposed.topLeft(), renderDrawingRegion(m_drawn->drawing.primitives, pbUP->size(),
                                                                 backgroundColor(), exposed));
    } else { // a scaled screen: the painter scales the picture's lines and texts themselves
        painter.setClipRect(exposed);
        replayDrawing(painter, m_drawn->drawing.primitives);
    }
    if (m_drawn->drawing.clearQDiagramReady)
        m_model->Results.QDiagramReady = false;
}

void TMainForm::trbrScaleChange(QSlider* sender)
{
    if (sender == trbrQScaleCh)
        m_model->View.QScale = sender->value();
    if (sender == trbrMScaleCh)
        m_model->View.MScale = sender->value();
    if (auto* track = qobject_cast<TrackBar*>(sender))
        track->setSelEnd(track->value());
    pbUP->resize(pbUP->width(), pictureHeight());
}

void TMainForm::trbrImageWidthChange() { pbUP->resize(trbrImageWidth->value(), pbUP->height()); }

void TMainForm::ScrollBoxImageResize() { trbrImageWidth->setSelEnd(ScrollBoxImage->width()); }

void TMainForm::ZoomAllExecute()
{
    const QSize client = ScrollBoxImage->viewport()->size();
    pbUP->resize(client.width(), pbUP->height());
    trbrImageWidth->setValue(client.width());
    pbUP->resize(pbUP->width(), client.height());
    trbrQScaleCh->setValue(fitDiagramHeight(client.height(), m_model->QCount, tbDeflectionShow->isChecked()));
    trbrMScaleCh->setValue(trbrQScaleCh->value());
    // When no track bar moved, nothing above has sized the picture for its diagrams or for the
    // narrowest beam the X scale allows: see to both here.
    const PaintBoxSize size = fitPaintBox(pbUP->width(), pbUP->height(), m_model->QCount, m_model->View.QScale,
                                          m_model->View.MScale, tbDeflectionShow->isChecked());
    pbUP->resize(size.width, size.height);
}

void TMainForm::FormResize()
{
    // The first fit can add or remove the scroll bars, which changes the view it fitted.
    ZoomAllExecute();
    ZoomAllExecute();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The fit measures the view, whose size is settled only once the window's layouts have run
    // (at start-up the window is sized before it is shown): fit when the events in hand are done.
    if (m_fitPending)
        return;
    m_fitPending = true;
    QTimer::singleShot(0, this, [this] {
        m_fitPending = false;
        command([this] { FormResize(); });
    });
}

void TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F2) {
        btHidePageControlClick();
        return;
    }
    const auto step = scaleKeyStep(key == Qt::Key_PageUp, key == Qt::Key_PageDown, modifiers & Qt::ControlModifier,
                                   modifiers & Qt::AltModifier, modifiers & Qt::ShiftModifier);
    if (!step)
        return;
    QSlider* track = step->track == ScaleTrack::Q   ? trbrQScaleCh
                     : step->track == ScaleTrack::M ? trbrMScaleCh
                                                    : trbrImageWidth;
    track->setValue(track->value() + step->delta);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBoxImage && event->type() == QEvent::Resize)
        command([this] { ScrollBoxImageResize(); });
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    // A key goes first to the focused control (or to the window when none has the focus); one the
    // control leaves unaccepted travels on to its parents and must not be handled again there.
    QWidget* focus = QApplication::focusWidget();
    const bool firstStop = focus && focus->window() == this ? watched == focus : watched == this;
    if (!firstStop)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    command([=, this] { FormKeyDown(key->key(), key->modifiers()); });
    // A focused track bar would take a scale key as its own page step and undo the scale's change.
    const bool scaleKey = scaleKeyStep(key->key() == Qt::Key_PageUp, key->key() == Qt::Key_PageDown,
                                       key->modifiers() & Qt::ControlModifier, key->modifiers() & Qt::AltModifier,
                                       key->modifiers() & Qt::ShiftModifier)
                              .has_value();
    return scaleKey && qobject_cast<QAbstractSlider*>(focus);
}

void TMainForm::pbUPMouseDown(QMouseEvent* event)
{
    m_model->View.DownX = event->position().toPoint().x();
    m_model->View.DownY = event->position().toPoint().y();
    if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(ferunCursor(CursorId::CUR_PAN));
}

void TMainForm::pbUPMouseUp(QMouseEvent*)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TMainForm::pbUPMouseMove(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) {
        // The paint box moves with the scroll, so the grabbed point stays under the pointer.
        QScrollBar* h = ScrollBoxImage->horizontalScrollBar();
        QScrollBar* v = ScrollBoxImage->verticalScrollBar();
        h->setValue(h->value() + m_model->View.DownX - at.x());
        v->setValue(v->value() + m_model->View.DownY - at.y());
    }
    const std::int32_t x = readoutSection(at.x(), pbUP->width(), m_model->Params.Span);
    stBar->showMessage(QString::fromStdString(readoutText(*m_model, x, decimalSeparator().toStdString())));
}

} // namespace ferun
