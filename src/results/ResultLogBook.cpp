/*
 * Reads and writes the database side of an exam result. ResultKind gives, per exam type, the
 * result table, the stored procedure that saves it, the result columns in form order and where the
 * saving call's values take a wider separator. ResultLogBook loads the patient, either from the
 * patient master with an admission or outpatient visit or from the cash patient search, along with
 * the exam row from tbLaserMaster and the stored result texts. Saving writes the log book row, the
 * result and, for a new result only, the status updates, all inside one transaction.
 */
#include "ResultLogBook.h"

#include "AppContext.h"
#include "SessionState.h"
#include "clsAdmission.h"
#include "clsCurrentUser.h"
#include "clsPatient.h"
#include "clscodesearch.h"
#include "db/Connection.h"
#include "db/Sql.h"
#include "modHeartStart.h"
#include "ui/BusyPointer.h"

using db::Sql;

namespace {

const QString employeeCode(AppContext& context)
{
    return context.session().EmployeeCode;
}

// Values quoted and joined by "','", or by the wider separator before the listed indexes.
QString joined(const QStringList& values, const QList<int>& spaced = {},
               const QString& wider = QStringLiteral(", "))
{
    QString text;
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += spaced.contains(i) ? wider : QStringLiteral(",");
        text += Sql::quote(values.at(i));
    }
    return text;
}

QString masterRow(const QString& requestNum)
{
    // The request number is trimmed before quoting.
    return QStringLiteral("SELECT * FROM Clinical_area..tbLaserMaster WHERE requestnum = ") +
           Sql::quote(requestNum.trimmed());
}

} // namespace

const ResultKind& ResultKind::visualFields()
{
    // spacedValues count positions in the saving call's values without the leading mode, so 3, 4
    // and 5 put the wider separator before Indication, OD and OS. The columns are read by name and
    // handed to the form by position.
    static const ResultKind kind{
        .resultTable = QStringLiteral("Clinical_area..tbLaserVisual"),
        .resultProcedure = QStringLiteral("Clinical_Area..sp_Laser_VisualField"),
        .columns = {QStringLiteral("Indication"), QStringLiteral("OD"), QStringLiteral("OS"),
                    QStringLiteral("Impression"), QStringLiteral("Interpretation")},
        .spacedValues = {3, 4, 5},
    };
    // As a function-local static, the kind is built once on first call and the returned reference
    // stays valid to program end.
    return kind;
}

const ResultKind& ResultKind::angiography()
{
    static const ResultKind kind{
        .resultTable = QStringLiteral("Clinical_area..tbLaserAngiography"),
        .resultProcedure = QStringLiteral("Clinical_Area..sp_Laser_Angiography"),
        .columns = {QStringLiteral("OU1"), QStringLiteral("OU2"), QStringLiteral("Assessment"),
                    QStringLiteral("Suggestion")},
        .spacedValues = {4},
    };
    // The 4 here falls on OU2, the second result text.
    return kind;
}

ResultLogBook::ResultLogBook(AppContext& context, const ResultKind& kind)
    : context_(context)
    , kind_(kind)
{}

