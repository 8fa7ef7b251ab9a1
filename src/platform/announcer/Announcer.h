#pragma once

#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <memory>

class QSvgRenderer;
class QTimer;

// A character that announces work to the department: a frameless, see-through top-level window
// that stands at a screen position, plays named animations, says sentences in a word balloon
// and reports a double click. Characters are read from the text files described in
// docs/announcer-characters.md.
class Announcer : public QWidget {
    Q_OBJECT

public:
    // The character of the file; null with the reason in `error` when it cannot be read.
    static std::unique_ptr<Announcer> load(const QString& path, QString* error = nullptr);
    ~Announcer() override;

    const QString& characterName() const { return name_; }
    void Show();
    void Hide();
    // Puts the character's top left corner (below its balloon) at the screen position.
    void MoveTo(int x, int y);
    // Requests run one after another, in the order given, as the character's turns.
    // Plays the animation once, resting on its last frame; false for an unknown name.
    bool Play(const QString& animation);
    // Says the sentence in the word balloon, long enough to be read.
    void Speak(const QString& sentence);

    // The animation playing or last played, and its frame now shown.
    const QString& animation() const { return animation_; }
    const QString& frame() const { return frame_; }
    // The sentence the balloon shows; empty while it is closed.
    const QString& balloonText() const { return balloon_; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // A frame is drawn when first shown: a character may wait all day without showing most of
    // its frames, and loading it then costs only the reading of its drawings.
    struct Frame {
        QSvgRenderer* drawing = nullptr;
        QPixmap picture;
        QRegion shape;
    };
    struct Step {
        QString frame;
        int milliseconds = 0;
    };
    struct Request {
        bool speak = false;
        QString text; // the animation's name or the sentence
    };

    Announcer();
    void enqueue(const Request& request);
    void nextRequest();
    void nextStep();
    const Frame& drawn(const QString& name);
    QRect characterRect() const;
    QPainterPath balloonShape() const;
    // Without a compositor a see-through window shows black: the window is cut to the
    // character and its balloon.
    void updateShape();

    QString name_;
    QSize size_;
    QString restFrame_;
    QHash<QString, Frame> frames_;
    QHash<QString, QList<Step>> animations_;
    QString animation_;
    QString frame_;
    int step_ = 0;
    QList<Request> requests_;
    bool busy_ = false;
    QString balloon_;
    QTimer* tmrFrame_ = nullptr;
    QTimer* tmrBalloon_ = nullptr;
};
