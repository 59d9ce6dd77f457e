#pragma once

#include "host/ParamList.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLockFile;

// Small text services of the scripting interface, one object for the run.
class ScriptUtil final {
public:
    // Today's date comes from the system clock unless another clock is given.
    explicit ScriptUtil(std::function<QDate()> today = {});
    ~ScriptUtil();

    // The n-th piece (from 1) of text between delimiters; "" past the last piece.
    static QString Field(const QString& text, qint16 n, const QString& delimiter);
    // An item's value as text ("" when absent): a flag reads "True" or "False", an
    // integer its digits, an array "".
    static QString ItemToText(const ParamItem& item);
    // An item's value as a flag (false when absent): a text is true when it reads
    // "True" in any case or a number other than 0.
    static bool ItemToFlag(const ParamItem& item);
    // An array item's entries; empty for anything else.
    static QStringList ItemToArray(const ParamItem& item);
    // A passenger association ("2,1,3") as the host writes one: element numbers in
    // order, each once, runs joined by "-" ("1-3"). Any other text is kept unchanged.
    static QString FormatAssociation(const QString& association);

    // True when another run is already attached to this terminal session, so two
    // runs never interleave entries in one booking. Otherwise this run takes the
    // session's run lock and keeps it until the object is released.
    bool StartUpCheck();

    // A host date text (15MAR, 15MAR07) with its two-digit year: the year of the
    // date's next occurrence, today included, when the text has none. Fails
    // (std::invalid_argument) for a text that is no host date.
    QString CompleteDate(const QString& hostDate) const;
    // The host date text (16MAR) of a date the user's locale writes as a short date,
    // in ShortDateFormat() or in the locale's own short form. Fails
    // (std::invalid_argument) for a text that is no such date.
    QString ToHostDate(const QString& shortDate) const;
    // The user's short date form with the year in four digits, so that a date
    // written in it keeps its century where the locale itself writes two.
    static QString ShortDateFormat();
    // Today: the system clock's, unless the run was given another.
    QDate today() const;

private:
    std::unique_ptr<QLockFile> m_runLock;
    std::function<QDate()> m_today;
};