ResultPatient ResultLogBook::loadPatient(const QString& hospNum, const QString& idNum) const
{
    SessionState& session = context_.session();
    ResultPatient patient;
    clsPatientInfo& master = *session.patientMaster;
    // A patient found in the master keeps its address from there, and the cash search is not
    // consulted.
    if (master.LoadPatient(hospNum)) {
        patient = {.hospNum = hospNum,
                   .idNum = QString(),
                   .lastName = master.LastName(),
                   .firstName = master.FirstName(),
                   .middleName = master.MiddleName(),
                   .birthDate = Sql::date(master.BirthDate()),
                   .age = master.Age(),
                   .sex = master.Sex(),
                   .admissionDate = QString(),
                   .room = QString(),
                   .houseStreet = master.Address().HouseStreet(),
                   .barangay = master.Address().Barangay(),
                   .town = master.Address().Town(),
                   .zipCode = master.Address().ZipCode()};
        // An open admission is preferred over an outpatient visit and supplies the room and the
        // admission date.
        if (session.admission->OpenAdmission(idNum)) {
            patient.idNum = idNum;
            patient.room = session.admission->Room().RoomID();
            patient.admissionDate = Sql::date(session.admission->AdmissionDate().date());
            return patient;
        }
        // With no admission, an outpatient visit gives room "OPD" and its AdmDate. With no visit
        // either, the admission number, room and admission date stay empty.
        db::RowSet visit = session.connection->open(QStringLiteral("Cardio..sp_searchoutpatient ") +
                                                    Sql::quote(idNum));
        if (!visit.eof()) {
            patient.idNum = idNum;
            patient.room = QStringLiteral("OPD");
            patient.admissionDate =
                Sql::date(visit.field(QStringLiteral("AdmDate")).toDateTime().date());
        }
        return patient;
    }
    db::RowSet cash = session.connection->open(QStringLiteral("Cardio..sp_searchcashpatient ") +
                                               Sql::quote(hospNum));
    // A patient unknown to both the master and the cash search comes back empty, so the form shows
    // blank boxes.
    if (cash.eof())
        return patient;
    const QDate birth = cash.field(QStringLiteral("BirthDate")).toDateTime().date();
    const QDate today = context_.clock().now().date();
    patient = {.hospNum = hospNum,
               .idNum = idNum,
               .lastName = cash.field(QStringLiteral("LastName")).toString(),
               .firstName = cash.field(QStringLiteral("FirstName")).toString(),
               .middleName = cash.field(QStringLiteral("MiddleName")).toString(),
               .birthDate = birth == QDate(1900, 1, 1) ? QString() : Sql::date(birth),
               .age = QString(),
               .sex = cash.field(QStringLiteral("Sex")).toString(),
               .admissionDate = Sql::date(today),
               .room = QStringLiteral("OPD"),
               .houseStreet = cash.field(QStringLiteral("HouseStreet")).toString(),
               .barangay = cash.field(QStringLiteral("Barangay")).toString(),
               .town = QString(),
               .zipCode = cash.field(QStringLiteral("ZipCode")).toString()};
    patient.age = patient.birthDate.isEmpty()
                      ? cash.field(QStringLiteral("Age")).toString()
                      : QString::number(modHeartStart::AgeFromBirthDate(patient.birthDate, today));
    return patient;
}

LogBookRecord ResultLogBook::loadExam(const QString& requestNum, bool showRecord) const
{
    // For a new result, the server's current time is selected with the row and becomes the
    // proposed result date; an existing result keeps its stored ResultDate.
    const QString statement =
        showRecord
            ? QStringLiteral("SELECT * FROM Clinical_area..tbLaserMaster WHERE requestnum =") +
                  Sql::quote(requestNum)
            : QStringLiteral(
                  "SELECT *, getdate() as [Server Date] FROM Clinical_area..tbLaserMaster "
                  "WHERE requestnum =") +
                  Sql::quote(requestNum);
    db::RowSet row = context_.session().connection->open(statement);
    LogBookRecord record;
    // With no row the record stays empty, and its empty RequestNum makes showExam and load leave
    // the exam boxes and result texts alone.
    if (row.eof())
        return record;
    record.RequestNum = requestNum;
    record.TransDate = row.field(QStringLiteral("TransDate")).toDateTime();
    record.ExamCode = row.field(QStringLiteral("itemid")).toString();
    record.PatientType = row.field(QStringLiteral("PatientType")).toString();
    // When the item code isn't found, ExamName stays empty and a new result gets no FormType.
    const auto exam = context_.session().codeSearch->ItemByCode(record.ExamCode);
    if (exam)
        record.ExamName = exam->Otherrevenue();
    const QString doctorId = row.field(QStringLiteral("DoctorID")).toString();
    // The box gets the result code of the record the look-up in doctorName left current, and only
    // when a name was found.
    if (!doctorId.trimmed().isEmpty()) {
        record.Doctor = doctorName(doctorId);
        if (!record.Doctor.isEmpty())
            record.DoctorID = context_.session().codeSearch->DoctorRecord().ResultCode();
    }
    if (showRecord) {
        record.ResultDate = row.field(QStringLiteral("ResultDate")).toDateTime();
        record.FormType = row.field(QStringLiteral("FormType")).toString();
    } else {
        record.ResultDate = row.field(QStringLiteral("Server Date")).toDateTime();
        record.FormType = exam ? exam->FormType() : QString();
        // Only a new result reads NurseRequestNum, which the status updates use to find the nurse
        // rows.
        record.NurseRequestNum = row.field(QStringLiteral("NurseRequestNum")).toString();
    }
    return record;
}

