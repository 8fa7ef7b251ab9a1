/*
 * Starts and ends a user session. Main runs the log-in dialog and then, in order, reads the
 * hospital details, builds the session components, connects the supplies lists, records the log-in
 * and connects the patient look-ups. It returns the gathered SessionState, or null. A step that
 * cannot go on shows its message and throws Stop, which Main turns into null, while a database
 * error from any step is told once with its text. LogOut appends the exit to the user's log
 * remarks, closes the log row and releases the components, and each write's database error is told
 * on its own.
 */
#include "AppContext.h"
#include "KeyPress.h"
#include "SessionState.h"
#include "clsCurrentUser.h"
#include "clsDrug.h"
#include "clsFunction.h"
#include "clsListDrugs.h"
#include "clsPatient.h"
#include "clsPatientSearch.h"
#include "clscodesearch.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Sql.h"
#include "modHeartStart.h"

using db::Sql;

namespace modHeartStart {

namespace {

// A start-up step that cannot go on: its message was shown.
struct Stop {};

// Throwing lets a helper deep inside gather end the whole start-up without every caller checking a
// result. Main catches Stop knowing the message is already shown.
void stop(AppContext& context, const QString& message)
{
    context.prompt().tell(message, programTitle, QMessageBox::Critical);
    throw Stop();
}

void readHospitalInformation(AppContext& context, SessionState& state)
{
    db::RowSet info = state.connection->open(
        QStringLiteral("Select * from Patient_Data..tbHospitalInfo"), db::Cursor::Server);
    // Without this row the later steps have no company or server name, so start-up ends here.
    if (info.eof())
        stop(context, QStringLiteral("The hospital information (Patient_Data..tbHospitalInfo) is "
                                     "missing; the program cannot start."));
    state.Company = info.field(QStringLiteral("Company")).toString();
    state.Address1 = info.field(QStringLiteral("Address1")).toString();
    state.MtsServerName = info.field(QStringLiteral("MtsServerName")).toString();
}

void createComponents(AppContext& context, SessionState& state)
{
    state.keyPress = std::make_unique<KeyPress>();
    state.patient = std::make_unique<clsPatient>();
    state.patientSearch = std::make_unique<clsPatientSearch>();
    state.codeSearch = std::make_unique<clscodesearch>(context.dialogs());
    state.drugList = std::make_unique<clsListDrugs>(context.dialogs());
    state.drug = std::make_unique<clsDrug>();
    state.patient->useClock(&context.clock());
    state.patientSearch->useClock(&context.clock());

    // The code search uses the server and company names that readHospitalInformation read, and the
    // session connection. That is why this runs after both are set.
    clscodesearch& codes = *state.codeSearch;
    codes.setMTS_Server(state.MtsServerName);
    codes.setSearchMode(true);
    codes.Initialize_Classes();
    codes.setCompanyName(state.Company);
    codes.setConnection(state.connection);
    codes.setOtherSectionID(QStringLiteral("LR"));
}

void connectSupplies(AppContext& context, SessionState& state)
{
    // Either failure ends start-up. Both components are made in createComponents, so that step
    // must come first.
    if (!state.drugList->InitConnection(state.connection))
        stop(context, QStringLiteral("Cannot load supplies list."));
    if (!state.drug->InitConnect(state.connection))
        stop(context, QStringLiteral("Cannot load supplies information."));
}

// The sequence is read under the saving transaction's lock, so two workstations logging in
// together never draw the same one; the closing of rows left open goes with the new row or not.
void recordLogIn(SessionState& state)
{
    db::Transaction transaction(*state.connection);
    const QString sequence = NextLogSequence(*state.connection);
    state.connection->execute(QStringLiteral("Clinical_Area..SP_Laser_UserLogin ") +
                              Sql::quote(sequence) + QStringLiteral(",") +
                              Sql::quote(state.EmployeeCode) + QStringLiteral(", ") +
                              Sql::quote(QStringLiteral("LogIn:")) + QStringLiteral(", ") +
                              Sql::quote(state.LoginTime) + QStringLiteral(", ''"));
    // The commit comes only after the call succeeds. A db::Error from either statement leaves
    // without committing and goes up to Main's handler.
    transaction.commit();
}

// False when the patient search cannot start; the program then ends without a word.
bool connectPatientLookUps(SessionState& state)
{
    // Both look-up components get the text of the session connection's connection string, not the
    // connection object.
    const QString connectionString = state.connection->connectionString();
    if (!state.patientSearch->InitConnection(connectionString, state.MtsServerName))
        return false;
    state.patient->OpenConnection(connectionString);
    // These pointers are set only after both connections are made, so a failed search start leaves
    // them unset.
    state.admission = &state.patientSearch->Admission();
    state.patientMaster = &state.patient->clsPatientMaster();
    return true;
}

std::unique_ptr<SessionState> gather(AppContext& context,
                                     const std::function<void(clsCurrentUser&)>& prepareLogIn)
{
    auto state = std::make_unique<SessionState>();
    state->user = std::make_unique<clsCurrentUser>(context.dialogs());
    // The hook runs before the department code is set and before ShowMain shows the log-in dialog.
    if (prepareLogIn)
        prepareLogIn(*state->user);
    state->user->setPasswordDeptCode(QStringLiteral("LR"));
    state->user->ShowMain();
    // The log-in time is taken once the dialog returns, whether or not it connected.
    state->LoginTime = Sql::dateTime(context.clock().now());
    // When the user component reports no connection, start-up ends with null and no message from
    // this routine.
    if (!state->user->Connected())
        return nullptr;
    state->connection = state->user->sqlconnection();
    state->connection->setDefaultDatabase(QStringLiteral("CLINICAL_AREA"));
    state->EmployeeCode = state->user->EmployeeCode();
    readHospitalInformation(context, *state);
    createComponents(context, *state);
    connectSupplies(context, *state);
    // The log-in row is written before the patient look-ups connect. If that later step fails,
    // null comes back with the row already recorded.
    recordLogIn(*state);
    if (!connectPatientLookUps(*state))
        return nullptr;
    return state;
}

} // namespace

std::unique_ptr<SessionState> Main(AppContext& context,
                                   const std::function<void(clsCurrentUser&)>& prepareLogIn)
{
    // A Stop means the message was already shown. A db::Error from any step is shown here instead.
    try {
        return gather(context, prepareLogIn);
    } catch (const Stop&) {
        return nullptr;
    } catch (const db::Error& error) {
        context.prompt().tell(QStringLiteral("The program cannot start: %1").arg(error.message()),
                              programTitle, QMessageBox::Critical);
        return nullptr;
    }
}

// Each step is told on its own: a trail that cannot be written still lets the row close.
void LogOut(AppContext& context)
{
    SessionState& state = context.session();
    // Nothing is recorded when the session holds no connection.
    if (!state.connection)
        return;
    // Only db::Error is caught, so releaseComponents still runs after either write fails.
    const auto step = [&context](const std::function<void()>& write) {
        try {
            write();
        } catch (const db::Error& error) {
            context.prompt().tell(
                QStringLiteral("The log-out could not be recorded: %1").arg(error.message()),
                programTitle, QMessageBox::Critical);
        }
    };
    step([&] {
        // This runs before the log-out update, because Update_LogFile reads the remarks of the
        // user's row whose LogOutDate is still null.
        context.function().Update_LogFile(state.EmployeeCode, QStringLiteral("Exit program;"));
    });
    step([&] {
        state.connection->execute(QStringLiteral("Clinical_Area..SP_laser_UserLogin_Update ") +
                                  Sql::quote(state.EmployeeCode));
    });
    state.releaseComponents();
}

} // namespace modHeartStart
