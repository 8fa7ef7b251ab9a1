/*
 * Loads an on-screen character from a text file and runs its animations and word balloon as one
 * queue of turns. The file is split into bracketed sections: character settings, drawing frames
 * and animations made of frame steps. These fill a window whose top strip is kept for the balloon.
 * Play and Speak queue requests, and nextRequest takes them one at a time. A spoken sentence runs
 * on the balloon timer, and an animation runs on the frame timer through nextStep, each timeout
 * leading on to the next step or request. Frames are rendered on first use, and the window is
 * masked to the shown frame plus the balloon.
 */
#include "Announcer.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTimer>

namespace {

// Height of the strip above the character kept for the balloon; MoveTo, characterRect and
// balloonShape all measure from it.
constexpr int balloonHeight = 64;
// The window is at least this wide, so a narrow character still gets a balloon wide enough to
// read.
constexpr int balloonMinimumWidth = 240;

// A sentence stays long enough to be read, then the next one follows.
int readingTime(const QString& sentence)
{
    // For example, a 20-character sentence stays 1500 + 60 * 20 = 2700 ms.
    return 1500 + 60 * int(sentence.size());
}

// One bracketed header with the file lines that follow it; line is the header's 1-based line
// number, used in load's error messages.
struct Section {
    QString kind;     // character, frame, animation
    QString argument; // the frame's or animation's name
    QStringList lines;
    int line = 0;
};

// A header such as "[frame Smile]" gives kind "frame" (lower-cased) and argument "Smile" (case
// kept). Lines before the first header are dropped. Blank lines and ';' lines are skipped, except
// in frame sections, where every line is kept as part of the drawing's text.
QList<Section> sections(const QString& text)
{
    QList<Section> found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QStringList words =
                line.mid(1, line.size() - 2).simplified().split(QLatin1Char(' '));
            // value() gives an empty string for a missing word, so "[character]" has an empty
            // argument; i + 1 turns the zero-based index into a line number.
            found.append({words.value(0).toLower(), words.value(1), {}, i + 1});
        } else if (!found.isEmpty() && (found.last().kind == QLatin1String("frame") ||
                                        !(line.isEmpty() || line.startsWith(QLatin1Char(';'))))) {
            // The untrimmed line is kept, so a frame's drawing text keeps its indentation.
            found.last().lines.append(lines[i]);
        }
    }
    return found;
}

} // namespace

// The window flags keep the character on top, without a frame and without taking focus from the
// window the clerk is typing in.
Announcer::Announcer()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    tmrFrame_ = new QTimer(this);
    tmrFrame_->setObjectName(QStringLiteral("tmrFrame"));
    // Both timers are single-shot: every step or sentence arms its timer again, so a timeout fires
    // once per turn.
    tmrFrame_->setSingleShot(true);
    connect(tmrFrame_, &QTimer::timeout, this, &Announcer::nextStep);
    tmrBalloon_ = new QTimer(this);
    tmrBalloon_->setObjectName(QStringLiteral("tmrBalloon"));
    tmrBalloon_->setSingleShot(true);
    connect(tmrBalloon_, &QTimer::timeout, this, &Announcer::nextRequest);
}

Announcer::~Announcer() = default;

