/*
 * Turns one TST display into a filled record and carries its values into the run's shared records.
 * The same text is parsed four times, for names, itinerary, fare and elements, and each pass moves
 * keyed values out of a parameter list. Many run-wide fields are taken only while empty, so the
 * first TST that has a value decides them. The fare is read before the checks, the totals and the
 * currency, because all of these work on it.
 */
#include "tst/ReadTSTData.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "host/ScriptUtil.h"
#include "host/transactions/TransTSTRead.h"
#include "link/TransactionKeys.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/TSTGeneral.h"
#include "records/TSTInfo.h"
#include "records/TSTTotals.h"
#include "tst/TSTChecks.h"

namespace {

// One of the four readings of the display, each with a reader and a list of its own.
template <typename Reading>
ParamList read(const QString& display, Reading reading)
{
    // The reader is const, so a reading hands its values back through the list alone.
    const TransTSTRead reader;
    ParamList list;
    (reader.*reading)(list, display);
    return list;
}

QString text(const ParamList& list, const QString& key)
{
    return ScriptUtil::ItemToText(list.Item(key));
}

// Keeps the first non-empty value: with "SK" from one TST and "LH" from the next, the field stays
// "SK". An empty value leaves the field open for a later TST.
void takeWhileEmpty(QString& field, const QString& value)
{
    if (field.isEmpty())
        field = value;
}

void readNames(RunContext& run, const QString& display, TSTInfo& tst)
{
    const ParamList names = read(display, &TransTSTRead::ReadNames);
    tst.strNames = text(names, TransactionKeys::strKeyTSTNames);
    // The flags are only ever set here, so one infant TST marks the run's MCO record whatever the
    // later TSTs hold.
    if (tst.strNames.contains(QLatin1String("(INF)"))) {
        tst.blnInf = true;
        run.mcoInfo->blnInf = true;
    }
}

// Gives the fare basis, which the record takes only with the fare.
QString readItinerary(RunContext& run, const QString& display)
{
    const ParamList itinerary = read(display, &TransTSTRead::ReadItinerary);
    TSTGeneral& general = *run.tstGeneral;
    takeWhileEmpty(general.strFirstTravelDate, text(itinerary, TransactionKeys::strKeyFirstTravelDate));
    takeWhileEmpty(general.strFirstFlightNo, text(itinerary, TransactionKeys::strKeyFirstFlightNo));
    takeWhileEmpty(general.strNotValidAfterDate, text(itinerary, TransactionKeys::strKeyNotValidAfter));
    // The itinerary is overwritten by each TST, while the origin airport cut from its first three
    // characters stays that of the first TST to give one.
    run.mcoInfo->strItinerary = text(itinerary, TransactionKeys::strKeyItinerary);
    takeWhileEmpty(general.strOriginAirport, run.mcoInfo->strItinerary.left(3));
    return text(itinerary, TransactionKeys::strKeyAllFareBasis);
}

// A fare calculation that begins with a two-digit date gives the city after it.
QString originCityOf(const QString& fareCalc)
{
    // The size is tested first because at() needs an existing position. "12JAN24STO SK" skips
    // seven characters and gives "STO"; "STO SK CPH" gives "STO" from its start.
    const bool startsWithTwoDigits = fareCalc.size() >= 2 && fareCalc.at(0).isDigit() && fareCalc.at(1).isDigit();
    return startsWithTwoDigits ? fareCalc.mid(7, 3) : fareCalc.left(3);
}

// Gives the sales indicator, which is checked after the elements.
QString readFare(RunContext& run, const QString& display, TSTInfo& tst)
{
    const ParamList fare = read(display, &TransTSTRead::ReadFare);
    tst.strTSTNum = text(fare, TransactionKeys::strKeyTSTNum);
    tst.strFare = text(fare, TransactionKeys::strKeyFare);
    tst.strFareIndicator = text(fare, TransactionKeys::strKeyFareIndicator);
    tst.strEquivalentFare = text(fare, TransactionKeys::strKeyEquivFare);
    tst.strXFTax = text(fare, TransactionKeys::strKeyXFTax);
    tst.strTotalFare = text(fare, TransactionKeys::strKeyTotalFare);
    tst.strFareCalc = text(fare, TransactionKeys::strKeyFareCalc);
    // Replaced with each TST, so confirmReissue has to ask about it before the next display is
    // read.
    run.mcoInfo->blnReissue = ScriptUtil::ItemToFlag(fare.Item(TransactionKeys::blnKeyReissue));
    takeWhileEmpty(run.tstGeneral->strOriginCity, originCityOf(tst.strFareCalc));
    // Each tax is closed with ";", also the last one, which is the form taxArray in UpdateTSTs.cpp
    // takes apart again. The text is appended, so the record must arrive with an empty list.
    for (const QString& tax : ScriptUtil::ItemToArray(fare.Item(TransactionKeys::strKeyTaxArrayItems)))
        tst.strTaxList += tax + QLatin1Char(';');
    return text(fare, TransactionKeys::strKeySalesIndicator);
}

void copyIntoTotals(RunContext& run, const TSTInfo& tst)
{
    // These fields are replaced, not summed: they hold the current TST alone, and ReadTSTDisplay
    // continues from them once this reading is done.
    TSTTotals& totals = *run.tstTotals;
    totals.strFare = tst.strFare;
    totals.strEquivalentFare = tst.strEquivalentFare;
    totals.strTotalFare = tst.strTotalFare;
    totals.strXFTax = tst.strXFTax;
    totals.strTaxList = tst.strTaxList;
}

void readElements(RunContext& run, const QString& display, TSTInfo& tst)
{
    const ParamList elements = read(display, &TransTSTRead::ReadElements);
    tst.strFMElementNumber = text(elements, TransactionKeys::intKeyFMElementNumber);
    tst.strFMElementValue = text(elements, TransactionKeys::strKeyFMElementValue);
    tst.strFPElementNumber = text(elements, TransactionKeys::intKeyFPElementNumber);
    tst.strFPElementValue = text(elements, TransactionKeys::strKeyFPElementValue);
    tst.strFVElementNumber = text(elements, TransactionKeys::intKeyFVElementNumber);
    tst.strFVElementValue = text(elements, TransactionKeys::strKeyFVElementValue);
    // The existence flag is set for any TST with the element, even when an earlier TST already
    // supplied the airline code. The commission below follows the same pattern.
    if (!tst.strFVElementValue.isEmpty()) {
        takeWhileEmpty(run.mcoInfo->strAirlineCode, tst.strFVElementValue);
        run.pnrInfo->blnFVExists = true;
    }
    if (!tst.strFMElementValue.isEmpty()) {
        takeWhileEmpty(run.mcoInfo->strCommission, tst.strFMElementValue);
        run.pnrInfo->blnFMExists = true;
    }
}

} // namespace

void ReadTSTData(RunContext& run, const QString& display, TSTInfo& tst)
{
    checkingTrap(*run.scriptUI, Err::TSTData, [&] {
        readNames(run, display, tst);
        tst.strFareBasis = readItinerary(run, display);
        const QString salesIndicator = readFare(run, display, tst);
        // Stands before copyIntoTotals, which would otherwise put the text "NOFARE" among the
        // amounts.
        TSTChecks::refuseTSTWithoutFare(run, tst);
        TSTChecks::confirmReissue(run);
        copyIntoTotals(run, tst);
        readElements(run, display, tst);
        TSTChecks::takeFormOfPayment(run, tst);
        // The currency is the three letters before the amount, from the equivalent fare when there
        // is one: fare "USD100" with equivalent "SEK950" gives "SEK".
        takeWhileEmpty(run.mcoInfo->strCurrency,
                       (tst.strEquivalentFare.isEmpty() ? tst.strFare : tst.strEquivalentFare).left(3));
        TSTChecks::checkSalesIndicator(run, salesIndicator);
    });
}
