#pragma once

#include "host/ParamList.h"

#include <QJsonObject>
#include <QList>

class HostSession;

// Reads the elements of the booking active in the terminal at the moment of each call,
// from the terminal's own copy: no host entry is sent. Fails when no booking is active
// or an index is past the last element of its kind.
class TransElementRead final {
public:
    explicit TransElementRead(HostSession& session) : m_session(session) {}

    qint16 SegmentCount() const;
    qint16 FPCount() const;
    qint16 RemarkCount() const;
    qint16 TKCount() const;
    qint16 NameCount() const;
    QString RecordLocator() const;
    qint16 OPCount() const;
    qint16 FSCount() const;
    qint16 OSICount() const;
    qint16 MCOElementCount() const;

    // "intKeyIndex" in, the element's keys added to the same list.
    void ReadSegment(ParamList& list) const;
    void ReadName(ParamList& list) const;
    void ReadOffice(ParamList& list) const;
    void ReadRemark(ParamList& list) const;
    void ReadTK(ParamList& list) const;
    void ReadOP(ParamList& list) const;

    // "strKeyPNRElement" names the kind: "ALL", "FS", "MCO" or "OSI".
    ParamList Execute(ParamList& list) const;

private:
    QList<QJsonObject> elements(const QString& code) const;
    qint16 count(const QString& code) const;
    QJsonObject element(const QString& code, const ParamList& list) const;

    HostSession& m_session;
};
