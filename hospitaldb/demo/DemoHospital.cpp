// The demo hospital, San Isidro Valley Medical Center, as its laser department finds it on
// Friday 11 December 2026 at half past ten in the morning:
// - master files: five nurse stations with rooms of classes A to E, fifteen doctors, ten charge
//   accounts, the laser procedures with rates A to E, result form types and treatment flags,
//   medicines and supplies stocked at locations 161, 28 and 32, revenue codes, holidays;
// - registered patients with admissions (current, billed, on cash basis, discharged) and
//   out-patient visits, walk-in cash patients, and months of charged request lines with their
//   bills, nurse log book entries, stock card movements, results and treatment sessions;
// - the morning's open work: nurse requests, out-patient requests to print, discharge notices,
//   cash assessments waiting at the cashier or for their charges, late charges;
// - employees of the department (log-in 1001, password "demo") and their past log-ins.
// The bench size keeps all of it and grows the registered patients to 200,000 and the request
// lines to 1,000,000 over five years. One fixed seed drives everything, so every run writes
// the same hospital.

#include "DemoHospital.h"

#include "CorrectionCases.h"
#include "DemoTables.h"
#include "LateChargeItems.h"
#include "PasswordHash.h"
#include "TreatmentCases.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace hospitaldb {
namespace {

using namespace demo;

// Row counts for one demo size; historyDays is how many days before the demo's present the
// generated history reaches back.
struct Sizes {
    int registeredPatients;
    int pastAdmissions;
    int visits;
    int cashPatients;
    int requestLines;
    int historyDays;
};

// In member order: 300 registered patients, 30 past admissions, 240 visits, 60 walk-ins, 600
// request lines, and 120 days of history.
constexpr Sizes demoSizes{300, 30, 240, 60, 600, 120};
constexpr Sizes benchSizes{200000, 45000, 150000, 20000, 1000000, 1826};

// splitmix64: small, fast and the same on every platform.
class Random {
public:
    // Each call adds a fixed increment to state_ and mixes the result with shifts and multiplies,
    // so the n-th value depends only on the seed and n. Any draw added or removed anywhere in the
    // generator therefore shifts every value drawn after it.
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // n must be above zero for the modulo. Example: below(3) yields 0, 1 or 2.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    qint64 below64(qint64 n) { return static_cast<qint64>(next() % static_cast<std::uint64_t>(n)); }
    // Both ends are included: between(1, 3) is 1 + below(3), so it yields 1, 2 or 3.
    int between(int low, int high) { return low + below(high - low + 1); }
    // percent(80) holds when below(100) falls in 0..79, which is eighty values out of a hundred.
    bool percent(int chance) { return below(100) < chance; }
    // Draws one index below the container's size. std::size covers both the plain arrays of the
    // demo tables and vectors.
    template <typename Container> const auto& pick(const Container& items)
    {
        return items[static_cast<std::size_t>(below(static_cast<int>(std::size(items))))];
    }

private:
    // The one seed. Every Generator starts from it and draws in a fixed order, so each run writes
    // identical rows.
    std::uint64_t state_ = 0x5eed20261211ULL;
};

// Seconds since 1920-01-01 00:00:00; every generated date, birth dates included, lies between
// then and 2028.
using Stamp = qint64;
constexpr Stamp minute = 60;
constexpr Stamp hour = 60 * minute;
constexpr Stamp day = 24 * hour;

QDate epochDate()
{
    return QDate(1920, 1, 1);
}

// Example: stampAt(d, 10, 30) is the day count from the epoch to d times 86,400, plus 37,800
// seconds.
Stamp stampAt(const QDate& date, int hours, int minutes = 0)
{
    return epochDate().daysTo(date) * day + hours * hour + minutes * minute;
}

// Integer division drops the time of day, so every stamp of one day maps to the same date.
QDate dateOf(Stamp stamp)
{
    return epochDate().addDays(stamp / day);
}

int hourOf(Stamp stamp)
{
    // Example: a stamp whose remainder in the day is 37,800 seconds gives hour 10.
    return static_cast<int>(stamp % day / hour);
}

// Day texts are made once, so that millions of date-times are written without QDateTime.
class Calendar {
public:
    // Builds one ten-character "yyyy-MM-dd" entry per day, from the epoch through the table's last
    // year, indexed by day number. text() can then look a day up by stamp / day.
    Calendar()
    {
        const QDate last(2028, 12, 31);
        for (QDate date = epochDate(); date <= last; date = date.addDays(1)) {
            const QByteArray text = date.toString(u"yyyy-MM-dd").toLatin1();
            std::array<char, 10> chars{};
            std::memcpy(chars.data(), text.constData(), chars.size());
            days_.push_back(chars);
        }
    }

    // "yyyy-MM-dd hh:mm:ss.zzz", the stored form of a date-time.
    QString text(Stamp stamp) const
    {
        // Seconds into the day. Stamps must be non-negative and fall within the table's days,
        // because the day number indexes days_ directly.
        const int seconds = static_cast<int>(stamp % day);
        char buffer[23];
        // Copies the date part, then writes the clock. Example: a remainder of 37,800 gives hours
        // 10, minutes 30 and seconds 0, so the text ends in " 10:30:00.000".
        std::memcpy(buffer, days_[static_cast<std::size_t>(stamp / day)].data(), 10);
        buffer[10] = ' ';
        putTwoDigits(buffer + 11, seconds / 3600);
        buffer[13] = ':';
        putTwoDigits(buffer + 14, seconds / 60 % 60);
        buffer[16] = ':';
        putTwoDigits(buffer + 17, seconds % 60);
        // Milliseconds are always zero, because stamps count whole seconds.
        std::memcpy(buffer + 19, ".000", 4);
        return QString::fromLatin1(buffer, 23);
    }

    // Midnight of the date, the form stored for birth dates, holidays and other date-only columns.
    QString dateText(const QDate& date) const { return text(stampAt(date, 0)); }

private:
    static void putTwoDigits(char* out, int value)
    {
        // value must be 0..99; 7 gives "07".
        out[0] = static_cast<char>('0' + value / 10);
        out[1] = static_cast<char>('0' + value % 10);
    }

    std::vector<std::array<char, 10>> days_;
};

class Statement {
public:
    // Prepares once in forward-only mode, so each run reuses the prepared statement. A bad
    // statement fails here at construction, before any row is written.
    Statement(QSqlDatabase& db, const QString& sql)
        : query_(db)
        , sql_(sql)
    {
        query_.setForwardOnly(true);
        if (!query_.prepare(sql_))
            fail();
    }

    // Binds the values to the marks in order. A braced list evaluates its elements left to right,
    // so random draws made inside a call's arguments happen in the order the columns are written;
    // moving a column changes which draw fills it.
    void run(std::initializer_list<QVariant> values)
    {
        int position = 0;
        for (const QVariant& value : values)
            query_.bindValue(position++, value);
        if (!query_.exec())
            fail();
    }

private:
    // Every failure leaves through here as std::runtime_error, holding the SQL and the driver's
    // message.
    [[noreturn]] void fail() const
    {
        throw std::runtime_error(
            (sql_ + QStringLiteral("\n") + query_.lastError().text()).toStdString());
    }

