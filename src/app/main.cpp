#include "AppContext.h"
#include "HospitalCreator.h"
#include "ReportRunner.h"
#include "SessionState.h"
#include "WindowNavigator.h"
#include "clsCurrentUser.h"
#include "clsFunction.h"
#include "mdiMain.h"
#include "modHeartStart.h"
#include "ui/DatabaseBoundary.h"
#include "ui/ProgramFolder.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("EyeCenter"));
    QApplication::setApplicationName(QStringLiteral("EyeCenter"));
    // Every window, the frames of the child windows included, shows the program's own icon.
    QApplication::setWindowIcon(QIcon(ProgramFolder::file(QStringLiteral("/eyecenter.svg"))));

    WidgetPrompt prompt;
    WidgetDialogs dialogs;
    Clock clock;
    AppContext context(prompt, dialogs, clock);
    // The first log-in to the embedded hospital makes the demo hospital.
    std::unique_ptr<SessionState> session = modHeartStart::Main(context, [](clsCurrentUser& user) {
        user.setDemoFolderPreparer([](const QString& folder) {
            hospitaldb::HospitalCreator::create(folder, hospitaldb::DemoSize::Demo, false);
        });
    });
    if (!session)
        return 0;
    clsFunction function(*session->connection);
    context.setSession(session.get());
    context.setFunction(&function);
    ReportRunner reports(prompt, dialogs, clock);
    reports.setSession(session->connection, session->Company, session->Address1);
    context.setReports(&reports);

    mdiMain window(context);
    WindowNavigator navigator(context, window);
    context.setNavigator(&navigator);
    navigator.bindCommands();
    window.show();
    window.activateWindow();
    // The last guard: a failure no window caught is told, and the run still logs out.
    try {
        return QApplication::exec();
    } catch (const std::exception& failure) {
        DatabaseBoundary::tell(prompt, failure);
        modHeartStart::LogOut(context);
        return 1;
    }
}
