/*
 * Plays a scenario file from start-up to the end of the run, then checks what was sent and what
 * the booking holds. The fixture presses OK without editing the dialog and hands the run back. The
 * test compares the entries as an exact ordered list, but the final dump only by the lines it must
 * contain.
 */
#include "BookingRun.h"

#include "dialog/FrmPTA.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

QByteArray shipped(const char* name)
{
    QFile file(QStringLiteral(PTA_SOURCE_DIR "/scenarios/") + QString::fromLatin1(name) + QStringLiteral(".scn"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class WholePTA : public BookingRun {
protected:
    // Starts pta on the booking and presses OK on the dialog as start-up filled it.
    RunContext& issue(const QByteArray& scenario)
    {
        RunContext& run = start(scenario);
        EXPECT_FALSE(run.isEnded()) << messages().join(QLatin1Char('\n')).toStdString();
        // EXPECT records a failure without leaving, so a run that has already ended must return
        // before its dialog is looked up.
        if (run.isEnded())
            return run;
        FrmPTA& form = ptaForm(run);
        EXPECT_TRUE(form.cmdOK->isEnabled());
        // Drops what start-up recorded, so that only the press counts.
        sent->clear();
        QTest::mouseClick(form.cmdOK, Qt::LeftButton);
        return run;
    }
};

TEST_F(WholePTA, TheDemoBookingIsIssuedWithEveryEntryInOrder)
{
    RunContext& run = issue(shipped("demo"));

    EXPECT_TRUE(run.isEnded());
    EXPECT_TRUE(run.endedInOrder());
    EXPECT_FALSE(run.endedInFailure());
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
    // The FO entry carries totals for P1-2, the TTU entry single amounts: 2 x 5000 = 10000, 2 x
    // 200YQ = 400YQ, 2 x 100SE = 200SE. TAX:300 is 200 + 100, and 150XP is twice PTA:75.
    const QStringList expected{
        QStringLiteral("7/OK/CPHSK0001"),
        QStringLiteral("9/O/PT/CASH"),
        QStringLiteral("FO117-1234567890/STO/80246878/P1-2;OP17MAR/CHECK IF TICKET HAS BEEN ISSUED;"
                       "RMPTA TTL SEK10000/TAX SEK400YQ, SEK200SE + SEK150XP/P1-2;RM*FARE:5375,TAX:300,PTA:75/P1-2;"),
        QStringLiteral("TTU/T1/PTA/FIF/FASEK5000/EQ/TXSEK200YQ,SEK100SE/NVA16MAR"),
        QStringLiteral("PRT/RT"),
        QStringLiteral("BTR/P1-2"),
        QStringLiteral("QE/CPHSK0001/80C2"),
        QStringLiteral("TQTP"),
    };
    EXPECT_TRUE(entries() == expected) << entries().join(QLatin1Char('\n')).toStdString();
    const QString dump = central->dump();
    for (const char* line :
         {"  7 TK OK/CPHSK0001\n", "  9 FP O/PT/CASH/T1\n", " 12 RM PWCT SK AT ARN/S3-4\n",
          " 14 FO 117-1234567890/STO/80246878/P1-2\n", " 15 OP 17MAR/CHECK IF TICKET HAS BEEN ISSUED\n",
          "\nPTA     FIF/FASEK5000/EQ/TXSEK200YQ,SEK100SE/NVA16MAR\n", "ON QUEUE CPHSK0001 80C2"})
        EXPECT_TRUE(dump.contains(QString::fromLatin1(line))) << line << dump.toStdString();
}

} // namespace
