#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QStringList caseFiles()
{
    return QDir(QStringLiteral(PTA_CASES_DIR)).entryList(QDir::Files, QDir::Name);
}

std::string testName(const ::testing::TestParamInfo<QString>& info)
{
    return QFileInfo(info.param).completeBaseName().toStdString();
}

class CaseFile : public ::testing::TestWithParam<QString> {};

} // namespace

// One case for each file of the folder, as the shipped roads are one for each scenario.
TEST_P(CaseFile, IsStillThere)
{
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(PTA_CASES_DIR "/") + GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Folder, CaseFile, ::testing::ValuesIn(caseFiles()), testName);
// The folder is empty but while the listing check runs.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CaseFile);
