#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One element of a booking. Its number is its line in the booking display, so it is
// not kept: `id` stays the same while the numbers move.
struct Element {
    int id = 0;
    QString code; // NM, SEG, MCO, AP, TK, FA, FP, FM, FV, FO, RM, OP, FS, OS
    QString text;
    QString passengerType; // PAX, INF or empty (FO, FP, FV, FM)
    QString pasAsso;       // as written behind /P
    QString segAsso;       // as written behind /S
    QStringList tsts;      // the stored fares the element belongs to
    // Segments.
    QString airline, flight, bookingClass, date, depCity, arrCity;
    // MCO segments: commission and form of payment; FA elements: their MCO segment.
    QString fm, fp;
    int mcoId = 0;

    bool isSegment() const { return code == QLatin1String("SEG") || code == QLatin1String("MCO"); }
    bool isOpen() const { return text.contains(QLatin1String("OPEN")); }
};

// A stored fare (TST).
struct StoredFare {
    QString number;
    QString pasAsso, segAsso;
    bool infant = false;
    QString fare, fareIndicator, equivFare, xf, total, fareCalc, salesIndicator, fareBasis, notValidAfter;
    QStringList taxes;
    bool reissue = false;
    QString ptaUpdate; // what the last TST update for the PTA carried; empty when none
    // What the TST list shows as the form of payment; the FP element's text when none.
    std::optional<QString> listFop;
};

// Stored MCO data (TSM) of one MCO segment.
struct StoredMcoData {
    int number = 0;
    int passenger = 0;
    QString r, segments, fop, currency, amount;
    std::optional<QString> fee;
};

struct Booking {
    QString recordLocator; // empty while the booking was never ended
    QString responsibleOffice;
    QList<Element> elements; // names, then segments, then the others
    QList<StoredFare> fares;
    QList<StoredMcoData> mcoData;
    QStringList queues; // "OFFICE QUEUE" the booking was placed on
    int lastId = 0;

    // Keeps names first and segments next, as the display numbers them.
    Element& add(Element element);
    int numberOf(int id) const; // 0 when the element is gone
    Element* byNumber(int number);
    Element* byId(int id);
    QList<const Element*> withCode(const QString& code) const;
    const StoredFare* fare(const QString& number) const;
    StoredFare* fare(const QString& number);
    // The first element of `code` that belongs to the stored fare.
    const Element* fareElement(const QString& fareNumber, const QString& code) const;
    QString nameText(int number) const;
};
