#include "central/Scenario.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(ShippedScenarios, EveryOneLoads)
{
    const QDir directory(QStringLiteral(PTA_SOURCE_DIR "/scenarios"));
    const QStringList files = directory.entryList({QStringLiteral("*.scn")}, QDir::Files);
    EXPECT_TRUE(files.contains(QStringLiteral("demo.scn")));
    for (const QString& file : files)
        EXPECT_NO_THROW(loadScenario(directory.filePath(file))) << file.toStdString();
}
