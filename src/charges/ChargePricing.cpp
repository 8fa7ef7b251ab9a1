/*
 * Prices charge lines: it formats amounts and quantities, picks an item's rate by room class or
 * patient type, picks a drug's selling price, reads the mark-up percentage from free text and
 * computes a line's amount. Every computed price and amount goes through amountText, so the grid
 * shows one form.
 */
#include "ChargePricing.h"

#include "CodeSearchRecords.h"
#include "clsDrugItem.h"
#include "db/Sql.h"

namespace ChargePricing {

QString amountText(double value)
{
    return db::Sql::twoDecimalsNoLeadingZero(value);
}

QString quantityText(double value)
{
    return db::Sql::plainNumber(value);
}

std::optional<double> roomClassRate(const codesearch::OtherRevenueRecord& item,
                                    const QString& roomClass)
{
    // The class is trimmed and upper-cased, so " b" gives RateB. Any class outside A to E gives no
    // rate, which leaves the line unpriced.
    const QString roomClassId = roomClass.trimmed().toUpper();
    if (roomClassId == u"A")
        return item.RateA();
    if (roomClassId == u"B")
        return item.RateB();
    if (roomClassId == u"C")
        return item.RateC();
    if (roomClassId == u"D")
        return item.RateD();
    if (roomClassId == u"E")
        return item.RateE();
    return std::nullopt;
}

double outPatientRate(const codesearch::OtherRevenueRecord& item, const QString& patientType,
                      bool portable)
{
    // A portable exam adds 500 only for a type other than C or W: RateA 1000 with portable gives
    // 1500.
    if (patientType == u"C")
        return item.RateB();
    if (patientType == u"W")
        return item.RateA();
    return portable ? item.RateA() + 500 : item.RateA();
}

double drugPrice(const DrugInvent& invent, const QString& patientType)
{
    return patientType == u"I" ? invent.SellingPriceIn() : invent.SellingPriceOut();
}

double markUpPercent(const QString& text)
{
    // Only the leading number is kept: a sign in first place, digits and one point. "12.5.3%"
    // reads as 12.5, while "abc" or a lone "+" fails to convert and gives 0.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    bool seenPoint = false;
    while (end < trimmed.size()) {
        const QChar c = trimmed.at(end);
        const bool sign = end == 0 && (c == u'-' || c == u'+');
        const bool point = c == u'.' && !seenPoint;
        if (!c.isDigit() && !sign && !point)
            break;
        seenPoint = seenPoint || point;
        ++end;
    }
    bool ok = false;
    const double value = trimmed.left(end).toDouble(&ok);
    return ok ? value : 0;
}

std::optional<double> number(const QString& text)
{
    bool ok = false;
    // The text is trimmed first, so " 3 " is 3; empty text gives nothing.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

LineAmounts lineAmounts(double price, double quantity, double markUpPercent)
{
    // Price 200, quantity 3 and 25% give 200 x 3 x 1.25 = 750, formatted as "750.00", and the
    // price comes back as "200.00".
    return {amountText(price), amountText(price * quantity * (1 + markUpPercent / 100))};
}

} // namespace ChargePricing