// The doctor look-up of the exam's own doctor never offers a list.
QString ResultLogBook::doctorName(const QString& doctorId) const
{
    clscodesearch& search = *context_.session().codeSearch;
    // The previous search mode is saved and put back around the look-up, so the form's own doctor
    // and reader look-ups keep theirs.
    const bool listing = search.SearchMode();
    search.setSearchMode(false);
    QString code = doctorId;
    const bool found = search.SearchListing(code, clscodesearch::DoctorListing);
    search.setSearchMode(listing);
    if (!found)
        return {};
    // The name here reads "DR. first last", unlike the "last,first middle" order of the form's own
    // look-ups.
    return QStringLiteral("DR. ") + search.DoctorRecord().FirstName() + QLatin1Char(' ') +
           search.DoctorRecord().LastName();
}

QStringList ResultLogBook::loadResult(const QString& formType, const QString& requestNum) const
{
    db::RowSet row = context_.session().connection->open(
        QStringLiteral("Clinical_Area..sp_Laser_SearchResult ") +
        joined({formType.trimmed(), requestNum.trimmed()}));
    QStringList texts;
    if (row.eof())
        return texts;
    // The texts follow kind_.columns, which is the order in which the form fills its result boxes.
    for (const QString& column : kind_.columns)
        texts.append(row.field(column).toString());
    return texts;
}

void ResultLogBook::save(const ResultDraft& draft) const
{
    // All three steps run inside one transaction; an exception from any step skips commit, and
    // saveAndTell reports the failure.
    db::Transaction transaction(*context_.session().connection);
    AddLogBook(draft);
    saveResult(draft);
    // Status rows are marked only when the result is new, so re-saving an existing result leaves
    // them as they are.
    if (draft.newResult)
        UpdateResultStatus(draft);
    transaction.commit();
}

bool ResultLogBook::saveAndTell(const ResultDraft& draft) const
{
    const QString title = QStringLiteral("Message");
    try {
        // The busy pointer lives only for the save, so it is gone before either message appears.
        BusyPointer busy;
        save(draft);
    } catch (const std::exception&) {
        context_.prompt().tell(QStringLiteral("Data Not Successfully Saved."), title);
        return false;
    }
    context_.prompt().tell(QStringLiteral("Data Successfully Saved."), title);
    return true;
}

void ResultLogBook::AddLogBook(const ResultDraft& draft) const
{
    db::Connection& connection = *context_.session().connection;
    const LogBookRecord& record = draft.record;
    // Mode is "0" when tbLaserMaster has no row for the request and "1" when it has one.
    const QString mode = connection.open(masterRow(draft.record.RequestNum)).eof()
                             ? QStringLiteral("0")
                             : QStringLiteral("1");
    // The wider separator falls before ExamCode (index 4) and the doctor code (index 9). The
    // result date sent here is the loaded one from the record, not the typed one.
    connection.execute(
        QStringLiteral("Clinical_area..sp_Laser_AddLogBook ") +
        joined({mode, draft.hospNum.trimmed(), draft.idNum.trimmed(), record.RequestNum.trimmed(),
                record.ExamCode, Sql::dateTime(record.TransDate), Sql::dateTime(record.ResultDate),
                record.PatientType, employeeCode(context_), draft.doctorCode,
                record.FormType.trimmed(), draft.readerCode},
               {4, 9}, QStringLiteral(",  ")));
}

