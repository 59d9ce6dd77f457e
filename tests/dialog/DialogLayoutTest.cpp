#include "LayoutFaults.h"
#include "QtPrinters.h"
#include "RoadRun.h"
#include "TestRun.h"

#include "context/FrmWorking.h"
#include "context/VismoConnectDef.h"
#include "flow/PerformUpdates.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class DialogLayout : public RoadRun {};

} // namespace

// Every window of every shipped road, as the road fills it, in the face this machine has
// and at the scale the tests run at (1 and 2): each control whole, inside its frame and
// clear of the others, each text it shows whole.
TEST_F(DialogLayout, EveryWindowOfEveryShippedRoadHoldsItsControlsWhole)
{
    QStringList met;
    for (const QString& road : shippedScenarioNames()) {
        SCOPED_TRACE(road.toStdString());
        meetingWindow = [&](QWidget& window) {
            QList<QWidget*> windows{&window};
            // The working window stays up while start-up asks the agent to choose.
            if (testRun->run && testRun->run->frmWorking && testRun->run->frmWorking->isVisible())
                windows.append(testRun->run->frmWorking.get());
            for (QWidget* shown : windows) {
                if (!met.contains(shown->objectName()))
                    met.append(shown->objectName());
                EXPECT_EQ(layoutFaults(*shown), QStringList()) << shown->objectName().toStdString();
            }
        };
        drive(shippedScenario(road));
    }
    met.sort();
    EXPECT_EQ(met,
              QStringList({QStringLiteral("frmPTA"), QStringLiteral("frmSelectMCO"), QStringLiteral("frmSelectTST"),
                           QStringLiteral("frmWaitForMCO"), QStringLiteral("frmWorking")}))
        << "the roads show every window";
}

// Each window as it is loaded, before anything fills it; the wait is laid out only when
// it is to be shown, which the roads do.
TEST(DialogLayoutAsLoaded, EveryWindowHoldsItsControlsWhole)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>(RunContext&)> load;
    } windows[] = {
        {"frmPTA", [](RunContext& run) { return std::make_unique<FrmPTA>(run, PerformUpdates); }},
        {"frmSelectMCO", [](RunContext&) { return std::make_unique<FrmSelectMCO>(); }},
        {"frmSelectTST", [](RunContext& run) { return std::make_unique<FrmSelectTST>(run); }},
        {"frmWorking", [](RunContext&) { return std::make_unique<FrmWorking>(); }},
    };
    for (const auto& window : windows) {
        TestRun harness;
        RunContext& run = harness.make();
        CreateScriptUI(run);
        run.createRecords();
        const std::unique_ptr<QWidget> loaded = window.load(run);
        EXPECT_EQ(layoutFaults(*loaded), QStringList()) << window.name;
    }
}

// The check names each control that breaks a rule, and only those: a check box whose
// frame is too short for it, one too low for its box, a label, a button and a frame too
// narrow for their captions, a text box too narrow for its text, a list too narrow for
// a row, a control across its frame's caption, and two controls over each other.
TEST(DialogLayoutCheck, NamesEachControlThatIsCutCrossesItsFrameOrCoversAnother)
{
    QDialog window;
    window.resize(600, 400);
    const auto control = [&](auto* widget, const char* name, const QRect& place) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(place);
        return widget;
    };
    const int line = QFontMetrics(window.font()).height();
    auto* frame = control(new QGroupBox(QStringLiteral("Frame"), &window), "fraSound", {10, 10, 280, 10 * line});
    frame->ensurePolished();
    const int top = frame->contentsRect().top();
    control(new QCheckBox(QStringLiteral("Sound"), frame), "chkSound", {10, top, 200, 2 * line});
    auto* shortFrame = control(new QGroupBox(QStringLiteral("Short"), &window), "fraShort",
                               {10, 300, 280, frame->minimumSizeHint().height()});
    control(new QCheckBox(QStringLiteral("Cut by its frame"), shortFrame), "chkCutByItsFrame",
            {10, top, 200, 2 * line});
    control(new QCheckBox(QStringLiteral("Low"), frame), "chkTooLow", {10, top + 3 * line, 200, line / 3});
    control(new QLabel(QStringLiteral("A caption longer than its label"), frame), "lblTooNarrow",
            {10, top + 5 * line, 40, 2 * line});
    control(new QLineEdit(QStringLiteral("A TEXT LONGER THAN ITS BOX"), &window), "txtTooNarrow",
            {300, 10, 60, 2 * line});
    control(new QLineEdit(QStringLiteral("FITS"), &window), "txtSound", {300, 50, 250, 2 * line});
    control(new QPushButton(QStringLiteral("A long caption"), &window), "cmdTooNarrow", {300, 90, 30, 2 * line});
    control(new QPushButton(QStringLiteral("OK"), &window), "cmdSound", {300, 130, 120, 3 * line});
    control(new QGroupBox(QStringLiteral("A caption wider than its frame"), &window), "fraTooNarrow",
            {300, 200, 30, 4 * line});
    auto* list = control(new QListWidget(&window), "lstTooNarrow", {350, 200, 60, 6 * line});
    list->addItem(QStringLiteral("A ROW FAR WIDER THAN THE LIST"));
    auto* across = control(new QGroupBox(QStringLiteral("Across"), &window), "fraAcross", {440, 300, 150, 5 * line});
    control(new QLabel(QStringLiteral("Up"), across), "lblAcrossItsFrameLine", {10, 0, 60, 2 * line});
    control(new QLabel(QStringLiteral("Under"), &window), "lblUnder", {450, 10, 100, 2 * line});
    control(new QLabel(QStringLiteral("Over"), &window), "lblOver", {460, 20, 100, 2 * line});

    const QStringList faults = layoutFaults(window);

    QStringList named;
    for (const QString& fault : faults)
        if (const QString name = fault.section(QLatin1Char(' '), 0, 0); !named.contains(name))
            named.append(name);
    named.sort();
    EXPECT_EQ(named,
              QStringList({QStringLiteral("chkCutByItsFrame"), QStringLiteral("chkTooLow"),
                           QStringLiteral("cmdTooNarrow"), QStringLiteral("fraTooNarrow"),
                           QStringLiteral("lblAcrossItsFrameLine"), QStringLiteral("lblTooNarrow"),
                           QStringLiteral("lblUnder"), QStringLiteral("lstTooNarrow"), QStringLiteral("txtTooNarrow")}))
        << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults.filter(QStringLiteral("lblUnder")).join(QString()).contains(QStringLiteral("overlaps lblOver")));
}

TEST(DialogLayoutCheck, AWindowWithoutControlsIsAFault)
{
    QDialog empty;
    EXPECT_EQ(layoutFaults(empty).size(), 1);
}
