#pragma once

#include "QtPrinters.h"
#include "TestRun.h"

#include "context/VismoConnectDef.h"
#include "dialog/FrmPTA.h"
#include "flow/PerformUpdates.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// A run with its records and a loaded PTA dialog whose OK sets the updates going,
// prompts answered by script; the program directory is a fresh temporary one.
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        run = &harness.make(directory.path());
        CreateScriptUI(*run);
        run->createRecords();
        run->frmPTA.reset(new FrmPTA(*run, PerformUpdates));
        form = &ptaForm(*run);
        run->showUpdatesIn(form);
    }

    void TearDown() override
    {
        harness.run.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shows the dialog and puts the focus into the field, as the agent's click would.
    void focusOn(QWidget* field)
    {
        if (!form->isVisible()) {
            form->show();
            QApplication::setActiveWindow(form);
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        }
        field->setFocus(Qt::TabFocusReason);
    }

    // Every field that UpdateOKButton requires, filled with valid values.
    void fillRequiredFields()
    {
        form->txtMCONumber->setText(QStringLiteral("1234567890"));
        form->txtCarrier->setText(QStringLiteral("SK"));
        form->txtFormOfPayment->setText(QStringLiteral("CASH"));
        form->txtCityCode->setText(QStringLiteral("STO"));
        form->txtIATANumber->setText(QStringLiteral("80246878"));
        form->txtCommission->setText(QStringLiteral("4"));
        form->txtPWCT->setText(QStringLiteral("SK AT ARN A/P BEFORE DEPARTURE"));
        form->txtPTA->setPlainText(QStringLiteral("PTA TOTAL SEK2000"));
    }

    QTemporaryDir directory;
    TestRun harness;
    RunContext* run = nullptr;
    FrmPTA* form = nullptr;
};