void ResultLogBook::saveResult(const ResultDraft& draft) const
{
    db::Connection& connection = *context_.session().connection;
    const QString requestNum = draft.record.RequestNum.trimmed();
    // Mode is "0" when the result table has no row whose refnum matches the trimmed request
    // number, and "1" otherwise.
    const QString mode = connection
                                 .open(QStringLiteral("SELECT * FROM ") + kind_.resultTable +
                                       QStringLiteral(" WHERE refnum = ") + Sql::quote(requestNum))
                                 .eof()
                             ? QStringLiteral("0")
                             : QStringLiteral("1");
    // The order is mode, admission number, typed date and time, request number, each result text
    // trimmed, then employee code; the angiography call therefore carries 1 + 3 + 4 + 1 = 9
    // values.
    QStringList values{draft.idNum.trimmed(), Sql::dateTime(draft.resultDateTime), requestNum};
    for (const QString& text : draft.texts)
        values.append(text.trimmed());
    values.append(employeeCode(context_));
    QList<int> spaced;
    for (int index : kind_.spacedValues)
        spaced.append(index + 1);
    connection.execute(kind_.resultProcedure + QLatin1Char(' ') +
                       joined(QStringList{mode} + values, spaced));
}

void ResultLogBook::UpdateResultStatus(const ResultDraft& draft) const
{
    db::Connection& connection = *context_.session().connection;
    const LogBookRecord& record = draft.record;
    // The request is marked "W" and given the loaded ResultDate through an updatable client
    // cursor; a missing row is skipped.
    db::RowSet master =
        connection.open(QStringLiteral("SELECT * FROM Clinical_Area..tbLaserMaster WHERE "
                                       "requestnum =") +
                            Sql::quote(record.RequestNum.trimmed()),
                        db::Cursor::Client, db::Access::Updatable);
    if (!master.eof()) {
        master.setField(QStringLiteral("requeststatus"), QStringLiteral("W"));
        master.setField(QStringLiteral("ResultDate"), record.ResultDate);
        master.update();
    }
    const QString examCode = record.ExamCode.trimmed();
    // The nurse communication row is looked up with the admission number the form was opened with,
    // while the nurse log book below uses the one shown, and the two procedures take their
    // arguments in different orders.
    db::RowSet communication =
        connection.open(QStringLiteral("Cardio..sp_checknursecommunicationfile ") +
                            joined({QStringLiteral("1"), record.PatientType, QStringLiteral("LR"),
                                    examCode, draft.openedIdNum, record.NurseRequestNum}),
                        db::Cursor::Client, db::Access::Updatable);
    if (!communication.eof()) {
        communication.setField(QStringLiteral("RecordStatus"), QStringLiteral("W"));
        communication.update();
    }
    db::RowSet logBook =
        connection.open(QStringLiteral("Cardio..sp_checknurselogbook ") +
                            joined({QStringLiteral("1"), record.PatientType, draft.idNum.trimmed(),
                                    QStringLiteral("LR"), examCode, record.NurseRequestNum}),
                        db::Cursor::Client, db::Access::Updatable);
    // Besides the status and result date, the log book row records the saving employee's code as
    // resultby.
    if (!logBook.eof()) {
        logBook.setField(QStringLiteral("RecordStatus"), QStringLiteral("W"));
        logBook.setField(QStringLiteral("ResultDate"), record.ResultDate);
        logBook.setField(QStringLiteral("resultby"), employeeCode(context_));
        logBook.update();
    }
}