    QSqlQuery query_;
    QString sql_;
};

// Example: table T with columns A and B gives "INSERT INTO T (A, B) VALUES (?, ?)". One mark per
// column keeps the statement and the bound values in step.
QString insertSql(const QString& table, const QStringList& columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// Empty and null texts both become SQL NULL here, unlike empty_, which is sent as an empty text.
QVariant orNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Rounds to two decimals: 100 × 1.12 is 112.00000000000001 before rounding and 112 after.
double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// Left-pads with zeros: padded(412001, 7) is "0412001" and padded(100293, 8) is "00100293".
QString padded(qint64 number, int width)
{
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

template <typename Container> int sizeOf(const Container& items)
{
    return static_cast<int>(std::size(items));
}

// ---------------------------------------------------------------------------------------------
// The hospital being built

struct Doctor {
    QString id;
    QString last;
    QString first;
    QString middle;
    // Gives "LAST,FIRST MIDDLE", with no space after the comma, unlike Person::fullName.
    QString listName() const { return last + QLatin1Char(',') + first + QLatin1Char(' ') + middle; }
};

struct Room {
    QString id;
    // Index 0..4 into an exam's rates, that is, rates A to E.
    int roomClass;
    QString station;
    int beds;
};

struct Exam {
    QString code;
    QString name;
    // Rates A to E. In-patients pay the rate of their room's class; out-patients pay rate A, or
    // rate B on a company visit ('C').
    std::array<double, 5> rates;
    QString formType;
    bool olExam;
    // Only form types A and B have result records, which result() writes to the visual or the
    // angiography table.
    bool needsResult() const { return formType == u"A" || formType == u"B"; }
};

struct Stock {
    QString code;
    // priceIn is what in-patients pay and priceOut what everyone else pays; both are set in
    // stocks().
    double priceIn;
    double priceOut;
};

struct Person {
    QString hospNum;
    QString last;
    QString first;
    QString middle;
    QString sex;
    QDate birth;
    // "LAST, FIRST MIDDLE", written as the name on cash assessments and receipts.
    QString fullName() const
    {
        return last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle;
    }
};

// An admission ('I'), an out-patient visit ('O') or a walk-in cash patient's day ('W').
struct Encounter {
    char kind = 'I';
    QString idNum;
    // Index into cashPatients_ for kind 'W' and into patients_ otherwise (see personOf).
    // draftAdmissions uses -1 for an admission whose patient enterAdmissions has yet to draw.
    int person = 0;
    // -1 for visits and walk-ins, which roomOf and stationOf then report as "OPD".
    int room = -1;
    QString account;
    int doctor = 0;
    Stamp start = 0;
    // The latest moment a charge save may be dated. history() skips encounters with ten minutes or
    // less between start and this moment.
    Stamp chargeEnd = 0;
    // -1 while the patient is still admitted; an admission with discharge -1 is current.
    Stamp discharge = -1;
    // -1 until the encounter is billed.
    Stamp billing = -1;
    // Used for kind 'O' only: 'C' company, 'W' walk-in on a personal account, 'O' otherwise.
    // examPrice picks the rate from it.
    char visitType = 'O';
    bool featured = false;
    // A running count of treatment sessions across all slips of the encounter, so session numbers
    // keep rising from one slip to the next.
    int sessions = 0;
};

struct CashLine {
    QString item;
    double amount;
    double quantity;
};

struct CashSale {
    // A walk-in's paid cash sale, kept so that creditMemoAdvices can raise advices on recent
    // receipts.
    QString orNumber;
    QString name;
    Stamp paid;
    std::vector<CashLine> lines;
};

int yearsBetween(const QDate& birth, const QDate& on)
{
    // One year less when the birthday has not yet come in the year of `on`. Example: born on the
    // 20th of a month and measured on the 19th of that month gives one year less. A birth after
    // `on` gives 0.
    int years = on.year() - birth.year();
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --years;
    return std::max(years, 0);
}

// A row of the request master as the department's saves write it. Every member has an
// initializer, so that a line names only what it sets.
struct RequestLine {
    QString requestNum{};
    QString refNum{};
    QString hospNum{};
    QString idNum{};
    QString item{};
    QString revenue{};
    double amount = 0;
    double quantity = 1;
    QString doctor{};
    QString patientType{};
    QString transDate{};
    QString user{};
    QString nurseRequestNum{};
    // Empty for stock and fee lines; procedure lines carry their exam's form type.
    QString formType{};
    // 1 for stock and doctor's-fee lines and 0 for procedures, as the saves below set it.
    int readerFee = 0;
    // 'X' for a charged line, 'W' once its result is written, 'R' when revoked.
    char status = 'X';
    QString resultDate{};
};

// Statements that run once per generated row, prepared once.
struct Inserts {
    // Each statement is prepared once here and run once per row. Every column list must match, in
    // count and order, the values its run calls pass.
    explicit Inserts(QSqlDatabase& db)
        : master(db, insertSql(QStringLiteral("Clinical_Area.tbLaserMaster"),
                               {"RequestNum", "RefNum",          "HospNum",       "IdNum",
                                "ItemID",     "RevenueID",       "Amount",        "Quantity",
                                "DoctorID",   "DoctorName",      "PatientType",   "TransDate",
                                "UserID",     "NurseRequestNum", "FormType",      "ReaderFee",
                                "Remarks",    "Discount",        "RequestStatus", "ResultDate"}))
        , bill(db, insertSql(QStringLiteral("Billing.tbBillDailyBill"),
                             {"PatientType", "IdNum", "TransDate", "RefNum", "ItemID", "Amount",
                              "RevenueID", "UserID", "Quantity", "DepartmentID", "ChargeType",
                              "DoctorID", "DoctorName"}))
        , nurseLog(db, insertSql(QStringLiteral("Station.tbNurseLogBook"),
                                 {"HospNum", "IdNum", "PatientType", "RevenueID", "ItemID",
                                  "Description", "Quantity", "Amount", "RequestNum", "ReferenceNum",
                                  "TransDate", "RequestBy", "RecordStatus", "ProcessBy",
                                  "ProcessDate", "ResultBy", "ResultDate"}))
        , nurseRequest(db, insertSql(QStringLiteral("Station.tbNurseCommunicationFile"),
                                     {"RequestNum", "IdNum", "HospNum", "PatientType", "RevenueID",
                                      "ItemID", "Quantity", "Amount", "Stat", "DoctorID",
                                      "StationID", "RoomID", "RequestDate", "RequestBy", "Remarks",
                                      "ReferenceNum", "RecordStatus"}))
        , stockCard(
              db, insertSql(QStringLiteral("Build_File.tbInvStockCard"),
                            {"HospNum",     "IdNum",         "ItemID",    "TransDate", "RefNum",
                             "Quantity",    "IsReturn",      "Amount",    "UserID",    "Frequency",
                             "RequestedBy", "LocationID",    "Remarks",   "RoomID",    "IsFree",
                             "StoreID",     "ChargeStoreID", "RevenueID", "LotNo",     "ExpiryDate",
                             "RequestNum"}))
        , logBook(db,
                  insertSql(QStringLiteral("Clinical_Area.tbLaserLogBook"),
                            {"RequestNum", "HospNum", "IdNum", "ItemID", "TransDate", "ResultDate",
                             "PatientType", "UserID", "DoctorID", "FormType", "ReaderID"}))
        , visual(db, insertSql(QStringLiteral("Clinical_Area.tbLaserVisual"),
                               {"RefNum", "IdNum", "ResultDate", "Indication", "OD", "OS",
                                "Impression", "Interpretation", "UserID"}))
        , angiography(db, insertSql(QStringLiteral("Clinical_Area.tbLaserAngiography"),
                                    {"RefNum", "IdNum", "ResultDate", "OU1", "OU2", "Assessment",
                                     "Suggestion", "UserID"}))
        , treatment(db, insertSql(QStringLiteral("Clinical_Area.tbLaserTreatment"),
                                  {"IdNum", "HospNum", "RefNum", "ItemID", "SessionNum", "ExamID",
                                   "Amount", "Diagnosis", "Remarks", "UserID", "PostedDate"}))
        , cashAssessment(db, insertSql(QStringLiteral("Billing.tbCashAssessment"),
                                       {"RequestNum", "RefNum", "IdNum", "HospNum", "Name",
                                        "TransDate", "ItemID", "RevenueID", "DepartmentID",
                                        "Amount", "Quantity", "UserID", "ORNumber", "ORDate",
                                        "RecordStatus", "RevokedBy", "RevokedDate", "Served"}))
        , cashReceipt(db, insertSql(QStringLiteral("Billing.tbCashOR"),
                                    {"ORNumber", "ORDate", "HospNum", "PaymentFrom", "Amount",
                                     "CashierID", "RecordStatus"}))
    {}

    Statement master;
    Statement bill;
    Statement nurseLog;
    Statement nurseRequest;
    Statement stockCard;
    Statement logBook;
    Statement visual;
    Statement angiography;
    Statement treatment;
    Statement cashAssessment;
    Statement cashReceipt;
};

// One line of a cash assessment: item, revenue code and charging department, amount, quantity.
struct AssessedLine {
    QString item;
    QString revenue;
    QString department;
    double amount;
    double quantity;
};

class Generator {
public:
    // rows_ prepares every statement at construction, so the schema must already exist. now_ is
    // the demo's present at 10:30, and historyStart_ lies historyDays days before it.
    Generator(QSqlDatabase& db, const Sizes& sizes)
        : db_(db)
        , sizes_(sizes)
        , rows_(db)
        , now_(stampAt(QDate(2026, 12, 11), 10, 30))
        , historyStart_(now_ - sizes.historyDays * day)
    {}

    // The order is required. Master files supply rooms, doctors, exams and holidays to everything
    // after them, and employees must exist before staff() is called. Walk-ins, admissions and
    // visits fill encounters_ in that order, which the index ranges rely on. The history must run
    // before the morning's work, which reads recentCashSales_ and continues the counters, and
    // counters() runs last to store what is left. Every step also draws from one random sequence,
    // so reordering changes every later row.
    void run()
    {
        hospitalInfo();
        masterFiles();
        employees();
        registeredPatients();
        cashPatients();
        admissions();
        visits();
        history();
        nurseRequests();
        outPatientRequests();
        dischargeNotices();
        cashAssessments();
        lateCharges();
        userLogs();
        counters();
    }

private:
    // Request master lines written by the late charges, outside the history.
    static constexpr int lateChargeLines = 2;
    // The last twelve visits, dated this morning. visits() hands them the featured patients and
    // the morning's roles by their position in the day.
    static constexpr int todaysVisits = 12;

    void hospitalInfo();
    void masterFiles();
    void companies();
    void stations();
    void roomClasses();
    void rooms();
    void doctors();
    void packages();
    void civilStatuses();
    void zipCodes();
    void revenueCodes();
    void items();
    void holidays();
    void locations();
    void stocks();
    void employees();
    void registeredPatients();
    void cashPatients();
    void admissions();
    std::vector<Encounter> draftAdmissions();
    void enterAdmissions(std::vector<Encounter>& list);
    void assignMorningRoles(int first);
    void admissionRows(int first);
    std::vector<Encounter> draftVisits();
    void visits();
    void history();
    // Lines of a charge save, in the order a clerk types them.
    enum ChargeKind { Medicine, Supply, Fee, Procedure };
    // One save of the charge forms while its lines are written.
    struct ChargeSave {
        Encounter& e;
        const Person& person;
        QString type;
        QString refNum;
        QString user;
        QString requestingDoctor;
        bool markUp;
        bool fromNurse;
        Stamp time;
        QString charged;
        QStringList items;
    };
    // A procedure or fee line of a charge save.
    struct ServiceLine {
        bool procedure;
        QString requestNum;
        QString item;
        QString description;
        QString revenue;
        double quantity;
        double price;
        double amount;
        Stamp revoked;
        Stamp resulted;
        char status;
        QString resultUser;
        QString nurseRequestNum;
    };
    void chargeSave(int encounter, Stamp time, int lineCount);
    std::vector<ChargeKind> chargeKinds(int lineCount, bool fromNurse);
    void stockLine(ChargeSave& save, ChargeKind kind, const QString& requestNum);
    void serviceLine(ChargeSave& save, bool procedure, const QString& requestNum);
    void nurseRecords(const ChargeSave& save, const ServiceLine& line);
    void billRows(const ChargeSave& save, const ServiceLine& line);
    void cashSave(int encounter, Stamp time, int lineCount);
    void result(const QString& requestNum, const Encounter& e, const Exam& exam, Stamp charged,
                Stamp resulted, const QString& user, const QString& requestingDoctor,
                const QString& patientType);
    void treatmentSessions(Encounter& e, const QString& refNum, const Exam& exam, Stamp charged);
    void addRequestLine(const RequestLine& line);
    Stamp resultTime(Stamp charged);
    void nurseRequests();
    void outPatientRequests();
    void dischargeNotices();
    void cashAssessments();
    std::vector<AssessedLine> assessedExams(int count);
    int firstFeaturedWalkIn() const;
    void paidAssessments();
    void assessmentsAtTheCashier();
    void revokedAssessments();
    void creditMemoAdvices();
    void assess(const QString& idNum, const Person& person, Stamp at,
                const std::vector<AssessedLine>& lines, const QString& orNumber, Stamp paid,
                Stamp revoked);
    void lateCharges();
    void lateChargeFee(const Encounter& e, const QString& refNum, const QString& when,
                       const QString& user, const QString& requesting);
    void userLogs();
    void counters();

    Person randomPerson();
    std::vector<int> takeRoles(int count);
    // Walk-ins resolve against cashPatients_; admissions and visits resolve against patients_.
    const Person& personOf(const Encounter& e) const
    {
        return e.kind == 'W' ? cashPatients_[static_cast<std::size_t>(e.person)]
                             : patients_[static_cast<std::size_t>(e.person)];
    }
    // One of the first laserStaff employee codes, so employees() must already have run.
    const QString& staff()
    {
        return employeeCodes_[static_cast<std::size_t>(random_.below(laserStaff))];
    }
    // Index of one of the first eyeDoctors doctors.
    int eyeDoctor() { return random_.below(eyeDoctors); }
    const Doctor& doctor(int index) const { return doctors_[static_cast<std::size_t>(index)]; }
    const Exam& examFor(bool resultExamsOnly);
    const Exam& distinctExam(QStringList& used, bool resultExamsOnly);
    const Stock& distinctStock(QStringList& used, const std::vector<Stock>& stocks);
    double examPrice(const Encounter& e, const Exam& exam) const;
    QString roomOf(const Encounter& e) const
    {
        return e.room < 0 ? QStringLiteral("OPD") : rooms_[static_cast<std::size_t>(e.room)].id;
    }
    QString stationOf(const Encounter& e) const
    {
        return e.room < 0 ? QStringLiteral("OPD")
                          : rooms_[static_cast<std::size_t>(e.room)].station;
    }
    bool holidayRate(Stamp time) const;
    Stamp officeTime(Stamp from, Stamp to);
    Stamp clinicHours(Stamp from, Stamp to);
    QString ageAt(const Person& person, Stamp time) const
    {
        return QString::number(yearsBetween(person.birth, dateOf(time)));
    }
    QString text(Stamp time) const { return calendar_.text(time); }
    // Returns the next receipt number and advances the counter: 412001 gives "OR0412001".
    QString nextOR() { return QStringLiteral("OR") + padded(nextOR_++, 7); }

    QSqlDatabase& db_;
    Sizes sizes_;
    Inserts rows_;
    Random random_;
    Calendar calendar_;
    // The demo's fixed present; nothing generated is dated after it.
    const Stamp now_;
    const Stamp historyStart_;
    // An empty but non-null text. Binding it writes '', where QString() or orNull would write
    // NULL.
    const QString empty_ = QStringLiteral("");

    std::vector<Doctor> doctors_;
    std::vector<QString> accounts_;
    std::vector<Room> rooms_;
    std::vector<Exam> exams_;
    std::vector<Stock> medicines_;
    std::vector<Stock> supplies_;
    std::vector<QString> employeeCodes_;
    std::vector<bool> holidays_;
    std::vector<Person> patients_;
    std::vector<Person> cashPatients_;
    // Walk-in days first, then admissions, then out-patient visits.
    std::vector<Encounter> encounters_;
    // Ranges in encounters_: walk-ins fill [0, cashPatients), admissions [cashPatients,
    // admissionsEnd_) and visits [admissionsEnd_, visitsEnd_).
    int admissionsEnd_ = 0;
    int visitsEnd_ = 0;

    // The morning's open work, as encounter indices.
    std::vector<int> rolePool_;
    // Indices into encounters_ taken from rolePool_ by assignMorningRoles. nurseRequestEncounters_
    // also receives three of today's visits from visits().
    std::vector<int> noticeAdmissions_;
    std::vector<int> nurseRequestEncounters_;
    std::vector<int> cashBasisAdmissions_;
    std::vector<int> packageAdmissions_;
    std::vector<int> lateChargeAdmissions_;
    std::vector<int> printingVisits_;
    // -1 until visits() sets it to the twelfth visit of the day.
    int openAssessmentVisit_ = -1;
    // At most the four latest cash sales of the history, oldest first.
    std::vector<CashSale> recentCashSales_;

    // The next* counters hold the next number to hand out and advance after use. lastAssessment_
    // and lastCashRequest_ hold the last number used and are incremented before use. counters()
    // stores each in its own sense.
    qint64 nextChargeSlip_ = 240001;
    qint64 nextRequestNum_ = 1000001;
    qint64 lastAssessment_ = 30000;
    qint64 lastCashRequest_ = 70000;
    qint64 nextAdvice_ = 101;
    qint64 nextOR_ = 412001;
    qint64 nextNurseRequest_ = 4000001;
    qint64 nextCardioSlip_ = 50001;
    qint64 nextCardioRequest_ = 8000001;
    qint64 nextOpdRequest_ = 7100001;
    qint64 nextInvoice_ = 26000001;
};
// Example: a moment at 07:59 or at 17:00, any time on a Sunday, or any time on a listed holiday
// counts as holiday rate, and charges made then are multiplied by 1.5.
bool Generator::holidayRate(Stamp time) const
{
    const int hours = hourOf(time);
    // holidays_ covers only the days holidays() sized it for; a later day is simply not a holiday.
    const auto dayIndex = static_cast<std::size_t>(time / day);
    return hours < 8 || hours >= 17 || dateOf(time).dayOfWeek() == Qt::Sunday ||
           (dayIndex < holidays_.size() && holidays_[dayIndex]);
}

// A moment between `from` and `to`, mostly in office hours like the department's own work.
Stamp Generator::officeTime(Stamp from, Stamp to)
{
    // First a uniform moment in [from, to). A zero or negative span is treated as one second,
    // which gives `from` itself.
    const Stamp time = from + random_.below64(std::max<Stamp>(to - from, 1));
    if (random_.percent(80)) {
        // Eighty times in a hundred the moment moves to a random minute between 08:00 and 16:45 of
        // its own day, and the move is kept only if it stays within the bounds. Example: with from
        // at 09:00 and to at 12:00 of one day, a move to 15:00 is dropped and the uniform moment
        // stands.
        const Stamp moved = time / day * day + random_.between(8 * 60, 16 * 60 + 45) * minute;
        if (moved >= from && moved <= to)
            return moved;
    }
    return time;
}

// A moment between `from` and `to` while the clinics and the cashier are open (not on Sundays).
Stamp Generator::clinicHours(Stamp from, Stamp to)
{
    // Midnight of a random day in the span.
    Stamp date = (from + random_.below64(std::max<Stamp>(to - from, 1))) / day * day;
    if (dateOf(date).dayOfWeek() == Qt::Sunday)
        date += date + day <= to ? day : -day;
    // Adds a minute between 07:30 and 16:30, then clamps the result into the bounds, so a short
    // span can yield a moment at its edge.
    return std::clamp(date + random_.between(7 * 60 + 30, 16 * 60 + 30) * minute, from, to);
}

// Draws from the first seven exams when resultExamsOnly is set, and a quarter of the time
// otherwise; in the remaining cases it draws any exam. The percent draw is skipped when
// resultExamsOnly holds.
const Exam& Generator::examFor(bool resultExamsOnly)
{
    // Visual fields and angiographies are the department's daily bread.
    if (resultExamsOnly || random_.percent(25))
        return exams_[static_cast<std::size_t>(random_.below(7))];
    return random_.pick(exams_);
}

// An item not yet on `used`, which then takes it; a save or request names an item once.
const Exam& Generator::distinctExam(QStringList& used, bool resultExamsOnly)
{
    // Redraws up to eight times while the exam is already on `used`. If every draw repeats, the
    // last one is taken and listed again.
    const Exam* exam = &examFor(resultExamsOnly);
    for (int attempt = 0; used.contains(exam->code) && attempt < 8; ++attempt)
        exam = &examFor(resultExamsOnly);
    used << exam->code;
    return *exam;
}

// Uses the same retry rule as distinctExam, over the given stock list.
const Stock& Generator::distinctStock(QStringList& used, const std::vector<Stock>& stocks)
{
    const Stock* stock = &random_.pick(stocks);
    for (int attempt = 0; used.contains(stock->code) && attempt < 8; ++attempt)
        stock = &random_.pick(stocks);
    used << stock->code;
    return *stock;
}

double Generator::examPrice(const Encounter& e, const Exam& exam) const
{
    // In-patients pay by room class; for example, a class 2 room charges rates[2], rate C. This
    // branch holds only for admissions, whose room is set.
    if (e.kind == 'I')
        return exam
            .rates[static_cast<std::size_t>(rooms_[static_cast<std::size_t>(e.room)].roomClass)];
    return e.visitType == 'C' ? exam.rates[1] : exam.rates[0];
}

// 54% of persons are female, and the first name comes from the list for that sex. The middle name
// is redrawn until it differs from the last name.
Person Generator::randomPerson()
{
    Person person;
    person.sex = random_.percent(54) ? QStringLiteral("F") : QStringLiteral("M");
    person.last = QString::fromUtf8(random_.pick(lastNames));
    person.first =
        QString::fromUtf8(person.sex == u"F" ? random_.pick(femaleNames) : random_.pick(maleNames));
    do {
        person.middle = QString::fromUtf8(random_.pick(lastNames));
    } while (person.middle == person.last);
    // Eye patients are mostly adults past forty.
    const int age = random_.percent(12)   ? random_.between(3, 19)
                    : random_.percent(70) ? random_.between(40, 88)
                                          : random_.between(20, 39);
    // Ages are 3 to 19 in 12% of draws; of the rest, 70% are 40 to 88 and the others 20 to 39. The
    // birth date goes back `age` years from the demo's day and up to 364 days more, so the age on
    // that day is exactly `age`.
    person.birth = QDate(2026, 12, 11).addYears(-age).addDays(-random_.below(365));
    return person;
}

// The single row of the hospital's header data.
void Generator::hospitalInfo()
{
    Statement(db_, insertSql(QStringLiteral("Patient_Data.tbHospitalInfo"),
                             {"Company", "Address1", "Address2", "Telephone", "MtsServerName",
                              "OPDPassword"}))
        .run({QStringLiteral("SAN ISIDRO VALLEY MEDICAL CENTER"),
              QStringLiteral("88 KALAYAAN AVENUE, DILIMAN, QUEZON CITY"),
              QStringLiteral("METRO MANILA, PHILIPPINES"), QStringLiteral("(02) 8555-0188"),
              QStringLiteral("SIVMC-MTS01"), QStringLiteral("LASER")});
}

// roomClasses runs before rooms, whose rows name its ids. holidays fills holidays_ for
// holidayRate, items fills exams_, and stocks fills the medicine and supply lists.
void Generator::masterFiles()
{
    companies();
    stations();
    roomClasses();
    rooms();
    doctors();
    packages();
    civilStatuses();
    zipCodes();
    revenueCodes();
    items();
    holidays();
    locations();
    stocks();
}

void Generator::companies()
{
    Statement company(db_, insertSql(QStringLiteral("Build_File.tbCoCompany"),
                                     {"AccountNum", "Company", "AccountType", "Address",
                                      "Telephone", "ContactPerson", "CreditLimit", "Active"}));
    // Each company's account also goes into accounts_, from which admissions and visits draw their
    // charge accounts.
    for (const CompanyData& data : companyData) {
        company.run({QString::fromUtf8(data.account), QString::fromUtf8(data.name),
                     QString::fromUtf8(data.type), QString::fromUtf8(data.address),
                     QStringLiteral("(02) 8%1-%2")
                         .arg(random_.between(100, 999))
                         .arg(random_.between(1000, 9999)),
                     QStringLiteral("ACCOUNTS DEPARTMENT"), 500000.0, QStringLiteral("Y")});
        accounts_.push_back(QString::fromUtf8(data.account));
    }
}

void Generator::stations()
{
    Statement station(db_, insertSql(QStringLiteral("Build_File.tbCoStation"),
                                     {"StationID", "Station", "Telephone"}));
    for (const StationData& data : stationData)
        station.run({QString::fromUtf8(data.id), QString::fromUtf8(data.name),
                     QString::fromUtf8(data.phone)});
}

void Generator::roomClasses()
{
    Statement roomClass(db_, insertSql(QStringLiteral("Build_File.tbCoRoomClass"),
                                       {"RoomClassID", "RoomClass", "RoomRate"}));
    for (const RoomClassData& data : roomClassData)
        roomClass.run({QString::fromUtf8(data.id), QString::fromUtf8(data.name), data.rate});
}

void Generator::rooms()
{
    Statement room(
        db_, insertSql(QStringLiteral("Build_File.tbCoroom"),
                       {"RoomID", "RoomClassID", "StationID", "Beds", "Telephone", "Active"}));
    // Room ids run consecutively from each range's first number. rooms_ keeps the class index,
    // station and beds for draftAdmissions and for pricing.
    for (const RoomRange& range : roomRanges) {
        for (int i = 0; i < range.count; ++i) {
            const QString id = QString::number(range.first + i);
            room.run({id, QString::fromUtf8(roomClassData[range.roomClass].id),
                      QString::fromUtf8(range.station), range.beds, QStringLiteral("3") + id,
                      QStringLiteral("Y")});
            rooms_.push_back({id, range.roomClass, QString::fromUtf8(range.station), range.beds});
        }
    }
}

void Generator::doctors()
{
    Statement doctor(db_, insertSql(QStringLiteral("Build_File.tbCoDoctor"),
                                    {"DoctorID", "LastName", "FirstName", "MiddleName",
                                     "Specialization", "Telephone", "Active"}));
    for (const DoctorData& data : doctorData) {
        doctor.run({QString::fromUtf8(data.id), QString::fromUtf8(data.last),
                    QString::fromUtf8(data.first), QString::fromUtf8(data.middle),
                    QString::fromUtf8(data.specialization),
                    QStringLiteral("0917%1").arg(random_.between(1000000, 9999999)),
                    QStringLiteral("Y")});
        doctors_.push_back({QString::fromUtf8(data.id), QString::fromUtf8(data.last),
                            QString::fromUtf8(data.first), QString::fromUtf8(data.middle)});
    }
}

void Generator::packages()
{
    Statement package(db_, insertSql(QStringLiteral("Build_File.tbCoPackage"),
                                     {"PackageID", "Package", "Amount"}));
    package.run({QStringLiteral("PK01"), QStringLiteral("EXECUTIVE CHECK-UP - BASIC"), 12500.0});
    package.run(
        {QStringLiteral("PK02"), QStringLiteral("EXECUTIVE CHECK-UP - COMPREHENSIVE"), 28500.0});
    package.run(
        {QStringLiteral("PK03"), QStringLiteral("EXECUTIVE CHECK-UP - EYE AND HEART"), 21000.0});
}

void Generator::civilStatuses()
{
    Statement civilStatus(db_, insertSql(QStringLiteral("Build_File.tbCoCivilStatus"),
                                         {"CivilStatusID", "CivilStatus"}));
    for (const auto& data : civilStatusData)
        civilStatus.run({QString::fromUtf8(data[0]), QString::fromUtf8(data[1])});
}

void Generator::zipCodes()
{
    Statement zip(
        db_, insertSql(QStringLiteral("Build_File.tbCoZipCode"), {"ZipCode", "Town", "Province"}));
    for (const ZipData& data : zipData)
        zip.run({QString::fromUtf8(data.zip), QString::fromUtf8(data.town),
                 QString::fromUtf8(data.province)});
}

void Generator::revenueCodes()
{
    Statement revenue(db_, insertSql(QStringLiteral("Build_File.tbcorevenuecode"),
                                     {"RevenueID", "Revenue", "LRActive", "Active"}));
    for (const RevenueData& data : revenueData)
        revenue.run({QString::fromUtf8(data.id), QString::fromUtf8(data.name),
                     QString::fromUtf8(data.lrActive), QStringLiteral("Y")});
}

void Generator::items()
{
    Statement item(
        db_, insertSql(QStringLiteral("Build_File.tbcoOtherRevenue"),
                       {"OtherRevenueID", "OtherRevenue", "OtherSectionID", "RateA", "RateB",
                        "RateC", "RateD", "RateE", "FormType", "OLExam", "FixRate", "Active"}));
    for (const ExamData& data : examData) {
        Exam exam{QString::fromUtf8(data.code),
                  QString::fromUtf8(data.name),
                  {},
                  QString::fromUtf8(data.formType),
                  data.olExam};
        // Each rate is the base rate scaled by that class's share and rounded to tens. Example: a
        // base of 2400 with a share of 1.05 gives 252 tens, that is 2520.
        for (std::size_t i = 0; i < exam.rates.size(); ++i)
            exam.rates[i] = std::round(data.rate * classShare[i] / 10.0) * 10.0;
        item.run({exam.code, exam.name, QStringLiteral("LR"), exam.rates[0], exam.rates[1],
                  exam.rates[2], exam.rates[3], exam.rates[4], exam.formType,
                  data.olExam ? QStringLiteral("Y") : QStringLiteral("N"),
                  data.fixRate ? QStringLiteral("Y") : QStringLiteral("N"), QStringLiteral("Y")});
        exams_.push_back(exam);
    }
    // Other revenue items carry one rate in all five columns, a NULL form type, and are not OL
    // exams. They are not added to exams_, so no generated line draws them.
    for (const OtherItemData& data : otherItemData)
        item.run({QString::fromUtf8(data.code), QString::fromUtf8(data.name),
                  QString::fromUtf8(data.section), data.rate, data.rate, data.rate, data.rate,
                  data.rate, QString(), QStringLiteral("N"), QStringLiteral("N"),
                  QStringLiteral("Y")});
}

void Generator::holidays()
{
    // One flag per day number, from the epoch to the end of the covered years, false until a
    // listed holiday sets it.
    holidays_.assign(static_cast<std::size_t>(stampAt(QDate(2029, 1, 1), 0) / day), false);
    Statement holiday(db_, insertSql(QStringLiteral("Build_File.tbcoHolidays"),
                                     {"HolidayDate", "Holiday", "isFixed"}));
    for (const HolidayData& data : holidayData) {
        const QDate date(data.year, data.month, data.dayOfMonth);
        holiday.run({calendar_.dateText(date), QString::fromUtf8(data.name),
                     QString::fromUtf8(data.fixed)});
        holidays_[static_cast<std::size_t>(stampAt(date, 0) / day)] = true;
    }
}

void Generator::locations()
{
    Statement location(db_, insertSql(QStringLiteral("Build_File.tbInvLocation"),
                                      {"LocationID", "Location", "StoreID"}));
    location.run({QStringLiteral("161"), QStringLiteral("PHARMACY - MAIN"), QStringLiteral("PH")});
    location.run(
        {QStringLiteral("28"), QStringLiteral("CENTRAL SUPPLY ROOM"), QStringLiteral("CS")});
    location.run(
        {QStringLiteral("32"), QStringLiteral("CSR SATELLITE - EYE CENTER"), QStringLiteral("CS")});
    location.run(
        {QStringLiteral("68"), QStringLiteral("HEART STATION STOCK ROOM"), QStringLiteral("CS")});
    location.run(
        {QStringLiteral("197"), QStringLiteral("PHARMACY - LATE CHARGES"), QStringLiteral("PH")});
}

void Generator::stocks()
{
    Statement master(
        db_, insertSql(QStringLiteral("Build_File.tbInvMaster"),
                       {"ItemID", "DrugName", "GenericName", "Unit", "ItemType", "Active"}));
    Statement stock(db_, insertSql(QStringLiteral("Build_File.tbInvent"),
                                   {"LocationID", "ItemID", "SellingPriceIn", "SellingPriceOut",
                                    "UnitCost", "OnHand", "ReorderLevel"}));
    // Example: priceOut 500 gives priceIn 560 and a unit cost of 350. Medicines are stocked at 161
    // and supplies at 28; six in ten supplies are also stocked at 32.
    const auto addStock = [&](const StockData& data, const QString& type,
                              std::vector<Stock>& list) {
        const QString code = QString::fromUtf8(data.code);
        const double priceIn = cents(data.priceOut * 1.12);
        master.run({code, QString::fromUtf8(data.name), QString::fromUtf8(data.generic),
                    QString::fromUtf8(data.unit), type, QStringLiteral("Y")});
        const QString home = type == u"M" ? QStringLiteral("161") : QStringLiteral("28");
        stock.run({home, code, priceIn, data.priceOut, cents(data.priceOut * 0.7),
                   double(random_.between(40, 600)), 20.0});
        if (type == u"S" && random_.percent(60))
            stock.run({QStringLiteral("32"), code, priceIn, data.priceOut,
                       cents(data.priceOut * 0.7), double(random_.between(10, 120)), 10.0});
        list.push_back({code, priceIn, data.priceOut});
    };
    for (const StockData& data : medicineData)
        addStock(data, QStringLiteral("M"), medicines_);
    for (const StockData& data : supplyData)
        addStock(data, QStringLiteral("S"), supplies_);
}

void Generator::employees()
{
    Statement employee(
        db_, insertSql(QStringLiteral("Password.tbEmployee"),
                       {"EmployeeCode", "LastName", "FirstName", "MiddleName", "EmployeeName",
                        "DeptCode", "Position", "PasswordHash", "Active", "DateCreated"}));
    for (const EmployeeData& data : employeeData) {
        // Sixteen salt bytes from the seeded sequence, so the stored hashes repeat from run to
        // run.
        QByteArray salt(16, '\0');
        for (char& byte : salt)
            byte = static_cast<char>(random_.below(256));
        employee.run({QString::fromUtf8(data.code), QString::fromUtf8(data.last),
                      QString::fromUtf8(data.first), QString::fromUtf8(data.middle),
                      QString::fromUtf8(data.displayName), QString::fromUtf8(data.dept),
                      QString::fromUtf8(data.position),
                      PasswordHash::make(QString::fromUtf8(data.password), salt),
                      QStringLiteral("Y"), calendar_.dateText(QDate(2019, 6, 3))});
        employeeCodes_.push_back(QString::fromUtf8(data.code));
    }
}

void Generator::registeredPatients()
{
    Statement master(db_, insertSql(QStringLiteral("Patient_Data.tbMaster"),
                                    {"HospNum", "LastName", "FirstName", "MiddleName", "Sex",
                                     "BirthDate", "CivilStatusID", "HouseStreet", "Barangay",
                                     "ZipCode", "Telephone", "Occupation", "EmployerName",
                                     "EmployerAddress", "SeniorCitizen", "RegDate", "UserID"}));
    // Registration dates are spread uniformly from a fixed start up to the day the history begins.
    const qint64 registrationDays = QDate(2010, 1, 1).daysTo(dateOf(historyStart_));
    patients_.reserve(static_cast<std::size_t>(sizes_.registeredPatients));
    for (int i = 0; i < sizes_.registeredPatients; ++i) {
        Person person;
        // The first entries take fixed names and sexes from featuredPatients, and their birth
        // month and day follow the index: entry 0 gets month 1, day 10, and entry 2 gets month 3,
        // day 12.
        if (i < sizeOf(featuredPatients)) {
            const FeaturedData& data = featuredPatients[i];
            person = {QString(),
                      QString::fromUtf8(data.last),
                      QString::fromUtf8(data.first),
                      QString::fromUtf8(data.middle),
                      QString::fromUtf8(data.sex),
                      QDate(data.birthYear, 1 + i, 10 + i)};
        } else {
            person = randomPerson();
        }
        // Hospital numbers follow the index: patient 293 gets "00100293".
        person.hospNum = padded(100000 + i, 8);
        const int age = yearsBetween(person.birth, QDate(2026, 12, 11));
        const ZipData& zip = random_.pick(zipData);
        // Employer columns are filled only for ages 22 to 64, in 55 of 100 cases. The employer is
        // drawn either way, but the 55% draw is made only inside that age range.
        const bool employed = age >= 22 && age < 65 && random_.percent(55);
        const CompanyData& employer = random_.pick(companyData);
        // Anyone under 22 is single. Otherwise 65% are married; of the rest half are single; of
        // what remains 70% are widowed and the others "X". Each later draw happens only when the
        // earlier ones fail.
        const char* civil = age < 22              ? "S"
                            : random_.percent(65) ? "M"
                            : random_.percent(50) ? "S"
                            : random_.percent(70) ? "W"
                                                  : "X";
        // SeniorCitizen is 1 from age 60. The occupation is fixed below 19 and from 65 on, and
        // only the others draw one.
        master.run(
            {person.hospNum, person.last, person.first, orNull(person.middle), person.sex,
             calendar_.dateText(person.birth), QString::fromUtf8(civil),
             QStringLiteral("%1 %2")
                 .arg(random_.between(1, 999))
                 .arg(QString::fromUtf8(random_.pick(streets))),
             QString::fromUtf8(random_.pick(barangays)), QString::fromUtf8(zip.zip),
             QStringLiteral("09%1%2")
                 .arg(random_.between(10, 99))
                 .arg(padded(random_.below(10000000), 7)),
             QString::fromUtf8(age < 19    ? "STUDENT"
                               : age >= 65 ? "RETIRED"
                                           : random_.pick(occupations)),
             employed ? QVariant(QString::fromUtf8(employer.name)) : QVariant(),
             employed ? QVariant(QString::fromUtf8(employer.address)) : QVariant(),
             age >= 60 ? 1 : 0,
             calendar_.dateText(QDate(2010, 1, 1).addDays(random_.below64(registrationDays))),
             staff()});
        patients_.push_back(std::move(person));
    }
}

void Generator::cashPatients()
{
    // Registration moments are drawn first and sorted, so walk-in numbers rise with time.
    std::vector<Stamp> registered;
    for (int i = 0; i < sizes_.cashPatients; ++i)
        registered.push_back(clinicHours(historyStart_, now_ - 2 * hour));
    std::sort(registered.begin(), registered.end());

    Statement cash(db_, insertSql(QStringLiteral("Patient_Data.tbCashPatient"),
                                  {"HospNum", "LastName", "FirstName", "MiddleName", "HouseStreet",
                                   "Barangay", "ZipCode", "Sex", "BirthDate", "CivilStatusID",
                                   "Age", "RegDate", "UserID"}));
    for (int i = 0; i < sizes_.cashPatients; ++i) {
        Person person;
        // The last walk-ins are the featured ones: with 60 walk-ins and, say, three featured
        // entries, indices 57 to 59.
        const int featured = i - (sizes_.cashPatients - sizeOf(featuredCashPatients));
        if (featured >= 0) {
            const FeaturedData& data = featuredCashPatients[featured];
            person = {QString(),
                      QString::fromUtf8(data.last),
                      QString::fromUtf8(data.first),
                      QString::fromUtf8(data.middle),
                      QString::fromUtf8(data.sex),
                      QDate(data.birthYear, 3, 14)};
        } else {
            person = randomPerson();
        }
        // Index 0 gets T500001; counters() stores the last number handed out.
        person.hospNum = QStringLiteral("T") + QString::number(500001 + i);
        const Stamp time = registered[static_cast<std::size_t>(i)];
        const ZipData& zip = random_.pick(zipData);
        cash.run({person.hospNum, person.last, person.first, orNull(person.middle),
                  QStringLiteral("%1 %2")
                      .arg(random_.between(1, 999))
                      .arg(QString::fromUtf8(random_.pick(streets))),
                  QString::fromUtf8(random_.pick(barangays)), QString::fromUtf8(zip.zip),
                  person.sex, calendar_.dateText(person.birth),
                  random_.percent(60) ? QStringLiteral("M") : QStringLiteral("S"),
                  ageAt(person, time), text(time), staff()});

        Encounter e;
        e.kind = 'W';
        e.idNum = person.hospNum;
        e.person = i;
        e.account = person.hospNum;
        e.doctor = eyeDoctor();
        e.start = time;
        // A walk-in's charges may follow registration by up to three hours, but never later than
        // five minutes before now_.
        e.chargeEnd = std::min(time + 3 * hour, now_ - 5 * minute);
        e.featured = featured >= 0;
        cashPatients_.push_back(std::move(person));
        encounters_.push_back(e);
    }
}

void Generator::admissions()
{
    // Admissions start where the walk-ins end in encounters_.
    const int first = sizeOf(encounters_);
    std::vector<Encounter> list = draftAdmissions();
    enterAdmissions(list);
    assignMorningRoles(first);
    admissionRows(first);
}

// Past admissions over the history, and today's patients in about three beds of four, in the
// order they came.
std::vector<Encounter> Generator::draftAdmissions()
{
    std::vector<Encounter> list;
    for (int i = 0; i < sizes_.pastAdmissions; ++i) {
        Encounter e;
        // Past admissions start at least three days before the end of the history.
        e.start = historyStart_ + random_.below64(sizes_.historyDays * day - 3 * day);
        // Discharge falls 1 to 10 days plus 1 to 20 hours after start, capped at three hours
        // before now_. Billing falls 1 to 4 hours before discharge but at least an hour after
        // start, and charges stop ten minutes before billing.
        e.discharge =
            std::min(e.start + random_.between(1, 10) * day + random_.between(1, 20) * hour,
                     now_ - 3 * hour);
        e.billing = std::max(e.discharge - random_.between(1, 4) * hour, e.start + hour);
        e.chargeEnd = e.billing - 10 * minute;
        e.room = random_.below(sizeOf(rooms_));
        list.push_back(e);
    }
    int featured = 0;
    const int featuredAdmissions[] = {0, 2, 3};
    for (int r = 0; r < sizeOf(rooms_); ++r) {
        for (int bed = 0; bed < rooms_[static_cast<std::size_t>(r)].beds; ++bed) {
            // Each bed is filled three times in four.
            if (!random_.percent(75))
                continue;
            Encounter e;
            // Current admissions started between two hours and twelve days plus two hours before
            // now_, and may be charged until five minutes before it.
            e.start = now_ - 2 * hour - random_.below64(12 * day);
            e.chargeEnd = now_ - 5 * minute;
            e.room = r;
            // The first three filled beds, in room order, get featured patients 0, 2 and 3. The
            // rest get -1 and receive a drawn patient later.
            if (featured < sizeOf(featuredAdmissions)) {
                e.person = featuredAdmissions[featured++];
                e.featured = true;
            } else {
                e.person = -1;
            }
            list.push_back(e);
        }
    }
    // Sorting by start makes the admission numbers from enterAdmissions rise with admission time.
    // The sort is stable, so ties keep their drafting order and the result is the same on every
    // platform.
    std::stable_sort(list.begin(), list.end(),
                     [](const Encounter& a, const Encounter& b) { return a.start < b.start; });
    return list;
}

void Generator::enterAdmissions(std::vector<Encounter>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        Encounter& e = list[i];
        e.kind = 'I';
        // Example: the earliest admission gets 400001.
        e.idNum = QString::number(400001 + static_cast<qint64>(i));
        // Drawn patients skip the featured ones, which keep their fixed encounters.
        if (!e.featured)
            e.person = sizeOf(featuredPatients) +
                       random_.below(sizes_.registeredPatients - sizeOf(featuredPatients));
        // 55% of admissions get an eye doctor, the rest any doctor. 45% are charged to a company
        // account and the rest to the patient's own hospital number.
        e.doctor = random_.percent(55) ? eyeDoctor() : random_.below(sizeOf(doctors_));
        e.account = random_.percent(45) ? random_.pick(accounts_)
                                        : patients_[static_cast<std::size_t>(e.person)].hospNum;
        encounters_.push_back(e);
    }
    admissionsEnd_ = sizeOf(encounters_);
}

void Generator::assignMorningRoles(int first)
{
    // The morning's roles go to current admissions other than the featured patients.
    for (int i = first; i < admissionsEnd_; ++i)
        if (encounters_[static_cast<std::size_t>(i)].discharge < 0 &&
            !encounters_[static_cast<std::size_t>(i)].featured)
            rolePool_.push_back(i);
    // A Fisher–Yates shuffle driven by the seeded sequence, so the roles fall on the same
    // admissions in every run.
    for (std::size_t i = rolePool_.size(); i > 1; --i)
        std::swap(rolePool_[i - 1], rolePool_[static_cast<std::size_t>(random_.below(int(i)))]);
    // Each takeRoles call removes its admissions from the pool, so no admission gets two of these
    // roles. The five calls take 4 + 4 + 6 + 4 + 2 = 20, and takeRoles throws when fewer remain.
    std::vector<int> billed = takeRoles(4);
    cashBasisAdmissions_ = takeRoles(4);
    noticeAdmissions_ = takeRoles(6);
    nurseRequestEncounters_ = takeRoles(4);
    // The third notice admission also gets a nurse request, which is why its discharge cannot be
    // cleared yet.
    nurseRequestEncounters_.push_back(noticeAdmissions_[2]); // cannot be cleared yet
    packageAdmissions_ = takeRoles(2);
    for (int i : billed) {
        Encounter& e = encounters_[static_cast<std::size_t>(i)];
        // These admissions were billed this morning, 1 to 5 hours before now_ but no sooner than
        // 30 minutes after admission; charges end ten minutes before billing.
        e.billing = std::max(e.start + 30 * minute, now_ - random_.between(1, 5) * hour);
        e.chargeEnd = e.billing - 10 * minute;
    }
    // The most recently discharged take late charges (receivable entry).
    for (int i = admissionsEnd_ - 1; i >= first && lateChargeAdmissions_.size() < 2; --i)
        if (encounters_[static_cast<std::size_t>(i)].discharge >= 0)
            lateChargeAdmissions_.push_back(i);
}

void Generator::admissionRows(int first)
{
    Statement admission(db_,
                        insertSql(QStringLiteral("Patient_Data.tbPatient"),
                                  {"IdNum", "HospNum", "AdmDate", "DcrDate", "BillingDate", "Age",
                                   "RoomID", "AccountNum", "AttendingDr1", "AttendingDr2",
                                   "AdmType", "Diagnosis", "PackageID", "LateCharges", "UserID"}));
    Statement more(
        db_, insertSql(QStringLiteral("Patient_Data.tbPatient2"),
                       {"IdNum", "OkeyLR", "OkeyHS", "OkeyLB", "OkeyXR", "Weight", "Height"}));
    for (int i = first; i < admissionsEnd_; ++i) {
        const Encounter& e = encounters_[static_cast<std::size_t>(i)];
        const Person& person = personOf(e);
        const bool current = e.discharge < 0;
        const bool lateCharge =
            std::find(lateChargeAdmissions_.begin(), lateChargeAdmissions_.end(), i) !=
            lateChargeAdmissions_.end();
        const bool package = std::find(packageAdmissions_.begin(), packageAdmissions_.end(), i) !=
                             packageAdmissions_.end();
        const bool cashBasis = std::find(cashBasisAdmissions_.begin(), cashBasisAdmissions_.end(),
                                         i) != cashBasisAdmissions_.end();
        // LateCharges is 1 for current and late-charge admissions. The 20% draw happens only for
        // the others, because || stops at the first true, so the number of draws depends on those
        // flags.
        admission.run(
            {e.idNum, person.hospNum, text(e.start),
             current ? QVariant() : QVariant(text(e.discharge)),
             e.billing < 0 ? QVariant() : QVariant(text(e.billing)), ageAt(person, e.start),
             rooms_[static_cast<std::size_t>(e.room)].id, e.account,
             doctors_[static_cast<std::size_t>(e.doctor)].id,
             random_.percent(30) ? QVariant(doctors_[static_cast<std::size_t>(eyeDoctor())].id)
                                 : QVariant(),
             random_.percent(40) ? QStringLiteral("E") : QStringLiteral("R"),
             QString::fromUtf8(random_.pick(diagnoses)),
             package
                 ? QVariant(random_.percent(50) ? QStringLiteral("PK01") : QStringLiteral("PK03"))
                 : QVariant(),
             current || lateCharge || random_.percent(20) ? 1 : 0, QStringLiteral("ADM01")});
        // OkeyLR is 1 only for the cash-basis admissions.
        more.run({e.idNum, cashBasis ? 1 : 0, 0, 0, random_.percent(5) ? 1 : 0,
                  double(random_.between(42, 98)), double(random_.between(145, 185))});
    }
}

// Takes the last `count` entries of the shuffled pool. With 10 left, takeRoles(4) returns the last
// four and leaves six.
std::vector<int> Generator::takeRoles(int count)
{
    if (sizeOf(rolePool_) < count)
        throw std::runtime_error("too few current admissions for the morning's open work");
    std::vector<int> taken(rolePool_.end() - count, rolePool_.end());
    rolePool_.resize(rolePool_.size() - static_cast<std::size_t>(count));
    return taken;
}

// Out-patient visits of the history, and the twelve of this morning, in the order they came.
std::vector<Encounter> Generator::draftVisits()
{
    std::vector<Encounter> list;
    for (int i = 0; i < sizes_.visits; ++i) {
        Encounter e;
        e.kind = 'O';
        // The first twelve drafts start this morning, between 07:30 and 10:00.
        if (i < todaysVisits)
            e.start = stampAt(QDate(2026, 12, 11), 7, 30) + random_.below64(2 * hour + 30 * minute);
        else
            e.start = clinicHours(historyStart_, now_ - day);
        list.push_back(e);
    }
    // History visits end no later than a day before now_, and today's start after that, so after
    // sorting today's twelve are last.
    std::stable_sort(list.begin(), list.end(),
                     [](const Encounter& a, const Encounter& b) { return a.start < b.start; });
    return list;
}

void Generator::visits()
{
    std::vector<Encounter> list = draftVisits();
    Statement visit(db_,
                    insertSql(QStringLiteral("Patient_Data.tbOutpatient"),
                              {"IdNum", "HospNum", "AdmDate", "DcrDate", "PatientType",
                               "AccountNum", "DoctorID1", "DoctorID2", "ClinicID", "Complaint",
                               "Age", "InvoiceNumber", "InvoiceDate", "LateCharges", "UserID"}));
    const int first = sizeOf(encounters_);
    // Index of the first of today's visits in encounters_, valid because those visits sort last.
    const int firstToday = first + sizeOf(list) - todaysVisits;
    const int featuredVisits[] = {1, 4, 5};
    for (std::size_t i = 0; i < list.size(); ++i) {
        Encounter& e = list[i];
        const int index = first + static_cast<int>(i);
        const int todayIndex = index - firstToday;
        // The earliest visit gets OP1000001.
        e.idNum = QStringLiteral("OP") + QString::number(1000001 + static_cast<qint64>(i));
        // Today's first three visits get featured patients 1, 4 and 5.
        if (todayIndex >= 0 && todayIndex < sizeOf(featuredVisits)) {
            e.person = featuredVisits[todayIndex];
            e.featured = true;
        } else {
            e.person = sizeOf(featuredPatients) +
                       random_.below(sizes_.registeredPatients - sizeOf(featuredPatients));
        }
        const Person& person = patients_[static_cast<std::size_t>(e.person)];
        // The fourth visit of the day is a walk-in on a personal account.
        const int type = random_.below(100);
        // 20% of visits are company, 10% walk-in and 70% ordinary. The fourth visit of the day is
        // forced to 'W', but it still uses up the type draw.
        e.visitType = todayIndex == 3 ? 'W' : type < 20 ? 'C' : type < 30 ? 'W' : 'O';
        // Company visits always use a company account and ordinary visits do so three times in
        // ten; the 30% draw is made only for ordinary visits. All others use the patient's own
        // number.
        e.account = e.visitType == 'C' || (e.visitType == 'O' && random_.percent(30))
                        ? random_.pick(accounts_)
                        : person.hospNum;
        e.doctor = random_.percent(90) ? eyeDoctor() : random_.below(sizeOf(doctors_));
        // Charges are allowed up to five hours after arrival, but not past five minutes before
        // now_.
        e.chargeEnd = std::min(e.start + 5 * hour, now_ - 5 * minute);
        // The visit ends 1 to 4 hours after arrival. DcrDate stays NULL while that moment is still
        // ahead.
        const Stamp done = e.start + random_.between(60, 240) * minute;
        // Visits from before the last day are invoiced 95 times in 100, and today's never. The
        // invoice comes 5 to 20 hours after arrival and is numbered from nextInvoice_.
        const bool invoiced = e.start < now_ - day && random_.percent(95);
        const Stamp invoiceTime = e.start + random_.between(5, 20) * hour;
        visit.run({e.idNum, person.hospNum, text(e.start),
                   done < now_ ? QVariant(text(done)) : QVariant(),
                   QString(QLatin1Char(e.visitType)), e.account,
                   doctors_[static_cast<std::size_t>(e.doctor)].id, QVariant(),
                   random_.percent(85) ? QStringLiteral("EYE") : QStringLiteral("IM"),
                   QString::fromUtf8(random_.pick(complaints)), ageAt(person, e.start),
                   invoiced ? QVariant(QStringLiteral("SI") + QString::number(nextInvoice_++))
                            : QVariant(),
                   invoiced ? QVariant(text(invoiceTime)) : QVariant(),
                   invoiced && random_.percent(10) ? 1 : 0, QStringLiteral("OPD01")});
        encounters_.push_back(e);
        // Roles by position in the day: visits 4 to 6 get nurse requests, 7 to 10 requests to
        // print, and 11 the open assessment.
        if (todayIndex >= 4 && todayIndex < 7)
            nurseRequestEncounters_.push_back(index);
        else if (todayIndex >= 7 && todayIndex < 11)
            printingVisits_.push_back(index);
        else if (todayIndex == 11)
            openAssessmentVisit_ = index;
    }
    visitsEnd_ = sizeOf(encounters_);
}

// Saves of the past, in the order they happened: one reference number per save, one request
// number per line, each line with the records its save wrote beside the request master.
void Generator::history()
{
    struct Save {
        Stamp time;
        int encounter;
        int lines;
    };
    // Leaves room for the request master lines that lateCharges writes, so the history plus the
    // late charges reach requestLines.
    const int target = sizes_.requestLines - lateChargeLines;
    const int walkIns = sizes_.cashPatients;
    const int admissionCount = admissionsEnd_ - walkIns;
    const int visitCount = visitsEnd_ - admissionsEnd_;
    // An admission weighs 30, a visit 13 and a walk-in 11, so each admission draws saves most
    // often.
    const qint64 admissionWeight = qint64(admissionCount) * 30;
    const qint64 visitWeight = qint64(visitCount) * 13;
    const qint64 walkInWeight = qint64(walkIns) * 11;

    std::vector<Save> saves;
    saves.reserve(static_cast<std::size_t>(target));
    int lines = 0;
    while (lines < target) {
        // The roll picks the group, and a second draw picks an encounter within that group's index
        // range.
        const qint64 roll = random_.below64(admissionWeight + visitWeight + walkInWeight);
        const int encounter = roll < admissionWeight ? walkIns + random_.below(admissionCount)
                              : roll < admissionWeight + visitWeight
                                  ? admissionsEnd_ + random_.below(visitCount)
                                  : random_.below(walkIns);
        const Encounter& e = encounters_[static_cast<std::size_t>(encounter)];
        // An encounter with ten minutes or less to be charged in is skipped, though its draws are
        // already spent.
        if (e.chargeEnd <= e.start + 10 * minute)
            continue;
        const int roll3 = random_.below(10);
        // 60% of saves have one line, 30% two and 10% three, cut to what remains of the target, so
        // `lines` ends exactly at target. Example: with 2 lines left, a roll for three gives two.
        const int count = std::min(roll3 < 6 ? 1 : roll3 < 9 ? 2 : 3, target - lines);
        // Walk-ins are charged at least 30 minutes after registration, which leaves time for
        // assessment and payment; others from ten minutes after start. The min keeps `from` valid
        // when chargeEnd comes sooner.
        const Stamp from = e.kind == 'W' ? e.start + 30 * minute : e.start + 10 * minute;
        saves.push_back({officeTime(std::min(from, e.chargeEnd), e.chargeEnd), encounter, count});
        lines += count;
    }
    // Saves are written in time order, ties broken by encounter, so slip, request and receipt
    // numbers rise with their dates.
    std::stable_sort(saves.begin(), saves.end(), [](const Save& a, const Save& b) {
        return a.time != b.time ? a.time < b.time : a.encounter < b.encounter;
    });
    for (const Save& save : saves) {
        if (encounters_[static_cast<std::size_t>(save.encounter)].kind == 'W')
            cashSave(save.encounter, save.time, save.lines);
        else
            chargeSave(save.encounter, save.time, save.lines);
    }
}

void Generator::addRequestLine(const RequestLine& line)
{
    // The saves send empty texts, not nulls, for the parts a line leaves blank.
    const auto sent = [this](const QString& value) { return value.isNull() ? empty_ : value; };
    // DoctorName and Remarks are sent empty and Discount as 0. ResultDate stays NULL while no
    // result exists.
    rows_.master.run({line.requestNum,
                      line.refNum,
                      line.hospNum,
                      line.idNum,
                      line.item,
                      line.revenue,
                      line.amount,
                      line.quantity,
                      line.doctor,
                      empty_,
                      line.patientType,
                      line.transDate,
                      line.user,
                      sent(line.nurseRequestNum),
                      sent(line.formType),
                      line.readerFee,
                      empty_,
                      0.0,
                      QString(QLatin1Char(line.status)),
                      orNull(line.resultDate)});
}

// When the result of an exam charged at `charged` was written: exams older than three days all
// have theirs, a third of the more recent ones too; -1 while it is awaited.
Stamp Generator::resultTime(Stamp charged)
{
    // A charge more than three days old always gets a result 1 to 48 hours later, and one charged
    // under four hours ago never does. The 30% draw is made only for charges in between. Result
    // times are capped at 15 minutes before now_.
    if (charged < now_ - 3 * day || (charged < now_ - 4 * hour && random_.percent(30)))
        return std::min(charged + random_.between(60, 48 * 60) * minute, now_ - 15 * minute);
    return -1;
}

void Generator::chargeSave(int encounter, Stamp time, int lineCount)
{
    Encounter& e = encounters_[static_cast<std::size_t>(encounter)];
    // Designated initializers must follow the members' declaration order. The save holds a
    // reference into encounters_, which is not grown after visits(), so the reference stays valid.
    // Example: nextChargeSlip_ 240001 gives "C240001E".
    ChargeSave save{
        .e = e,
        .person = personOf(e),
        .type = e.kind == 'I' ? QStringLiteral("I") : QStringLiteral("O"),
        .refNum = QStringLiteral("C%1E").arg(nextChargeSlip_++),
        .user = staff(),
        .requestingDoctor = doctor(random_.percent(80) ? e.doctor : eyeDoctor()).id,
        .markUp = holidayRate(time),
        .fromNurse = random_.percent(6),
        .time = time,
        .charged = text(time),
        .items = {},
    };
    // Each line gets its own request number, in the sorted order of kinds.
    for (const ChargeKind kind : chargeKinds(lineCount, save.fromNurse)) {
        const QString requestNum = QString::number(nextRequestNum_++);
        if (kind == Medicine || kind == Supply)
            stockLine(save, kind, requestNum);
        else
            serviceLine(save, kind == Procedure, requestNum);
    }
}

// Lines in the order a clerk types them: medicines and supplies, fees, then procedures, so that
// each procedure line carries its own form type.
std::vector<Generator::ChargeKind> Generator::chargeKinds(int lineCount, bool fromNurse)
{
    std::vector<ChargeKind> kinds;
    for (int i = 0; i < lineCount; ++i) {
        // 14% of lines are medicines, 12% supplies, 14% fees and 60% procedures. Saves from a
        // nurse are all procedures, but the roll is drawn anyway.
        const int roll = random_.below(100);
        kinds.push_back(fromNurse   ? Procedure
                        : roll < 14 ? Medicine
                        : roll < 26 ? Supply
                        : roll < 40 ? Fee
                                    : Procedure);
    }
    // Sorting by enum value puts the lines in the order Medicine, Supply, Fee, Procedure.
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

void Generator::stockLine(ChargeSave& save, ChargeKind kind, const QString& requestNum)
{
    const Encounter& e = save.e;
    // Stock codes and exam codes of one save share save.items.
    const Stock& stock = distinctStock(save.items, kind == Medicine ? medicines_ : supplies_);
    const double quantity = kind == Medicine ? random_.between(1, 2) : random_.between(1, 5);
    const double price = e.kind == 'I' ? stock.priceIn : stock.priceOut;
    // Example: priceIn 112, quantity 2, at a holiday-rate time gives 112 × 2 × 1.5 = 336.
    const double amount = cents(price * quantity * (save.markUp ? 1.5 : 1.0));
    // Stock lines carry ReaderFee 1, no form type and no nurse request, and keep status 'X'.
    addRequestLine({.requestNum = requestNum,
                    .refNum = save.refNum,
                    .hospNum = save.person.hospNum,
                    .idNum = e.idNum,
                    .item = stock.code,
                    .revenue = kind == Medicine ? QStringLiteral("LM") : QStringLiteral("LC"),
                    .amount = amount,
                    .quantity = quantity,
                    .doctor = save.requestingDoctor,
                    .patientType = save.type,
                    .transDate = save.charged,
                    .user = save.user,
                    .readerFee = 1});
    const QString store = kind == Medicine ? QStringLiteral("PH") : QStringLiteral("CS");
    // The stock card uses location 161 for medicines and 28 for supplies, store PH or CS, and
    // revenue LR for in-patients or OL for others.
    rows_.stockCard.run({save.person.hospNum,
                         e.idNum,
                         stock.code,
                         save.charged,
                         save.refNum,
                         quantity,
                         0,
                         amount,
                         save.user,
                         QStringLiteral("PRN"),
                         save.user,
                         kind == Medicine ? QStringLiteral("161") : QStringLiteral("28"),
                         empty_,
                         roomOf(e),
                         0,
                         store,
                         store,
                         e.kind == 'I' ? QStringLiteral("LR") : QStringLiteral("OL"),
                         QVariant(),
                         QVariant(),
                         requestNum});
}

// A procedure or a doctor's fee, with the nurses' records, the bill, and the result and
// treatment sessions the procedure brings.
void Generator::serviceLine(ChargeSave& save, bool procedure, const QString& requestNum)
{
    Encounter& e = save.e;
    // An exam is drawn even for a fee line. That keeps the number of draws fixed and adds the
    // exam's code to the save's items.
    const Exam& exam = distinctExam(save.items, save.fromNurse);
    // A fee doctor is drawn even for a procedure line.
    const Doctor& feeDoctor = doctor(eyeDoctor());
    // LR24 is the one exam billed in a quantity of 1 or 2; every other line has quantity 1.
    ServiceLine line{.procedure = procedure,
                     .requestNum = requestNum,
                     .item = procedure ? exam.code : feeDoctor.id,
                     .description = procedure ? exam.name : feeDoctor.listName(),
                     .revenue = procedure ? QStringLiteral("LR") : QStringLiteral("MD"),
                     .quantity = procedure && exam.code == u"LR24" ? random_.between(1, 2) : 1.0,
                     .price = 0,
                     .amount = 0,
                     .revoked = 0,
                     .resulted = -1,
                     .status = 'X',
                     .resultUser = {},
                     .nurseRequestNum = {}};
    // A fee takes a random amount from professionalFees.
    line.price = procedure ? examPrice(e, exam) : random_.pick(professionalFees);
    line.amount = cents(line.price * line.quantity * (save.markUp ? 1.5 : 1.0));
    // The revoke time is always drawn. A line is revoked 3 times in 100, and only if that time
    // falls within the charge window and before now_.
    line.revoked = save.time + random_.between(10, 300) * minute;
    const bool revoke = random_.percent(3) && line.revoked <= e.chargeEnd && line.revoked < now_;
    // A revoked line never gets a result, and only procedures that need results call resultTime.
    line.resulted = !revoke && procedure && exam.needsResult() ? resultTime(save.time) : -1;
    line.status = revoke ? 'R' : line.resulted >= 0 ? 'W' : 'X';
    // Drawn for every line, but used only for result records.
    line.resultUser = staff();
    // Saves that come from a nurse get a fresh nurse request number; otherwise the line's own
    // request number fills that column.
    line.nurseRequestNum = save.fromNurse ? QString::number(nextNurseRequest_++) : requestNum;
    addRequestLine({.requestNum = requestNum,
                    .refNum = save.refNum,
                    .hospNum = save.person.hospNum,
                    .idNum = e.idNum,
                    .item = line.item,
                    .revenue = line.revenue,
                    .amount = line.amount,
                    .quantity = line.quantity,
                    .doctor = save.requestingDoctor,
                    .patientType = save.type,
                    .transDate = save.charged,
                    .user = save.user,
                    .nurseRequestNum = line.nurseRequestNum,
                    .formType = procedure ? exam.formType : QString(),
                    .readerFee = procedure ? 0 : 1,
                    .status = line.status,
                    .resultDate = line.resulted < 0 ? QString() : text(line.resulted)});
    nurseRecords(save, line);
    billRows(save, line);
    // Result records are written for status 'W'. Treatment sessions are written for OL exams
    // unless revoked, even when no result exists.
    if (line.status == 'W')
        result(requestNum, e, exam, save.time, line.resulted, line.resultUser,
               save.requestingDoctor, save.type);
    if (procedure && exam.olExam && line.status != 'R')
        treatmentSessions(e, save.refNum, exam, save.time);
}

void Generator::nurseRecords(const ChargeSave& save, const ServiceLine& line)
{
    const Encounter& e = save.e;
    // A revoked fee line stays in the nurses' records; only procedure lines are withdrawn.
    const QString nurseStatus(
        QLatin1Char(line.status == 'R' && !line.procedure ? 'X' : line.status));
    // The result columns of the nurse records are filled only once a result exists.
    const QVariant resultBy = line.status == 'W' ? QVariant(line.resultUser) : QVariant();
    const QVariant resultDate = line.status == 'W' ? QVariant(text(line.resulted)) : QVariant();
    // Lines the department entered itself get one log entry, dated at the charge, made by the
    // clerk, with the line amount.
    if (!save.fromNurse) {
        rows_.nurseLog.run({save.person.hospNum, e.idNum, save.type, QStringLiteral("LR"),
                            line.item, line.description, line.quantity, line.amount,
                            line.requestNum, save.refNum, save.charged, save.user, nurseStatus,
                            save.user, save.charged, resultBy, resultDate});
        return;
    }
    // The nurse's request was made 20 to 360 minutes before the save, but not before admission.
    // Both of its rows carry the unit price, not the amount.
    const Stamp requested = std::max(e.start, save.time - random_.between(20, 360) * minute);
    const QString nurse = QString::fromUtf8(random_.pick(wardNurses));
    rows_.nurseRequest.run({line.nurseRequestNum, e.idNum, save.person.hospNum, save.type,
                            QStringLiteral("LR"), line.item, line.quantity, line.price,
                            random_.percent(10) ? QStringLiteral("Y") : QStringLiteral("N"),
                            save.requestingDoctor, stationOf(e), roomOf(e), text(requested), nurse,
                            orNull(QString::fromUtf8(random_.pick(nurseRemarks))), save.refNum,
                            nurseStatus});
    rows_.nurseLog.run({save.person.hospNum, e.idNum, save.type, QStringLiteral("LR"), line.item,
                        line.description, line.quantity, line.price, line.nurseRequestNum,
                        save.refNum, text(requested), nurse, nurseStatus, save.user, save.charged,
                        resultBy, resultDate});
}

// The bill of the line, and its reversal when the line was revoked.
void Generator::billRows(const ChargeSave& save, const ServiceLine& line)
{
    const Encounter& e = save.e;
    // ChargeType is D for procedures and P for fees; DepartmentID and DoctorName are empty.
    rows_.bill.run({save.type, e.idNum, save.charged, save.refNum, line.item, line.amount,
                    line.revenue, save.user, line.quantity, empty_,
                    line.procedure ? QStringLiteral("D") : QStringLiteral("P"),
                    save.requestingDoctor, empty_});
    // The reversal is dated at the revoke moment, made by a drawn staff member, with the negated
    // amount, so the two rows cancel out. DepartmentID LR is set only on fee reversals.
    if (line.status == 'R')
        rows_.bill.run(
            {save.type, e.idNum, text(line.revoked), save.refNum, line.item, -line.amount,
             line.revenue, staff(), line.quantity, line.procedure ? empty_ : QStringLiteral("LR"),
             line.procedure ? QStringLiteral("C") : QStringLiteral("P"), QVariant(), QVariant()});
}

// A walk-in's visit to the cashier: assessed at the OPD rate, paid, then charged by the
// department under the receipt number.
void Generator::cashSave(int encounter, Stamp time, int lineCount)
{
    Encounter& e = encounters_[static_cast<std::size_t>(encounter)];
    const Person& person = personOf(e);
    const QString name = person.fullName();
    // Example: lastAssessment_ 30000 gives "30001LR".
    const QString assessment = QString::number(++lastAssessment_) + QStringLiteral("LR");
    const QString orNumber = nextOR();
    // Assessment comes 30 to 90 minutes before the charge, but not before registration, and
    // payment falls halfway. Example: assessed at 10:00 and charged at 11:00 means paid at 10:30.
    const Stamp assessed = std::max(e.start, time - random_.between(30, 90) * minute);
    const Stamp paid = assessed + (time - assessed) / 2;
    const QString assessor = staff();
    const QString user = staff();
    const QString requestingDoctor = doctor(e.doctor).id;
    // The holiday markup depends on the assessment time, not the charge time.
    const bool markUp = holidayRate(assessed);

    CashSale sale{orNumber, name, paid, {}};
    double total = 0;
    QStringList items;
    for (int i = 0; i < lineCount; ++i) {
        const Exam& exam = distinctExam(items, false);
        // Walk-ins pay rate A, times 1.5 at holiday rate, and the quantity is always 1.
        const double amount = cents(exam.rates[0] * (markUp ? 1.5 : 1.0));
        // Each line gets its own cash request number. All lines share the assessment and receipt
        // numbers and are written as served ('Y').
        rows_.cashAssessment.run({QString::number(++lastCashRequest_) + QStringLiteral("LR"),
                                  assessment, person.hospNum, person.hospNum, name, text(assessed),
                                  exam.code, QStringLiteral("LR"), QStringLiteral("LR"), amount,
                                  1.0, assessor, orNumber, text(paid), QVariant(), QVariant(),
                                  QVariant(), QStringLiteral("Y")});
        total += amount;
        sale.lines.push_back({exam.code, amount, 1.0});

        const QString requestNum = QString::number(nextRequestNum_++);
        const Stamp resulted = exam.needsResult() ? resultTime(time) : -1;
        // The department's line uses the receipt number as its reference, and the patient number
        // as both HospNum and IdNum.
        addRequestLine({.requestNum = requestNum,
                        .refNum = orNumber,
                        .hospNum = person.hospNum,
                        .idNum = person.hospNum,
                        .item = exam.code,
                        .revenue = QStringLiteral("LR"),
                        .amount = amount,
                        .quantity = 1,
                        .doctor = requestingDoctor,
                        .patientType = QStringLiteral("O"),
                        .transDate = text(time),
                        .user = user,
                        .formType = exam.formType,
                        .status = resulted < 0 ? 'X' : 'W',
                        .resultDate = resulted < 0 ? QString() : text(resulted)});
        if (resulted >= 0)
            result(requestNum, e, exam, time, resulted, staff(), requestingDoctor,
                   QStringLiteral("O"));
        // Treatment sessions are written whether or not a result exists.
        if (exam.olExam)
            treatmentSessions(e, orNumber, exam, time);
    }
    // The receipt total is the rounded sum of the line amounts.
    rows_.cashReceipt.run({orNumber, text(paid), person.hospNum, name, cents(total),
                           QString::fromLatin1(cashierCode), QVariant()});
    recentCashSales_.push_back(std::move(sale));
    // Drops the oldest sale, so at most four remain.
    if (recentCashSales_.size() > 4)
        recentCashSales_.erase(recentCashSales_.begin());
}

void Generator::result(const QString& requestNum, const Encounter& e, const Exam& exam,
                       Stamp charged, Stamp resulted, const QString& user,
                       const QString& requestingDoctor, const QString& patientType)
{
    const QString when = text(resulted);
    // The log book records the charge and result moments and a drawn reading doctor.
    rows_.logBook.run({requestNum, personOf(e).hospNum, e.idNum, exam.code, text(charged), when,
                       patientType, user, requestingDoctor, exam.formType, doctor(eyeDoctor()).id});
    // Form type A fills the visual field table. Only A and B exams reach here, so the else branch
    // writes the B ones to the angiography table.
    if (exam.formType == u"A")
        rows_.visual.run({requestNum, e.idNum, when, QString::fromUtf8(random_.pick(indications)),
                          QString::fromUtf8(random_.pick(fieldFindings)),
                          QString::fromUtf8(random_.pick(fieldFindings)),
                          QString::fromUtf8(random_.pick(fieldImpressions)),
                          QString::fromUtf8(random_.pick(fieldInterpretations)), user});
    else
        rows_.angiography.run({requestNum, e.idNum, when,
                               QString::fromUtf8(random_.pick(photoFindings)),
                               QString::fromUtf8(random_.pick(angiographyFindings)),
                               QString::fromUtf8(random_.pick(angiographyAssessments)),
                               QString::fromUtf8(random_.pick(angiographySuggestions)), user});
}

void Generator::treatmentSessions(Encounter& e, const QString& refNum, const Exam& exam,
                                  Stamp charged)
{
    // Up to three sessions for in-patients and two for others.
    const int count = random_.between(1, e.kind == 'I' ? 3 : 2);
    Stamp posted = charged + random_.between(20, 120) * minute;
    // Posting stops once a session would fall at or after now_.
    for (int i = 0; i < count && posted < now_; ++i) {
        // ++e.sessions continues the encounter's session numbering.
        rows_.treatment.run({e.idNum, personOf(e).hospNum, refNum, exam.code, ++e.sessions,
                             exam.code, 0.0, QString::fromUtf8(random_.pick(treatmentDiagnoses)),
                             QString::fromUtf8(random_.pick(treatmentRemarks)), staff(),
                             text(posted)});
        posted += random_.between(1, 14) * day;
    }
}

// Exams the wards and clinics asked for this morning, not yet charged.
void Generator::nurseRequests()
{
    for (std::size_t n = 0; n < nurseRequestEncounters_.size(); ++n) {
        const Encounter& e = encounters_[static_cast<std::size_t>(nurseRequestEncounters_[n])];
        const Person& person = personOf(e);
        const QString type = e.kind == 'I' ? QStringLiteral("I") : QStringLiteral("O");
        const QString nurse = QString::fromUtf8(random_.pick(wardNurses));
        // Requested 15 to 180 minutes before now_, but at least five minutes after the encounter
        // started.
        const Stamp requested =
            std::max(e.start + 5 * minute, now_ - random_.between(15, 180) * minute);
        const int exams = random_.between(1, 2);
        QStringList items;
        for (int i = 0; i < exams; ++i) {
            const Exam& exam = distinctExam(items, true);
            const QString requestNum = QString::number(nextNurseRequest_++);
            const double price = examPrice(e, exam);
            // Stat is 'Y' only on the first exam of the first two encounters. A NULL ReferenceNum
            // and RecordStatus mark the request as not yet charged, and the log entry leaves its
            // processing and result columns NULL too.
            rows_.nurseRequest.run(
                {requestNum, e.idNum, person.hospNum, type, QStringLiteral("LR"), exam.code, 1.0,
                 price, n < 2 && i == 0 ? QStringLiteral("Y") : QStringLiteral("N"),
                 doctor(e.doctor).id, stationOf(e), roomOf(e), text(requested), nurse,
                 orNull(QString::fromUtf8(random_.pick(nurseRemarks))), QVariant(), QVariant()});
            rows_.nurseLog.run({person.hospNum, e.idNum, type, QStringLiteral("LR"), exam.code,
                                exam.name, 1.0, price, requestNum, QVariant(), text(requested),
                                nurse, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        }
    }
}

// Out-patient requests of the clinics waiting to be printed in the departments.
void Generator::outPatientRequests()
{
    Statement request(
        db_, insertSql(QStringLiteral("Patient_Data.tbOPDCommunicationFile"),
                       {"RequestNum", "IdNum", "HospNum", "RevenueID", "ItemID", "Quantity",
                        "Amount", "DoctorID", "RequestDate", "RequestBy", "Remarks", "Printed"}));
    // Counts rows across all visits for the Printed column: rows 0 and 1 get 'Y', rows 2 and 3 get
    // 'N', later rows NULL.
    int row = 0;
    for (int index : printingVisits_) {
        const Encounter& e = encounters_[static_cast<std::size_t>(index)];
        // One request number per visit, shared by all of its lines.
        const QString requestNum = QString::number(nextOpdRequest_++);
        const Stamp requested = e.start + random_.between(10, 25) * minute;
        const int exams = random_.between(1, 2);
        QStringList items;
        for (int i = 0; i < exams; ++i, ++row) {
            const Exam& exam = distinctExam(items, false);
            request.run({requestNum, e.idNum, personOf(e).hospNum, QStringLiteral("LR"), exam.code,
                         1.0, examPrice(e, exam), doctor(e.doctor).id, text(requested),
                         QStringLiteral("RN C. ALCANTARA"),
                         orNull(QString::fromUtf8(random_.pick(nurseRemarks))),
                         row < 2   ? QVariant(QStringLiteral("Y"))
                         : row < 4 ? QVariant(QStringLiteral("N"))
                                   : QVariant()});
        }
        // Requests of other departments share the file.
        if (index == printingVisits_.front())
            request.run({requestNum, e.idNum, personOf(e).hospNum, QStringLiteral("XR"),
                         QStringLiteral("XR02"), 1.0, 1200.0, doctor(e.doctor).id, text(requested),
                         QStringLiteral("RN C. ALCANTARA"), QVariant(), QStringLiteral("N")});
    }
}

void Generator::dischargeNotices()
{
    Statement notice(db_, insertSql(QStringLiteral("Station.tbDischargeNotice"),
                                    {"IdNum", "HospNum", "RoomID", "NoticeDate", "OrderedDate",
                                     "DischargeNurse", "Remarks"}));
    Statement clearance(db_, insertSql(QStringLiteral("Station.tbDischargeClearance"),
                                       {"IdNum", "DepartmentID", "UserID", "ClearDate",
                                        "ClearRemarks", "RecordStatus"}));
    // Clearance remarks are stored with grave accents where apostrophes were typed.
    const QString clearRemarks[] = {QStringLiteral("NO PENDING LASER PROCEDURES."),
                                    QStringLiteral("CHECKED WITH DR. YAP`S CLINIC; ALL LASER "
                                                   "CHARGES POSTED.")};
    for (std::size_t k = 0; k < noticeAdmissions_.size(); ++k) {
        const Encounter& e = encounters_[static_cast<std::size_t>(noticeAdmissions_[k])];
        // The notice comes 40 to 270 minutes before now_ and at least an hour after admission. The
        // order comes 30 to 180 minutes before the notice and at least half an hour after
        // admission.
        const Stamp noticed = std::max(e.start + hour, now_ - random_.between(40, 270) * minute);
        const Stamp ordered =
            std::max(e.start + 30 * minute, noticed - random_.between(30, 180) * minute);
        notice.run({e.idNum, personOf(e).hospNum, roomOf(e), text(noticed), text(ordered),
                    QString::fromUtf8(random_.pick(wardNurses)),
                    QString::fromUtf8(noticeRemarks[k % std::size(noticeRemarks)])});
        // Only the first two notices are cleared by the department, by employee codes 0 and 3.
        // Each is cleared 10 to 30 minutes after its notice and no later than two minutes before
        // now_.
        if (k < 2)
            clearance.run(
                {e.idNum, QStringLiteral("LR"), employeeCodes_[k == 0 ? 0 : 3],
                 text(std::min(noticed + random_.between(10, 30) * minute, now_ - 2 * minute)),
                 clearRemarks[k], 1});
    }
}

void Generator::assess(const QString& idNum, const Person& person, Stamp at,
                       const std::vector<AssessedLine>& lines, const QString& orNumber, Stamp paid,
                       Stamp revoked)
{
    // One assessment number covers all lines, and each line takes the next cash request number.
    const QString assessment = QString::number(++lastAssessment_) + QStringLiteral("LR");
    const QString user = staff();
    double total = 0;
    for (const AssessedLine& line : lines) {
        // An empty orNumber leaves ORNumber and ORDate NULL, so the assessment is unpaid. A
        // negative `revoked` leaves the revoke columns NULL. Served is 'N'.
        rows_.cashAssessment.run(
            {QString::number(++lastCashRequest_) + QStringLiteral("LR"), assessment, idNum,
             person.hospNum, person.fullName(), text(at), line.item, line.revenue, line.department,
             line.amount, line.quantity, user, orNull(orNumber),
             orNumber.isEmpty() ? QVariant() : QVariant(text(paid)),
             revoked < 0 ? QVariant() : QVariant(QStringLiteral("R")),
             revoked < 0 ? QVariant() : QVariant(employeeCodes_[3]),
             revoked < 0 ? QVariant() : QVariant(text(revoked)), QStringLiteral("N")});
        total += line.amount;
    }
    // Receipts are written only for paid assessments.
    if (!orNumber.isEmpty())
        rows_.cashReceipt.run({orNumber, text(paid), person.hospNum, person.fullName(),
                               cents(total), QString::fromLatin1(cashierCode), QVariant()});
}

void Generator::cashAssessments()
{
    paidAssessments();
    assessmentsAtTheCashier();
    revokedAssessments();
    creditMemoAdvices();
}

std::vector<AssessedLine> Generator::assessedExams(int count)
{
    std::vector<AssessedLine> lines;
    QStringList items;
    for (int i = 0; i < count; ++i) {
        const Exam& exam = distinctExam(items, false);
        lines.push_back(
            {exam.code, QStringLiteral("LR"), QStringLiteral("LR"), exam.rates[0], 1.0});
    }
    return lines;
}

int Generator::firstFeaturedWalkIn() const
{
    return sizes_.cashPatients - sizeOf(featuredCashPatients);
}

// Paid this morning, waiting for the department to charge them (the cash link list).
void Generator::paidAssessments()
{
    const int firstFeatured = firstFeaturedWalkIn();
    const Stamp morning = stampAt(QDate(2026, 12, 11), 8, 0);
    // The first featured walk-in plus three non-featured walk-ins, with repeats redrawn.
    std::vector<int> paid = {firstFeatured};
    while (sizeOf(paid) < 4) {
        const int candidate = random_.below(firstFeatured);
        if (std::find(paid.begin(), paid.end(), candidate) == paid.end())
            paid.push_back(candidate);
    }
    for (int index : paid) {
        const Encounter& e = encounters_[static_cast<std::size_t>(index)];
        // Assessed between 08:00 and 09:40, and paid 5 to 20 minutes later.
        const Stamp at = morning + random_.between(0, 100) * minute;
        assess(e.idNum, personOf(e), at, assessedExams(random_.between(1, 2)), nextOR(),
               at + random_.between(5, 20) * minute, -1);
    }
}

// Waiting at the cashier: a walk-in, an in-patient on cash basis and an out-patient.
void Generator::assessmentsAtTheCashier()
{
    // The second featured walk-in, left unpaid.
    const Encounter& walkIn = encounters_[static_cast<std::size_t>(firstFeaturedWalkIn() + 1)];
    assess(walkIn.idNum, personOf(walkIn), now_ - 25 * minute, assessedExams(1), QString(), -1, -1);
    const Encounter& confined = encounters_[static_cast<std::size_t>(cashBasisAdmissions_[0])];
    std::vector<AssessedLine> confinedLines = assessedExams(1);
    // The cash-basis admission gets one exam plus its attending doctor's fee of 1500 under MD.
    confinedLines.push_back(
        {doctor(confined.doctor).id, QStringLiteral("MD"), QStringLiteral("LR"), 1500.0, 1.0});
    assess(confined.idNum, personOf(confined), now_ - 50 * minute, confinedLines, QString(), -1,
           -1);
    const Encounter& visit = encounters_[static_cast<std::size_t>(openAssessmentVisit_)];
    // The visit that visits() set aside for the open assessment, with two exams.
    assess(visit.idNum, personOf(visit), now_ - 15 * minute, assessedExams(2), QString(), -1, -1);
}

// Revoked yesterday before payment.
void Generator::revokedAssessments()
{
    const Stamp morning = stampAt(QDate(2026, 12, 11), 8, 0);
    for (int i = 0; i < 2; ++i) {
        const Encounter& e =
            encounters_[static_cast<std::size_t>(random_.below(firstFeaturedWalkIn()))];
        // Assessed the day before, between 08:30 and 14:40, and revoked two hours later without
        // payment. The two draws may pick the same walk-in.
        const Stamp at = morning - day + random_.between(30, 400) * minute;
        assess(e.idNum, personOf(e), at, assessedExams(1), QString(), -1, at + 2 * hour);
    }
}

// Credit memo advices on paid lines: one waiting at the cashier, one processed.
void Generator::creditMemoAdvices()
{
    Statement advice(db_, insertSql(QStringLiteral("Billing.tbCashCreditAdvise"),
                                    {"RevenueID", "AdviseNo", "ItemID", "ORNumber", "Name",
                                     "Amount", "Quantity", "Total", "UserID", "AdviseDate",
                                     "RecordStatus", "ProcessedBy", "ProcessedDate"}));
    // Uses the oldest two of the kept sales, or fewer when the history made fewer.
    for (std::size_t i = 0; i < recentCashSales_.size() && i < 2; ++i) {
        const CashSale& sale = recentCashSales_[i];
        const CashLine& line = sale.lines.front();
        // Advised two hours after payment, no later than 30 minutes before now_. The first advice
        // is processed an hour later, no later than ten minutes before now_; the second stays open
        // with NULL status.
        const Stamp advised = std::min(sale.paid + 2 * hour, now_ - 30 * minute);
        advice.run(
            {QStringLiteral("LR"), QStringLiteral("LR") + QString::number(nextAdvice_++), line.item,
             sale.orNumber, sale.name, line.amount, line.quantity,
             cents(line.amount * line.quantity), staff(), text(advised),
             i == 0 ? QVariant(QStringLiteral("R")) : QVariant(),
             i == 0 ? QVariant(QString::fromLatin1(cashierCode)) : QVariant(),
             i == 0 ? QVariant(text(std::min(advised + hour, now_ - 10 * minute))) : QVariant()});
    }
}

// Late charges of two discharged patients whose bills were already made, entered through
// receivable entry under the shared counters.
void Generator::lateCharges()
{
    Statement receivable(db_, insertSql(QStringLiteral("Billing.tbReceivableOtherInfo"),
                                        {"IdNum", "OtherInfo", "LastUpdate"}));
    for (std::size_t k = 0; k < lateChargeAdmissions_.size(); ++k) {
        const Encounter& e = encounters_[static_cast<std::size_t>(lateChargeAdmissions_[k])];
        const Person& person = personOf(e);
        // Numbered from the cardio slip counter, so 50001 gives "C50001R". Request numbers come
        // from the cardio request counter as well, and counters() stores both in
        // Cardio.tbCardioSlip.
        const QString refNum = QStringLiteral("C%1R").arg(nextCardioSlip_++);
        // Within the last two days, at least an hour after billing, and no later than ten minutes
        // before now_.
        const Stamp at =
            clinicHours(std::max(e.billing + hour, now_ - 2 * day), now_ - 10 * minute);
        const QString when = text(at);
        const QString user = staff();
        const QString requesting = doctor(e.doctor).id;

        const Exam& exam = examFor(false);
        const QString requestNum = QString::number(nextCardioRequest_++);
        // Charged at rate A, with the request number repeated as the nurse request number, and
        // status 'X'.
        addRequestLine({.requestNum = requestNum,
                        .refNum = refNum,
                        .hospNum = person.hospNum,
                        .idNum = e.idNum,
                        .item = exam.code,
                        .revenue = QStringLiteral("LR"),
                        .amount = exam.rates[0],
                        .quantity = 1,
                        .doctor = requesting,
                        .patientType = QStringLiteral("I"),
                        .transDate = when,
                        .user = user,
                        .nurseRequestNum = requestNum});
        rows_.bill.run({QStringLiteral("O"), e.idNum, when, refNum, exam.code, exam.rates[0],
                        QStringLiteral("LR"), user, 1.0, empty_, QStringLiteral("D"), requesting,
                        empty_});
        // Only the second late-charge admission gets a reader's fee.
        if (k == 1)
            lateChargeFee(e, refNum, when, user, requesting);
        // One receivable row per admission, with OtherInfo 0, updated at the charge time.
        receivable.run({e.idNum, 0, when});
    }
}

// The reading doctor's fee of a late charge, kept in the shared request table.
void Generator::lateChargeFee(const Encounter& e, const QString& refNum, const QString& when,
                              const QString& user, const QString& requesting)
{
    // Prepared on each call; lateCharges calls it at most once.
    Statement shared(
        db_, insertSql(QStringLiteral("Cardio.tbCardioMaster"),
                       {"RequestNum", "RefNum",          "HospNum",         "IdNum",
                        "ItemID",     "RevenueID",       "Amount",          "Quantity",
                        "DoctorID",   "DoctorName",      "PatientType",     "TransDate",
                        "UserID",     "NurseRequestNum", "FormType",        "ReaderFee",
                        "Remarks",    "Discount",        "ReadingDoctorID", "ReadingDoctorName",
                        "ReadersFee", "ForResult",       "RequestStatus"}));
    const QString feeRequest = QString::number(nextCardioRequest_++);
    const QString reader = doctor(eyeDoctor()).id;
    // A fee of 2000 is billed under MD with department HS and ChargeType P, and the same fee is
    // written to the shared table under its own request number.
    rows_.bill.run({QStringLiteral("I"), e.idNum, when, refNum, reader, 2000.0,
                    QStringLiteral("MD"), user, 1.0, QStringLiteral("HS"), QStringLiteral("P"),
                    requesting, empty_});
    shared.run({feeRequest,
                refNum,
                personOf(e).hospNum,
                e.idNum,
                reader,
                QStringLiteral("MD"),
                2000.0,
                1.0,
                requesting,
                empty_,
                QStringLiteral("I"),
                when,
                user,
                feeRequest,
                empty_,
                1,
                empty_,
                0.0,
                empty_,
                empty_,
                0.0,
                QStringLiteral("N"),
                QStringLiteral("X")});
}

// Two weeks of the department's runs of the program, all logged out.
void Generator::userLogs()
{
    Statement log(db_,
                  insertSql(QStringLiteral("Clinical_Area.tbLaser_UserLogin"),
                            {"LogSequence", "EmployeeID", "LoginDate", "LogOutDate", "Remarks"}));
    int sequence = 0;
    const QDate today(2026, 12, 11);
    // The fourteen days before today, with Sundays skipped.
    for (QDate date = today.addDays(-14); date < today; date = date.addDays(1)) {
        if (date.dayOfWeek() == Qt::Sunday)
            continue;
        const int runs = random_.between(1, 3);
        for (int r = 0; r < runs; ++r) {
            // Run r starts at 07:00, 10:00 or 13:00 plus up to 90 minutes, and lasts 90 to 170
            // minutes. Example: the second run of a day starts between 10:00 and 11:30.
            const Stamp in = stampAt(date, 7 + 3 * r) + random_.between(0, 90) * minute;
            const Stamp out = in + random_.between(90, 170) * minute;
            // The remarks chain "LogIn:", one to three activity entries, and "Exit program;".
            QString remarks = QStringLiteral("LogIn:");
            const int flows = random_.between(1, 3);
            for (int f = 0; f < flows; ++f)
                remarks += QString::fromUtf8(random_.pick(activityFlows));
            remarks += QStringLiteral("Exit program;");
            // Sequence numbers run from 1 across all days.
            log.run({++sequence, staff(), text(in), text(out), remarks});
        }
    }
}

void Generator::counters()
{
    // The slip and request counters are stored as the next numbers to use.
    Statement(db_, QStringLiteral("INSERT INTO Clinical_Area.tbLaserSlip (ChargeSlip, RequestNum) "
                                  "VALUES (?, ?)"))
        .run({nextChargeSlip_, nextRequestNum_});
    // The assessment and cash request counters are stored as the last numbers used, and the advice
    // counter as the next one.
    Statement(db_, QStringLiteral("INSERT INTO Billing.tbAssessmentNum (AssessmentNum, RequestNum, "
                                  "CMAdviseNum) VALUES (?, ?, ?)"))
        .run({lastAssessment_, lastCashRequest_, nextAdvice_});
    // The last walk-in number. With 60 walk-ins this is "T500060" and 500060, matching the last
    // generated number, T500001 + 59.
    Statement(db_, QStringLiteral("INSERT INTO Patient_Data.tbLastWalkInNum (lastopd, transnum) "
                                  "VALUES (?, ?)"))
        .run({QStringLiteral("T") + QString::number(500000 + sizes_.cashPatients),
              500000 + sizes_.cashPatients});
    Statement(db_, QStringLiteral("INSERT INTO Cardio.tbCardioSlip (ChargeSlip, RequestNum) "
                                  "VALUES (?, ?)"))
        .run({nextCardioSlip_, nextCardioRequest_});
}

} // namespace

void generateDemoHospital(QSqlDatabase& db, DemoSize size)
{
    // Bench sizes for DemoSize::Bench, demo sizes otherwise.
    Generator(db, size == DemoSize::Bench ? benchSizes : demoSizes).run();
    // The fixed additions run after the generator, so they can refer to its patients and
    // encounters without disturbing its random sequence.
    addLateChargeItems(db);
    addCorrectionCases(db);
    addTreatmentCases(db);
}

} // namespace hospitaldb
