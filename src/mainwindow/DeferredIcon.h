#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <QStyle>
#include <QWidget>

// A standard icon of the widget's style, made when first drawn: the style decodes every size it
// holds of an icon at once, which the window need not wait for before it shows.
class DeferredIcon : public QIconEngine {
public:
    static QIcon of(const QWidget& widget, QStyle::StandardPixmap which);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

private:
    DeferredIcon(const QWidget& widget, QStyle::StandardPixmap which)
        : widget_(&widget)
        , which_(which)
    {}
    const QIcon& made();

    QPointer<const QWidget> widget_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
};
