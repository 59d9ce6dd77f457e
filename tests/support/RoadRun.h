#pragma once

#include "BookingRun.h"
#include "RoadEnd.h"

#include "central/Scenario.h"
#include "dialog/FrmPTA.h"
#include "host/ScriptUtil.h"
#include "host/SettingStore.h"
#include "mco/FrmSelectMCO.h"
#include "mco/FrmWaitForMCO.h"
#include "tst/FrmSelectTST.h"

#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>

// What a road driven the way an agent accepts everything left behind.
struct DrivenRoad {
    QStringList entries;
    QList<PromptRequest> messages;
    // For each message, how many entries had been sent when it was shown.
    QList<qsizetype> entriesBeforeMessage;
    // How many entries were sent when the agent pressed OK in the PTA dialog; -1 when
    // the dialog never came up or OK could not be pressed.
    qsizetype entriesBeforeOK = -1;
    qsizetype messagesBeforeOK = -1;
    bool ended = false;
    bool endedInOrder = false;
    // The run failed (a script error, a broken link): pta exits with status 1.
    bool failed = false;
    // The run log's end line ("end: in order, the PTA was issued").
    QString endLine;
    // Why the PTA dialog is still open when the drive is over; empty when it is not.
    QString dialogLeftOpen;
    // The end the road came to, in the terms a scenario expects one, as its run log
    // tells it; none when it came to no end an agent who accepts everything can reach.
    std::optional<ExpectedEnd> end;
    // Why the run log could not be read for its end; empty when it was.
    QString logUnread;
};

// How every road's end is read from its run log, in the road tests and on the display.
inline const RoadEndRule& roadEndRule()
{
    static const RoadEndRule rule(QStringLiteral(PTA_SOURCE_DIR "/scripts/ptadesktop/road-ends.txt"));
    return rule;
}

inline bool endsAs(const DrivenRoad& road, const ExpectedEnd& expected)
{
    if (!road.end || road.end->kind != expected.kind)
        return false;
    return expected.kind == ExpectedEnd::Kind::Error ? road.end->error == expected.error
                                                     : road.end->message.startsWith(expected.message);
}

inline QString describe(const ExpectedEnd& end)
{
    switch (end.kind) {
    case ExpectedEnd::Kind::Issued:
        return QStringLiteral("issued");
    case ExpectedEnd::Kind::Message:
        return QStringLiteral("ended with the message: ") + end.message;
    case ExpectedEnd::Kind::Error:
        return QStringLiteral("ended with script error %1").arg(end.error);
    case ExpectedEnd::Kind::WaitCancelled:
        return QStringLiteral("wait cancelled");
    }
    return QString();
}

// What a driven road came to, for a failing test's message.
inline QString describe(const DrivenRoad& road)
{
    QString told;
    if (!road.dialogLeftOpen.isEmpty())
        told = QStringLiteral("the PTA dialog is still open: ") + road.dialogLeftOpen;
    else if (!road.logUnread.isEmpty())
        told = QStringLiteral("the run log cannot be read: ") + road.logUnread;
    else if (!road.ended)
        told = QStringLiteral("the run did not end");
    else if (!road.end)
        told = QStringLiteral("the run ended at once without a message");
    else
        told = describe(*road.end);
    QStringList shown;
    for (const PromptRequest& message : road.messages)
        shown.append(message.text.simplified());
    return told + QStringLiteral("\nentries: ") + road.entries.join(QStringLiteral(" | "))
           + QStringLiteral("\nmessages: ") + shown.join(QStringLiteral(" | "));
}

// The names of the shipped scenarios, scenarios/NAME.scn, in order.
inline QStringList shippedScenarioNames()
{
    QStringList names;
    for (const QString& file : QDir(QStringLiteral(PTA_SOURCE_DIR "/scenarios"))
                                   .entryList({QStringLiteral("*.scn")}, QDir::Files, QDir::Name))
        names.append(file.chopped(4));
    return names;
}

// A scenario's name as a test's name may be written.
inline std::string testNameOf(QString scenario)
{
    return scenario.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
}

