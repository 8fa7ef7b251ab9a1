/*
 * Builds the patient type combo box, with items in the order of PatientTypeBox::Index, and wires
 * one callback both to picking from the list and to pressing Enter on the box.
 */
#include "PatientTypeBox.h"

#include <QComboBox>
#include <QKeyEvent>

namespace {

// Enter on the closed box chooses the type shown; the box would otherwise ignore it.
class EnterChooses : public QObject {
public:
    // Parented to the box, so the filter is deleted along with it.
    EnterChooses(QComboBox* box, std::function<void()> chosen)
        : QObject(box)
        , chosen_(std::move(chosen))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        // Other events and other keys pass through. Return and Enter are consumed after the
        // callback runs.
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        chosen_();
        return true;
    }

private:
    std::function<void()> chosen_;
};

} // namespace

namespace PatientTypeBox {

QComboBox* create()
{
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("cboPatientType"));
    box->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    return box;
}

void onChosen(QComboBox* box, std::function<void()> chosen)
{
    // activated fires on each user pick, even a repeat of the current item; the index is dropped.
    QObject::connect(box, &QComboBox::activated, box, [chosen](int) { chosen(); });
    new EnterChooses(box, std::move(chosen));
}

} // namespace PatientTypeBox