// On any failure the unique_ptr is dropped, and the renderers parented to the character go with
// it.
std::unique_ptr<Announcer> Announcer::load(const QString& path, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = path + QStringLiteral(": ") + why;
        return nullptr;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    std::unique_ptr<Announcer> announcer(new Announcer);
    // Sections are handled in file order: frames need the size read before them, and animation
    // steps may only name frames read earlier.
    for (const Section& section : sections(QString::fromUtf8(file.readAll()))) {
        const QString where = QStringLiteral("line %1: ").arg(section.line);
        if (section.kind == QLatin1String("character")) {
            for (const QString& line : section.lines) {
                // The key is the text before the first '=' and the value is all after it, so a
                // value may itself contain '='.
                const QString key = line.section(QLatin1Char('='), 0, 0).trimmed().toLower();
                const QString value = line.section(QLatin1Char('='), 1).trimmed();
                if (key == QLatin1String("name"))
                    announcer->name_ = value;
                else if (key == QLatin1String("size"))
                    announcer->size_ = QSize(value.section(QLatin1Char(' '), 0, 0).toInt(),
                                             value.section(QLatin1Char(' '), 1, 1).toInt());
                else
                    return fail(where + QStringLiteral("unknown setting ") + key);
            }
        } else if (section.kind == QLatin1String("frame")) {
            // Frames are rendered at the character's size, so the size must come first.
            if (announcer->size_.isEmpty())
                return fail(where + QStringLiteral("a frame before the character's size"));
            auto* drawing =
                new QSvgRenderer(section.lines.join(QLatin1Char('\n')).toUtf8(), announcer.get());
            if (!drawing->isValid())
                return fail(where + QStringLiteral("frame ") + section.argument +
                            QStringLiteral(" is not a valid drawing"));
            // The picture and shape stay empty until drawn() first needs the frame.
            announcer->frames_.insert(section.argument,
                                      {.drawing = drawing, .picture = {}, .shape = {}});
            // The first frame read becomes the rest frame, shown before any animation has played.
            if (announcer->restFrame_.isEmpty())
                announcer->restFrame_ = section.argument;
        } else if (section.kind == QLatin1String("animation")) {
            // operator[] creates the animation, so a section with no steps still counts as a known
            // animation, and a repeated name adds its steps to the same list.
            QList<Step>& steps = announcer->animations_[section.argument];
            for (const QString& line : section.lines) {
                const QStringList words = line.simplified().split(QLatin1Char(' '));
                // Each step reads "frame milliseconds", for example "Wave 120"; the duration must
                // be positive.
                if (words.size() != 2 || !announcer->frames_.contains(words[0]) ||
                    words[1].toInt() <= 0)
                    return fail(where + QStringLiteral("bad step \"") + line.trimmed() +
                                QStringLiteral("\" of animation ") + section.argument);
                steps.append({words[0], words[1].toInt()});
            }
        } else {
            return fail(where + QStringLiteral("unknown section ") + section.kind);
        }
    }
    // A frame cannot be read without a size, so a non-empty rest frame also proves the size was
    // set.
    if (announcer->name_.isEmpty() || announcer->restFrame_.isEmpty())
        return fail(QStringLiteral("a character needs a name, a size and a frame"));
    announcer->setObjectName(announcer->name_);
    // For example, a 96 x 128 character gets a 240 x 192 window.
    announcer->resize(qMax(balloonMinimumWidth, announcer->size_.width()),
                      balloonHeight + announcer->size_.height());
    announcer->frame_ = announcer->restFrame_;
    return announcer;
}

void Announcer::Show()
{
    // The mask is set before showing, so the window never appears uncut.
    updateShape();
    show();
}

// Everything queued is dropped and busy_ is cleared, so the next Play or Speak starts at once; the
// frame shown stays as it was.
void Announcer::Hide()
{
    tmrFrame_->stop();
    tmrBalloon_->stop();
    requests_.clear();
    busy_ = false;
    balloon_.clear();
    updateShape();
    hide();
}

void Announcer::MoveTo(int x, int y)
{
    // y is the character's top, so the window starts balloonHeight above it; for example, y = 500
    // puts the window at 436.
    move(x, y - balloonHeight);
}

// The name is checked here, so nextStep's lookup always finds the animation.
bool Announcer::Play(const QString& animation)
{
    if (!animations_.contains(animation))
        return false;
    enqueue({.speak = false, .text = animation});
    return true;
}

void Announcer::Speak(const QString& sentence)
{
    enqueue({.speak = true, .text = sentence});
}

