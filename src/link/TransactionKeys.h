#pragma once

#include <QString>

// The keys of the ParamList a transaction takes in and gives back, the protocol's names
// for what travels in an entry and what an answer was read into; docs/host-entries.md
// says what each holds. Each is written here once, under the first transaction that
// uses it. A key ending in "()" holds a text array; its name here ends in "Items".
namespace TransactionKeys {

// Every element entry: the passenger type and the associations ("/P..." and "/S...").
inline const QString strKeyPasID = QStringLiteral("strKeyPasID");
inline const QString strKeyPasAsso = QStringLiteral("strKeyPasAsso");
inline const QString strKeySegAsso = QStringLiteral("strKeySegAsso");
// The element's text (FM, FP, FV, RM, OP, the print request, an element read).
inline const QString strKeyText = QStringLiteral("strKeyText");

// Changing an element in place, and what every element transaction answers: the
// booking was found and the entry carried out.
inline const QString strKeyElementNr = QStringLiteral("strKeyElementNr");
inline const QString strKeyNewValue = QStringLiteral("strKeyNewValue");
inline const QString blnKeyPNRFound = QStringLiteral("blnKeyPNRFound");

// FO, the original issue of an MPD.
inline const QString strKeyMPDNumber = QStringLiteral("strKeyMPDNumber");
inline const QString strKeyIATANumber = QStringLiteral("strKeyIATANumber");
inline const QString strKeyCity = QStringLiteral("strKeyCity");

// FP, the form of payment (blnKeyPTA marks the TST update's entry too).
inline const QString blnKeyPTA = QStringLiteral("blnKeyPTA");
inline const QString blnKeyLH = QStringLiteral("blnKeyLH");

// OP, the option element.
inline const QString strKeyDate = QStringLiteral("strKeyDate");

// Reading the booking's elements: which element and of which kind, what to find, and
// the element's parts.
inline const QString intKeyIndex = QStringLiteral("intKeyIndex");
inline const QString strKeyPNRElement = QStringLiteral("strKeyPNRElement");
inline const QString strKeyFindItems = QStringLiteral("strKeyFind()");
inline const QString strKeyResultItems = QStringLiteral("strKeyResult()");
inline const QString strKeySegment = QStringLiteral("strKeySegment");
inline const QString strKeyDepCity = QStringLiteral("strKeyDepCity");
inline const QString strKeyArrCity = QStringLiteral("strKeyArrCity");
inline const QString strKeyElement = QStringLiteral("strKeyElement");
inline const QString strKeyAction = QStringLiteral("strKeyAction");
inline const QString strKeyNetFare = QStringLiteral("strKeyNetFare");
inline const QString strKeySellFare = QStringLiteral("strKeySellFare");
inline const QString strKeyTourCode = QStringLiteral("strKeyTourCode");
inline const QString strKeyMCOFATicketNbr = QStringLiteral("strKeyMCOFATicketNbr");
inline const QString strKeyAirline = QStringLiteral("strKeyAirline");
inline const QString strKeyMCOFMElement = QStringLiteral("strKeyMCOFMElement");
inline const QString strKeyMCOFPElement = QStringLiteral("strKeyMCOFPElement");
// The booking's office; PV answers the terminal's office under the same key.
inline const QString strKeyOfficeID = QStringLiteral("strKeyOfficeID");

// The print request and the back-office transmission: whether it was carried out, and
// whether the transmission keeps the booking.
inline const QString blnKeyResult = QStringLiteral("blnKeyResult");
inline const QString strKeyRetain = QStringLiteral("strKeyRetain");

// QE, the queue placement, and its answer.
inline const QString strKeyQueOfficeID = QStringLiteral("strKeyQueOfficeID");
inline const QString strKeyQueNumber = QStringLiteral("strKeyQueNumber");
inline const QString strKeyQueCategory = QStringLiteral("strKeyQueCategory");
inline const QString blnKeyRetain = QStringLiteral("blnKeyRetain");
inline const QString blnKeyRetrieve = QStringLiteral("blnKeyRetrieve");
inline const QString blnKeyQuePNR = QStringLiteral("blnKeyQuePNR");
inline const QString blnKeyQueOn = QStringLiteral("blnKeyQueOn");

// TQT, the stored fares: one TST or the list of them.
inline const QString strKeyTSTNum = QStringLiteral("strKeyTSTNum");
inline const QString blnKeyTST = QStringLiteral("blnKeyTST");
inline const QString blnKeyTSTList = QStringLiteral("blnKeyTSTList");
inline const QString intKeyNoOfTST = QStringLiteral("intKeyNoOfTST");
inline const QString strKeyTSTNumArrayItems = QStringLiteral("strKeyTSTNumArray()");
inline const QString strKeyPersonNbrArrayItems = QStringLiteral("strKeyPersonNbrArray()");
inline const QString strKeyFOPArrayItems = QStringLiteral("strKeyFOPArray()");
inline const QString strKeyTSTSegmentItems = QStringLiteral("strKeyTSTSegment()");

// Reading one TST's display: its fare, its elements, its itinerary and its names.
inline const QString strKeyFare = QStringLiteral("strKeyFare");
inline const QString strKeyFareIndicator = QStringLiteral("strKeyFareIndicator");
inline const QString strKeyEquivFare = QStringLiteral("strKeyEquivFare");
inline const QString strKeyXFTax = QStringLiteral("strKeyXFTax");
inline const QString strKeyTotalFare = QStringLiteral("strKeyTotalFare");
inline const QString strKeyFareCalc = QStringLiteral("strKeyFareCalc");
inline const QString blnKeyReissue = QStringLiteral("blnKeyReissue");
inline const QString strKeySalesIndicator = QStringLiteral("strKeySalesIndicator");
inline const QString strKeyTaxArrayItems = QStringLiteral("strKeyTaxArray()");
inline const QString intKeyFMElementNumber = QStringLiteral("intKeyFMElementNumber");
inline const QString strKeyFMElementValue = QStringLiteral("strKeyFMElementValue");
inline const QString intKeyFPElementNumber = QStringLiteral("intKeyFPElementNumber");
inline const QString strKeyFPElementValue = QStringLiteral("strKeyFPElementValue");
inline const QString intKeyFVElementNumber = QStringLiteral("intKeyFVElementNumber");
inline const QString strKeyFVElementValue = QStringLiteral("strKeyFVElementValue");
inline const QString strKeyFirstTravelDate = QStringLiteral("strKeyFirstTravelDate");
inline const QString strKeyFirstFlightNo = QStringLiteral("strKeyFirstFlightNo");
inline const QString strKeyNotValidAfter = QStringLiteral("strKeyNotValidAfter");
inline const QString strKeyItinerary = QStringLiteral("strKeyItinerary");
inline const QString strKeyAllFareBasis = QStringLiteral("strKeyAllFareBasis");
inline const QString strKeyTSTNames = QStringLiteral("strKeyTSTNames");

// The TST update: the taxes to write, as a plain array (the read gives them back
// under strKeyTaxArrayItems).
inline const QString strKeyTaxArray = QStringLiteral("strKeyTaxArray");

// TQM, the TSMs: which one to display, and the answer, a single TSM with its fee or
// the list of them by column.
inline const QString blnKeyRedisplayPNR = QStringLiteral("blnKeyRedisplayPNR");
inline const QString strNoTSM = QStringLiteral("strNoTSM");
inline const QString blnKeyDisplayOK = QStringLiteral("blnKeyDisplayOK");
inline const QString blnKeyTSMFound = QStringLiteral("blnKeyTSMFound");
inline const QString blnMCOFeeFound = QStringLiteral("blnMCOFeeFound");
inline const QString dblMCOFee = QStringLiteral("dblMCOFee");
inline const QString intNoTSM = QStringLiteral("intNoTSM");
inline const QString strKeyErrorResponse = QStringLiteral("strKeyErrorResponse");
inline const QString intTSMListMArray = QStringLiteral("intTSMListMArray");
inline const QString intTSMListPArray = QStringLiteral("intTSMListPArray");
inline const QString strTSMListRArray = QStringLiteral("strTSMListRArray");
inline const QString strTSMListCurrencyArray = QStringLiteral("strTSMListCurrencyArray");
inline const QString dblTSMListAmountArray = QStringLiteral("dblTSMListAmountArray");
inline const QString strTSMListLArray = QStringLiteral("strTSMListLArray");
inline const QString strTSMListFOPArray = QStringLiteral("strTSMListFOPArray");
inline const QString strTSMListNameArray = QStringLiteral("strTSMListNameArray");

} // namespace TransactionKeys
