#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class AppContext;

// Prints the charge slip of a saved charge: its lines go to the shared print table, which the
// slip template reads.
class ChargeSlipPrint {
public:
    // What the slip says of the patient, from the form that printed it.
    struct Patient {
        QString name;
        QString company;
        QString idNum;
    };

    // What the report is given besides the lines.
    struct Heading {
        QString slipNumber; // trimmed
        Patient patient;
        QString employeeName;
        QString transDate;
        QString userName; // who entered the charge, where the slip's lines say; else empty
    };

    // Where a kind of slip reads its lines and prints them.
    struct Slip {
        QString readLines; // called with the reference number
        QString printTable;
        QString saveLine; // called with code, examination, quantity and amount
        QString reportFile;
        QString caption;
        bool directPrint = false;
        std::function<QStringList(const Heading&)> values;
    };

    // The department's own slip, through the slip procedures of that database part, as the
    // form words it.
    static Slip department(const QString& database);

    explicit ChargeSlipPrint(AppContext& context,
                             const QString& database = QStringLiteral("Clinical_Area"))
        : ChargeSlipPrint(context, department(database))
    {}
    ChargeSlipPrint(AppContext& context, Slip slip)
        : context_(context)
        , slip_(std::move(slip))
    {}

    // Nothing is printed for a reference number without lines. A failure is told; the saved
    // charge stays as it is.
    void Print_ChargeSlip(const QString& refNum, const Patient& patient);

private:
    void print(const QString& refNum, const Patient& patient);

    AppContext& context_;
    Slip slip_;
};
