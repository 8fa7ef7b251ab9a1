/*
 * MDI work area painted in a fixed frame colour, with a picture decoded on first paint and drawn
 * centred, shrunk to fit but never enlarged.
 */
#include "BackgroundArea.h"

#include <QPainter>

namespace {

const QColor frameColour(54, 89, 131);

} // namespace

BackgroundArea::BackgroundArea(QWidget* parent)
    : QMdiArea(parent)
{
    setBackground(frameColour);
}

void BackgroundArea::loadPicture(const QString& path)
{
    pending_ = path;
    picture_ = QPixmap();
    viewport()->update();
}

const QPixmap& BackgroundArea::picture() const
{
    // The pending path is cleared on the first decode, so a file that fails to load is not
    // retried.
    if (!pending_.isEmpty()) {
        picture_ = QPixmap(pending_);
        pending_.clear();
    }
    return picture_;
}

void BackgroundArea::paintEvent(QPaintEvent* event)
{
    QMdiArea::paintEvent(event);
    if (picture().isNull())
        return;
    QPainter painter(viewport());
    // Example: an 800x600 picture in a 400x400 viewport draws at 400x300; in a 1600x1200 viewport
    // it stays 800x600.
    const QSize size =
        picture_.size().scaled(viewport()->size(), Qt::KeepAspectRatio).boundedTo(picture_.size());
    QRect target(QPoint(), size);
    target.moveCenter(viewport()->rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture_);
}