// When idle, the request starts at once; otherwise it waits until a timer leads to nextRequest.
void Announcer::enqueue(const Request& request)
{
    requests_.append(request);
    if (!busy_)
        nextRequest();
}

// Reached from enqueue, from the balloon timeout and from the end of an animation. Each turn
// closes the balloon first. With nothing queued, busy_ becomes false and the last frame stays
// shown. The animation branch returns early because nextStep redraws.
void Announcer::nextRequest()
{
    tmrFrame_->stop();
    tmrBalloon_->stop();
    balloon_.clear();
    busy_ = !requests_.isEmpty();
    if (busy_) {
        const Request request = requests_.takeFirst();
        if (request.speak) {
            balloon_ = request.text;
            tmrBalloon_->start(readingTime(balloon_));
        } else {
            animation_ = request.text;
            // Starts at -1 so that nextStep's increment shows step 0 first.
            step_ = -1;
            nextStep();
            return;
        }
    }
    updateShape();
    update();
}

// Each call shows the next step's frame for that step's duration. Past the last step, frame_ keeps
// the last frame and the queue moves on, so an animation with no steps passes straight to the next
// request.
void Announcer::nextStep()
{
    const QList<Step>& steps = animations_[animation_];
    if (++step_ >= steps.size()) {
        nextRequest();
        return;
    }
    frame_ = steps[step_].frame;
    tmrFrame_->start(steps[step_].milliseconds);
    updateShape();
    update();
}

// Renders a frame on first use at the character's size into a transparent pixmap and caches it.
// The pixmap's mask gives the shape: the drawn pixels, without the transparent ones.
const Announcer::Frame& Announcer::drawn(const QString& name)
{
    Frame& frame = frames_[name];
    if (frame.picture.isNull()) {
        frame.picture = QPixmap(size_);
        frame.picture.fill(Qt::transparent);
        QPainter painter(&frame.picture);
        frame.drawing->render(&painter);
        painter.end();
        frame.shape = QRegion(frame.picture.mask());
    }
    return frame;
}

QRect Announcer::characterRect() const
{
    return QRect(QPoint(0, balloonHeight), size_);
}

QPainterPath Announcer::balloonShape() const
{
    // The box is inset by 1 so the pen fits inside. It ends 14 above the strip's bottom to leave
    // room for the pointer: with a height of 64 the box runs from y 1 to 51, and the tip is at 63.
    const QRectF box(1, 1, width() - 2, balloonHeight - 14);
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    // The pointer sits 40 from the left, or at half the character's width when that is smaller;
    // for example, a width of 60 gives 30.
    const double tip = qMin(40.0, size_.width() / 2.0);
    QPainterPath pointer;
    // The pointer starts 1 above the box's bottom, so the two overlap and the united path has no
    // gap.
    pointer.moveTo(tip - 8, box.bottom() - 1);
    pointer.lineTo(tip, balloonHeight - 1);
    pointer.lineTo(tip + 8, box.bottom() - 1);
    pointer.closeSubpath();
    return shape.united(pointer);
}

void Announcer::updateShape()
{
    // The frame's shape is in pixmap coordinates, so it is shifted down below the balloon strip.
    QRegion shape = drawn(frame_).shape.translated(characterRect().topLeft());
    if (!balloon_.isEmpty())
        shape += QRegion(balloonShape().toFillPolygon().toPolygon());
    setMask(shape);
}

void Announcer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(characterRect().topLeft(), drawn(frame_).picture);
    if (balloon_.isEmpty())
        return;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 255, 225));
    painter.drawPath(balloonShape());
    // Text stays inside the balloon body with a margin and wraps; it leaves out the pointer area.
    painter.drawText(QRectF(9, 5, width() - 18, balloonHeight - 22),
                     Qt::AlignCenter | Qt::TextWordWrap, balloon_);
}

void Announcer::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a double click on the character counts, not one on the balloon.
    if (characterRect().contains(event->position().toPoint()))
        emit doubleClicked();
}
