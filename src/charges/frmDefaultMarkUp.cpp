/*
 * Edits the three default mark-ups held in the shared DefaultMarkUps. Each box writes its value
 * there on every keystroke, SAVE keeps the values and closes the window, and each way out without
 * SAVE drops whatever was not kept.
 */
#include "frmDefaultMarkUp.h"

#include "Navigator.h"
#include "ui/ChildWindow.h"
#include "ui/EnterMovesFocus.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmDefaultMarkUp::frmDefaultMarkUp(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDefaultMarkUp"));
    setWindowTitle(QStringLiteral("Default Mark Up Value"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Dropping first means the boxes built next show the kept values, not edits left behind by an
    // earlier window.
    DefaultMarkUps::shared().dropUnkept();
    buildControls();
    EnterMovesFocus::install(this);
}

// A window taken down without being closed (with the main window) drops what was not saved.
frmDefaultMarkUp::~frmDefaultMarkUp()
{
    DefaultMarkUps::shared().dropUnkept();
}

void frmDefaultMarkUp::open(Navigator& navigator)
{
    QWidget* window = navigator.findChildWindow(QStringLiteral("frmDefaultMarkUp"));
    navigator.showChildWindow(window ? window : new frmDefaultMarkUp);
}

void frmDefaultMarkUp::buildControls()
{
    auto* layout = new QGridLayout(this);
    const std::array<QString, 3> captions{QStringLiteral("INPATIENT MARK UP"),
                                          QStringLiteral("OUTPATIENT MARK UP"),
                                          QStringLiteral("ASSESSMENT MARK UP")};
    // The loop index doubles as the DefaultMarkUps::Kind, so enumerators 0 to 2 must follow the
    // order of the captions.
    for (int index = 0; index < int(boxes_.size()); ++index) {
        const auto kind = static_cast<DefaultMarkUps::Kind>(index);
        auto* box = new QLineEdit(DefaultMarkUps::shared().value(kind));
        box->setObjectName(QStringLiteral("txtMarkup%1").arg(index));
        box->setAlignment(Qt::AlignCenter);
        // Connected only after the box is filled, so the initial text is not written back as an
        // edit.
        connect(box, &QLineEdit::textChanged, this,
                [kind](const QString& text) { DefaultMarkUps::shared().setValue(kind, text); });
        auto* caption = new QLabel(captions[index]);
        caption->setBuddy(box);
        layout->addWidget(caption, 0, index, Qt::AlignCenter);
        layout->addWidget(box, 1, index);
        boxes_[index] = box;
    }
    cmOK = new QPushButton(QStringLiteral("SAVE"));
    cmOK->setObjectName(QStringLiteral("cmOK"));
    cmOK->setAutoDefault(true);
    layout->addWidget(cmOK, 2, 1);
    connect(cmOK, &QPushButton::clicked, this, &frmDefaultMarkUp::cmOK_Click);
}

void frmDefaultMarkUp::cmOK_Click()
{
    DefaultMarkUps::shared().keep();
    // Disabled after keep so that no keystroke can change the values before the window goes.
    for (QLineEdit* box : boxes_)
        box->setEnabled(false);
    closeChildWindow(this);
}

void frmDefaultMarkUp::closeEvent(QCloseEvent* event)
{
    // After SAVE the values were already kept; otherwise the typed values are put back to the kept
    // ones.
    DefaultMarkUps::shared().dropUnkept();
    event->accept();
}
