#pragma once

#include <QString>
#include <QStringList>

// The taxes summed so far over the TSTs of the run, one entry per tax code; alive for
// the whole run and never reset.
struct FareTotalsState {
    QStringList arrTaxEntries{QString()};
    qint16 intTaxEntriesUBound = 0;
};
