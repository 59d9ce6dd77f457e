/*
 * Saves a setting through one store object and reads it through another on the same temporary
 * directory, which shows that values live in the location and not in the object.
 */
#include "QtPrinters.h"

#include "host/SettingStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SettingStore, KeepsValuesPerApplicationAndSectionAcrossObjects)
{
    QTemporaryDir location;
    SettingStore first(location.path());
    EXPECT_EQ(first.GetValue(QStringLiteral("PTAStartup"), QStringLiteral("Values"), QStringLiteral("Date")),
              QString());
    first.SaveValue(QStringLiteral("PTAStartup"), QStringLiteral("Values"), QStringLiteral("Date"),
                    QStringLiteral("16/03/2026"));

    // The first store is still alive here, so its value must be readable without waiting for its
    // destructor.
    const SettingStore second(location.path());
    EXPECT_EQ(second.GetValue(QStringLiteral("PTAStartup"), QStringLiteral("Values"), QStringLiteral("Date")),
              QStringLiteral("16/03/2026"));
    // The same section and name under another application must not find the value.
    EXPECT_EQ(second.GetValue(QStringLiteral("Other"), QStringLiteral("Values"), QStringLiteral("Date")), QString());
}
