/*
 * Icon engine that asks the widget's style for a standard icon only when the icon is first
 * painted, sized or asked for a pixmap, then forwards each call to that icon.
 */
#include "DeferredIcon.h"

#include <QPainter>

QIcon DeferredIcon::of(const QWidget& widget, QStyle::StandardPixmap which)
{
    return QIcon(new DeferredIcon(widget, which));
}

const QIcon& DeferredIcon::made()
{
    // Retried while the stored icon is null; once the widget is gone, calls get an empty icon.
    if (icon_.isNull() && widget_)
        icon_ = widget_->style()->standardIcon(which_);
    return icon_;
}

void DeferredIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    made().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIcon::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return made().actualSize(size, mode, state);
}

QPixmap DeferredIcon::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return made().pixmap(size, mode, state);
}

QPixmap DeferredIcon::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                   qreal scale)
{
    return made().pixmap(size, scale, mode, state);
}

QList<QSize> DeferredIcon::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return made().availableSizes(mode, state);
}
