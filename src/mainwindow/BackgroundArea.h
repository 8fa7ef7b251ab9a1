#pragma once

#include <QMdiArea>
#include <QPixmap>

// The frame's work area: a plain colour with the department's picture in the middle.
class BackgroundArea : public QMdiArea {
    Q_OBJECT

public:
    explicit BackgroundArea(QWidget* parent = nullptr);
    // The picture is decoded when first drawn, after the window shows.
    void loadPicture(const QString& path);
    const QPixmap& picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable QString pending_;
    mutable QPixmap picture_;
};
