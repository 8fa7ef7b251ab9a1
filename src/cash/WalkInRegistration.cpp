/*
 * Registers a walk-in cash patient. save opens a transaction and takes the next hospital number
 * from nextHospitalNumber, which rewrites the walk-in counter row. It then sends the patient to
 * the add procedure and commits.
 */
#include "WalkInRegistration.h"

#include "db/Connection.h"
#include "db/Sql.h"

using db::Sql;

QString WalkInRegistration::save(const CashPatient& patient)
{
    db::Transaction transaction(connection_);
    const QString hospNum = nextHospitalNumber();
    // Tells the procedure, as "1" or "0", whether a cash patient already holds the new number.
    const bool known =
        connection_
            .open(QStringLiteral("SELECT * FROM Patient_Data..tbCashPatient WHERE hospnum=") +
                      Sql::quote(hospNum),
                  db::Cursor::Client)
            .count() > 0;
    connection_.execute(
        QStringLiteral("Cardio..sp_addcashpatient ") +
        Sql::quoteList({known ? QStringLiteral("1") : QStringLiteral("0"), hospNum,
                        patient.lastName, patient.firstName, patient.middleName}) +
        QStringLiteral(",  ") +
        Sql::quoteList({patient.house, patient.barangay, patient.zipCode, patient.sex,
                        patient.birthDate, patient.civilStatus, patient.age}));
    transaction.commit();
    return hospNum;
}

// The counter's first character is the prefix, the rest the last number given.
QString WalkInRegistration::nextHospitalNumber()
{
    db::RowSet counter =
        connection_.open(QStringLiteral("SELECT * FROM Patient_Data..tbLastWalkInNum"),
                         db::Cursor::Client, db::Access::Updatable);
    const QString last = counter.field(QStringLiteral("lastopd")).toString();
    // A stored "A99" gives number 100 and hospital number "A100"; the full text and its numeric
    // part are both written back.
    const qlonglong number = last.mid(1).trimmed().toLongLong() + 1;
    const QString hospNum = last.left(1).trimmed() + QString::number(number);
    counter.setField(QStringLiteral("lastopd"), hospNum);
    counter.setField(QStringLiteral("transnum"), number);
    counter.update();
    return hospNum;
}