inline QByteArray shippedScenario(const QString& name)
{
    QFile file(QStringLiteral(PTA_SOURCE_DIR "/scenarios/") + name + QStringLiteral(".scn"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no shipped scenario " + name.toStdString());
    return file.readAll();
}

// A whole run driven as an agent who accepts everything drives it: the first row of
// every list, OK in every box, OK in the PTA dialog; the wait is left to what the
// scenario plans, and cancelled once the wait has checked again after the last planned
// change, or after its first check when none is planned (a check whose retrieval the
// host refused does not count for the central side).
class RoadRun : public BookingRun {
protected:
    DrivenRoad drive(const QByteArray& scenario)
    {
        again();
        runLogs.emplace();
        testRun->runLogLocation = runLogs->path();
        if (officeCheckedToday)
            storeTodaysStamp(parseScenario(scenario, QStringLiteral("road.scn")).officeId);
        DrivenRoad road;
        prompt().whileShown = [this, &road] { road.entriesBeforeMessage.append(sent->size()); };
        whenModal<FrmSelectMCO>([this](FrmSelectMCO& dialog) {
            meet(dialog);
            dialog.btnOK->click();
        });
        whenModal<FrmSelectTST>([this, rows = chosenTSTRows](FrmSelectTST& dialog) {
            meet(dialog);
            for (int row : rows)
                dialog.lstTST->item(row)->setSelected(true);
            dialog.cmdOK->click();
        });
        const int lastPlannedRetrieval = lastPlannedChange(scenario);
        whenModal<FrmWaitForMCO>([this, lastPlannedRetrieval](FrmWaitForMCO& wait) {
            meet(wait);
            // The wait's timer would tick every five seconds; the agent has no reason to
            // wait for real time here, so the ticks come at once. The first check was
            // the one before the dialog was shown.
            for (int checks = 1; wait.isVisible() && !testRun->run->isEnded(); ++checks) {
                if (checks > std::max(lastPlannedRetrieval, 1) + refusedRetrievals(prompt().shown())) {
                    wait.reject();
                    break;
                }
                wait.tmrWait_Timer();
            }
        });

        RunContext& run = start(scenario);
        if (!run.isEnded() && run.frmPTA && ptaForm(run).isVisible()) {
            meet(ptaForm(run));
            pressOK(ptaForm(run), road);
            if (!run.isEnded() && road.dialogLeftOpen.isEmpty())
                road.dialogLeftOpen = QStringLiteral("OK did not end the run");
        }
        road.entries = entries();
        road.messages = prompt().shown();
        road.ended = run.isEnded();
        road.endedInOrder = run.endedInOrder();
        road.failed = run.endedInFailure();
        road.endLine = testRun->lastLogEvent();
        readEnd(road);
        prompt().whileShown = nullptr;
        return road;
    }

    // A later run of the day: the office check of an earlier one is stored, and no PV is
    // sent. Off: the day's first run.
    bool officeCheckedToday = false;
    // A setting the agent changes before OK, when the road wants one saved.
    std::function<void(FrmPTA&)> beforeOK;
    // The rows of the TST list the agent chooses; the first one unless a road says otherwise.
    QList<int> chosenTSTRows{0};
    // Looks at each window of the run as the agent meets it, before the agent acts on it.
    std::function<void(QWidget&)> meetingWindow;

private:
    // Each drive keeps its run's log, for how the run ended.
    std::optional<QTemporaryDir> runLogs;

    void readEnd(DrivenRoad& road) const
    {
        const QStringList logs = QDir(runLogs->path()).entryList({QStringLiteral("run-*.log")}, QDir::Files);
        try {
            if (logs.size() != 1)
                throw RunLogError(QStringLiteral("%1 run logs where the run keeps one").arg(logs.size()).toStdString());
            road.end = roadEndRule().endOf(readRunLog(QDir(runLogs->path()).filePath(logs.first())));
        } catch (const RunLogError& unread) {
            road.logUnread = QString::fromUtf8(unread.what());
        }
    }

    void meet(QWidget& window)
    {
        if (meetingWindow)
            meetingWindow(window);
    }

    // The stamp the day's first run leaves in the per-user store, as it writes it.
    void storeTodaysStamp(const QString& office)
    {
        const QDate today = QDate::currentDate();
        testRun->today = [today] { return today; };
        SettingStore store(testRun->settingStore.path());
        store.SaveValue(QStringLiteral("PTAStartup"), QStringLiteral("Values"), QStringLiteral("OfficeID"), office);
        store.SaveValue(QStringLiteral("PTAStartup"), QStringLiteral("Values"), QStringLiteral("Date"),
                        QLocale().toString(today, ScriptUtil::ShortDateFormat()));
    }

    void pressOK(FrmPTA& form, DrivenRoad& road)
    {
        if (!form.cmdOK->isEnabled()) {
            const QStringList toFill = requiredFieldsToFill(form);
            road.dialogLeftOpen =
                toFill.isEmpty()
                    ? QStringLiteral("OK is disabled and no required field is left for the agent to fill")
                    : QStringLiteral("OK waits for the agent to fill ") + toFill.join(QStringLiteral(", "));
            return;
        }
        if (beforeOK)
            beforeOK(form);
        road.entriesBeforeOK = sent->size();
        road.messagesBeforeOK = prompt().shown().size();
        form.cmdOK->click();
    }

    // The fields OK needs filled that are empty and that the agent can type into.
    static QStringList requiredFieldsToFill(const FrmPTA& form)
    {
        QList<const QLineEdit*> required{form.txtMCONumber,  form.txtCarrier,       form.txtCityCode,  form.txtPWCT,
                                         form.txtCommission, form.txtFormOfPayment, form.txtIATANumber};
        if (!form.txtQueueingOfficeID->text().isEmpty())
            required.append(form.txtQueueCat);
        QStringList toFill;
        for (const QLineEdit* field : required)
            if (field->isEnabled() && field->text().isEmpty())
                toFill.append(field->objectName());
        if (form.txtPTA->isEnabled() && form.txtPTA->toPlainText().isEmpty())
            toFill.append(form.txtPTA->objectName());
        return toFill;
    }

    static int refusedRetrievals(const QList<PromptRequest>& shown)
    {
        return static_cast<int>(std::count_if(shown.begin(), shown.end(), [](const PromptRequest& request) {
            return request.text == QLatin1String("No IR");
        }));
    }

    static int lastPlannedChange(const QByteArray& scenario)
    {
        const Scenario planned = parseScenario(scenario, QStringLiteral("road.scn"));
        int last = 0;
        for (const CentralChange& change : planned.centralChanges)
            last = std::max(last, change.atRetrieval);
        return last;
    }
};
