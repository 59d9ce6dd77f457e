/*
 * Checks that the controls of the listed dialogs have an accessible name, and their F1 help as
 * accessible description. A table pairs each dialog's loader with a lookup of its help; the first
 * test loads each entry and expects accessibilityFaults to return an empty list. The second test
 * gives the same function small hand-built widgets with known faults, so that an empty list from
 * it means something.
 */
#include "AccessibleControls.h"
#include "QtPrinters.h"
#include "TestRun.h"

#include "context/VismoConnectDef.h"
#include "dialog/FrmPTA.h"
#include "dialog/HelpTexts.h"
#include "flow/PerformUpdates.h"
#include "mco/FrmSelectMCO.h"
#include "mco/FrmWaitForMCO.h"
#include "tst/FrmSelectTST.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One dialog of the run: how to load it, and the F1 help of its controls.
struct DialogUnderCheck {
    const char* name;
    std::function<std::unique_ptr<QWidget>(RunContext&)> load;
    std::function<QString(const QString& controlName)> f1Help;
};

QString noF1Help(const QString& /*control*/)
{
    // An empty help text is met by an empty description: txtNameless in the second test has
    // neither, and passes as soon as it has a name.
    return QString();
}

const QList<DialogUnderCheck>& dialogs()
{
    static const QList<DialogUnderCheck> all{
        {"frmPTA", [](RunContext& run) { return std::make_unique<FrmPTA>(run, PerformUpdates); },
         [](const QString& control) { return helpFor(control).f1Text; }},
        {"frmSelectMCO", [](RunContext&) { return std::make_unique<FrmSelectMCO>(); }, noF1Help},
        {"frmWaitForMCO", [](RunContext& run) { return std::make_unique<FrmWaitForMCO>(run); }, noF1Help},
        {"frmSelectTST", [](RunContext& run) { return std::make_unique<FrmSelectTST>(run); }, noF1Help},
    };
    return all;
}

} // namespace

TEST(Accessibility, EveryControlOfEveryDialogHasANameAndItsF1HelpAsDescription)
{
    for (const DialogUnderCheck& dialog : dialogs()) {
        // A new harness for each dialog keeps state from carrying over. The widget is declared
        // after it and so is destroyed first, while the run it was loaded with still exists.
        TestRun harness;
        RunContext& run = harness.make();
        CreateScriptUI(run);
        run.createRecords();
        const std::unique_ptr<QWidget> loaded = dialog.load(run);
        EXPECT_EQ(accessibilityFaults(*loaded, dialog.f1Help), QStringList()) << dialog.name;
    }
}

TEST(Accessibility, TheCheckFindsANamelessControlAndAMissingDescription)
{
    QDialog dialog;
    auto* named = new QLineEdit(&dialog);
    named->setObjectName(QStringLiteral("txtNamed"));
    named->setAccessibleName(QStringLiteral("Named"));
    auto* nameless = new QLineEdit(&dialog);
    nameless->setObjectName(QStringLiteral("txtNameless"));
    // The help separates its lines with \r, while the description set further down uses \n; the
    // check must take the two as equal.
    const auto help = [](const QString& control) {
        return control == QStringLiteral("txtNamed") ? QStringLiteral("First line\rSecond line") : QString();
    };

    EXPECT_EQ(accessibilityFaults(dialog, help),
              QStringList({QStringLiteral("txtNamed: accessible description \"\" is not its F1 help"),
                           QStringLiteral("txtNameless: no accessible name")}));

    named->setAccessibleDescription(QStringLiteral("First line\nSecond line"));
    nameless->setAccessibleName(QStringLiteral("Nameless"));
    EXPECT_EQ(accessibilityFaults(dialog, help), QStringList());

    // The line edit has no name of its own. The title of the group box does not count as one, and
    // the fault says so instead of reporting a missing name.
    QGroupBox frame(QStringLiteral("Document Information "));
    auto* framed = new QLineEdit(&frame);
    framed->setObjectName(QStringLiteral("txtFramed"));
    EXPECT_EQ(accessibilityFaults(frame, help), QStringList({QStringLiteral("txtFramed: named only by its frame")}));

    QDialog empty;
    EXPECT_EQ(accessibilityFaults(empty, help), QStringList({QStringLiteral("no control takes the focus")}));
}
