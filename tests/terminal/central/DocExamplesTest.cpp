/*
 * Reads the documentation pages, cuts out their fenced blocks and runs each block according to the
 * words after its opening fence. Host blocks are replayed against a simulated central system, the
 * JSON block is compared with the loaded booking, and scenario blocks are parsed and must load or
 * be refused as the page says. The counts at the end of these tests catch a page whose blocks are
 * no longer recognised, which would otherwise pass with nothing checked. The last test compares
 * the scenario directory with the table in the page.
 */
#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

// The examples of docs/host-entries.md and docs/scenarios.md are fenced blocks; every
// one of them is run here, so the pages cannot drift from the code.
namespace {

struct Block {
    QString info; // the words after the opening fence
    QStringList lines;
    // Counted from 1, as editors do, and pointing at the opening fence, so that a failure message
    // leads to the place in the page.
    int line = 0;
};

// Goes through the page once. A fence opens a block when none is open and closes the open one
// otherwise; text between blocks is skipped. A block is added to the result only at its closing
// fence.
QList<Block> blocks(const QString& page)
{
    QFile file(QStringLiteral(PTA_SOURCE_DIR "/docs/") + page);
    // A page that cannot be opened fails the test here, and the reading goes on with empty text
    // and finds no blocks.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QList<Block> found;
    std::optional<Block> open;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (!line.startsWith(QLatin1String("```"))) {
            if (open)
                open->lines.append(line);
            continue;
        }
        if (open) {
            found.append(*open);
            open.reset();
        } else {
            // For a fence "```host demo" at index 41, info becomes "host demo" and line becomes
            // 42.
            open = Block{line.mid(3).trimmed(), {}, static_cast<int>(i + 1)};
        }
    }
    return found;
}

Scenario shipped(const QString& name)
{
    return loadScenario(QStringLiteral(PTA_SOURCE_DIR "/scenarios/") + name + QStringLiteral(".scn"));
}

} // namespace

TEST(HostEntriesPage, EveryExchangeIsWhatTheCentralSystemAnswers)
{
    int exchanges = 0;
    for (const Block& block : blocks(QStringLiteral("host-entries.md"))) {
        if (!block.info.startsWith(QLatin1String("host ")))
            continue;
        // A new central system for each block, shared by the entries within it: later entries see
        // what earlier ones did, but nothing carries over to the next block. mid(5) cuts off "host
        // ", leaving the scenario's name.
        SimulatedCentralSystem central(shipped(block.info.mid(5)));
        QString entry;
        QStringList expected;
        // Checks the entry collected so far, so it runs when the next prompt appears. For "> RT",
        // "A", "B", "> TQT" the fourth line triggers the comparison of RT's answer with "A\nB".
        const auto check = [&] {
            // True at the first prompt of a block, when no entry has been collected yet.
            if (entry.isEmpty())
                return;
            ++exchanges;
            EXPECT_EQ(central.answer(entry).display, expected.join(QLatin1Char('\n')))
                << "host-entries.md block at line " << block.line << ", entry " << entry.toStdString();
        };
        for (const QString& line : block.lines) {
            if (line.startsWith(QLatin1String("> "))) {
                check();
                entry = line.mid(2);
                expected.clear();
            } else {
                expected.append(line);
            }
        }
        // The last entry has no prompt after it to trigger its check.
        check();
    }
    EXPECT_GT(exchanges, 10);
}

TEST(HostEntriesPage, TheBookingCopyIsWhatTheTerminalHolds)
{
    int copies = 0;
    for (const Block& block : blocks(QStringLiteral("host-entries.md"))) {
        if (!block.info.startsWith(QLatin1String("json pnr ")))
            continue;
        ++copies;
        // mid(9) cuts off "json pnr ", which leaves the scenario's name.
        const SimulatedCentralSystem central(shipped(block.info.mid(9)));
        QJsonParseError error;
        const QJsonDocument shown = QJsonDocument::fromJson(block.lines.join(QLatin1Char('\n')).toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        // Both sides are written out by Qt from parsed JSON, so the page's spacing and order of
        // keys do not matter, only its content.
        EXPECT_EQ(QJsonDocument(*central.activePnr()).toJson(), shown.toJson());
    }
    EXPECT_EQ(copies, 1);
}

TEST(ScenariosPage, EveryExampleLoadsAndEveryRefusalSaysWhy)
{
    int examples = 0;
    const QList<Block> found = blocks(QStringLiteral("scenarios.md"));
    // Goes by index because a scenario-error block needs the block that follows it.
    for (qsizetype i = 0; i < found.size(); ++i) {
        const Block& block = found.at(i);
        const QByteArray content = block.lines.join(QLatin1Char('\n')).toLatin1();
        if (block.info == QLatin1String("scenario")) {
            ++examples;
            EXPECT_NO_THROW(parseScenario(content, QStringLiteral("example.scn")))
                << "scenarios.md block at line " << block.line;
        } else if (block.info == QLatin1String("scenario-error")) {
            ++examples;
            // Has to come before the next line, which reads the block at i + 1. The "refused"
            // block there holds the expected message and is passed over when the loop reaches it.
            ASSERT_LT(i + 1, found.size());
            ASSERT_EQ(found.at(i + 1).info, QLatin1String("refused")) << "line " << block.line;
            try {
                parseScenario(content, QStringLiteral("example.scn"));
                // Reached only when parsing did not throw, which means the page calls a scenario
                // wrong that loads.
                ADD_FAILURE() << "scenarios.md block at line " << block.line << " loads";
            } catch (const ScenarioError& error) {
                EXPECT_EQ(QString::fromUtf8(error.what()), found.at(i + 1).lines.join(QLatin1Char('\n')).trimmed());
            }
        }
    }
    EXPECT_GT(examples, 3);
}

TEST(ScenariosPage, TheTableOfShippedScenariosNamesEveryOne)
{
    QFile page(QStringLiteral(PTA_SOURCE_DIR "/docs/scenarios.md"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    const QString table = text.mid(text.indexOf(QLatin1String("## The shipped scenarios")));
    const QDir directory(QStringLiteral(PTA_SOURCE_DIR "/scenarios"));
    for (const QString& file : directory.entryList({QStringLiteral("*.scn")}, QDir::Files)) {
        // chopped(4) removes ".scn", so demo.scn is looked for as `demo` in backquotes.
        const QString name = QLatin1Char('`') + file.chopped(4) + QLatin1Char('`');
        // A name counts where it begins a row or where it ends a comma-separated list in a cell. A
        // mention elsewhere in the running text is not enough.
        EXPECT_TRUE(table.contains(QLatin1String("\n| ") + name)
                    || table.contains(QStringLiteral(", ") + name + QLatin1String(" |")))
            << file.toStdString() << " has no row in docs/scenarios.md";
    }
}
