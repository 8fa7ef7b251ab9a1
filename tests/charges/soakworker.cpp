// One workstation of the soak test: logs in on a hospital that other programs share and saves
// in-patient charges through the real save, clicking Save again, as a clerk would, whenever the
// save tells that another workstation was saving. Prints each reference number it saved and
// "busy" for each try that was told to retry.
#include "RequestSave.h"
#include "SessionFixture.h"
#include "SessionState.h"

#include <QApplication>
#include <QTextStream>

namespace {

ChargeLine line(const QString& dept, const QString& code, double price, const QString& revenue)
{
    return {.deptId = dept,
            .code = code,
            .description = code,
            .type = QStringLiteral("STATION"),
            .quantity = 1,
            .price = price,
            .amount = price,
            .revenue = revenue};
}

// Admission 400031 of the demo hospital: two procedures and one medicine.
RequestDraft draft()
{
    RequestDraft draft;
    draft.hospNum = QStringLiteral("00100000");
    draft.idNum = QStringLiteral("400031");
    draft.patIdNum = QStringLiteral("400031");
    draft.room = QStringLiteral("402");
    draft.doctorId = QStringLiteral("1106");
    draft.lines = {line("LR", "LR17", 1500, "LR"), line("LR", "LR03", 2200, "LR"),
                   line("LM", "100101", 330.40, "")};
    return draft;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: eyecenter-test-soakworker FOLDER SAVES\n";
        return 2;
    }
    SessionFixture workstation(arguments[1]);
    workstation.scriptLogIn();
    if (!workstation.startUp()) {
        QTextStream(stderr) << "the log-in failed\n";
        return 1;
    }
    QTextStream out(stdout);
    const RequestDraft charge = draft();
    for (int saved = 0; saved < arguments[2].toInt();) {
        workstation.prompt.clear();
        const std::optional<QString> refNum =
            RequestSave(workstation.context).saveAndTell(charge, {});
        if (refNum) {
            out << *refNum << Qt::endl;
            ++saved;
            continue;
        }
        const QString told = workstation.prompt.shown().value(0).text;
        if (!told.startsWith(QLatin1String("Another workstation is saving"))) {
            QTextStream(stderr) << "the save failed: " << told << '\n';
            return 1;
        }
        out << "busy" << Qt::endl;
    }
    return 0;
}
