/*
 * Inserts a fixed list of ten charge items into the other-revenue table, plus an inventory row at
 * location 197 for each item marked stocked. Two statements are prepared once and rebound for each
 * row. run binds values by position, and run and prepared both throw std::runtime_error carrying
 * the SQL and the driver error on failure.
 */
#include "LateChargeItems.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

namespace hospitaldb {
namespace {

struct LateChargeItem {
    const char* code;
    const char* name;
    const char* section;
    double rate;
    bool stocked; // posted to the stock card at location 197
};

// The LM and LC rates equal 1.12 times the priceOut of the same-named medicineData and supplyData
// rows, e.g. 295 × 1.12 = 330.40; the HK rows are not stocked.
constexpr LateChargeItem lateChargeItems[] = {
    {"LM101", "TROPICAMIDE 1% EYE DROPS 15ML", "LM", 330.40, true},
    {"LM102", "PROPARACAINE 0.5% EYE DROPS 15ML", "LM", 459.20, true},
    {"LM103", "MOXIFLOXACIN 0.5% EYE DROPS 5ML", "LM", 694.40, true},
    {"LM104", "PREDNISOLONE ACETATE 1% EYE DROPS 5ML", "LM", 604.80, true},
    {"LC101", "STERILE EYE PAD", "LC", 28, true},
    {"LC102", "PLASTIC EYE SHIELD", "LC", 61.60, true},
    {"HK101", "ECG ELECTRODES (SET OF 10)", "HK", 250, false},
    {"HK102", "ECG PAPER ROLL", "HK", 180, false},
    {"HN101", "NITROGLYCERIN 0.4MG SUBLINGUAL TABLET", "HN", 35, true},
    {"HN102", "ASPIRIN 80MG TABLET", "HN", 8, true},
};

void run(QSqlQuery& query, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        throw std::runtime_error(
            (query.lastQuery() + QStringLiteral("\n") + query.lastError().text()).toStdString());
}

QSqlQuery prepared(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        throw std::runtime_error(
            (sql + QStringLiteral("\n") + query.lastError().text()).toStdString());
    return query;
}

} // namespace

void addLateChargeItems(QSqlDatabase& db)
{
    QSqlQuery item = prepared(
        db, QStringLiteral("INSERT INTO Build_File.tbcoOtherRevenue (OtherRevenueID, OtherRevenue, "
                           "OtherSectionID, RateA, RateB, RateC, RateD, RateE) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // OnHand 100 and ReorderLevel 10 are the same for every stocked item.
    QSqlQuery stock = prepared(
        db, QStringLiteral("INSERT INTO Build_File.tbInvent (LocationID, ItemID, SellingPriceIn, "
                           "SellingPriceOut, UnitCost, OnHand, ReorderLevel) "
                           "VALUES ('197', ?, ?, ?, ?, 100, 10)"));
    for (const LateChargeItem& data : lateChargeItems) {
        const QString code = QString::fromLatin1(data.code);
        // RateA through RateE all get the same value, so no per-class share is applied.
        run(item, {code, QString::fromLatin1(data.name), QString::fromLatin1(data.section),
                   data.rate, data.rate, data.rate, data.rate, data.rate});
        if (data.stocked)
            run(stock, {code, data.rate, data.rate, data.rate * 0.6});
    }
}

} // namespace hospitaldb
