#pragma once

#include <QDateTime>
#include <QString>

class clsDrugItem;

namespace db {
class Connection;
}

// An item's selling prices at a location.
class DrugInvent {
public:
    // For in-patients.
    double SellingPriceIn() const { return sellingPriceIn_; }
    // For everybody else.
    double SellingPriceOut() const { return sellingPriceOut_; }

private:
    friend class clsDrugItem;
    double sellingPriceIn_ = 0;
    double sellingPriceOut_ = 0;
};

// One movement of the stock card, in the order of Build_File..sp_Inv_AppendStockCard.
struct StockCardMovement {
    QString hospitalNumber;
    QString idNumber;
    QString itemId;
    QDateTime transactionDate;
    QString referenceNumber;
    double quantity = 0;
    int isReturn = 0;
    double amount = 0;
    QString userId;
    QString frequency;
    QString requestedBy;
    QString locationId;
    QString remarks;
    QString roomId;
    int isFree = 0;
    QString storeId;
    QString chargeStoreId;
    QString revenueId;
    QString lotNumber;
    QDateTime expiryDate;
    QString requestNumber;
};

// The drug object: a medicine or supply of the drug master, and its stock card.
class clsDrugItem {
public:
    // The connection of the run; postings join the caller's transaction on it.
    void useConnection(db::Connection* connection) { connection_ = connection; }

    // True when the active item is stocked at the location; the item code then reads as
    // stored, and DrugName and Invent describe the item there (otherwise they are empty).
    // Statement failures throw db::Error.
    bool SearchDrug(QString& itemCode, QString& location);
    const QString& DrugName() const { return drugName_; }
    const DrugInvent& Invent() const { return invent_; }

    // Posts one movement to the stock card and takes the quantity off the stock at the location
    // (a negative quantity, a reversal, puts it back), both or neither. An empty lot number and
    // an invalid expiry date are stored as not given. Failures throw db::Error.
    void AppendStockCard(const StockCardMovement& movement);

private:
    db::Connection& connection() const;

    db::Connection* connection_ = nullptr;
    QString drugName_;
    DrugInvent invent_;
};
