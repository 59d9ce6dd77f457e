#pragma once

#include "host/HostEnvironment.h"
#include "records/FareTotalsState.h"
#include "records/PTAProposals.h"
#include "records/TSTWarnings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class FrmWorking;
class HostSession;
class IniAccess;
class ScriptAppInfo;
class ScriptUI;
class ScriptUtil;
class SettingStore;
class TSTCollection;
struct MCOInfo;
struct PNRInfo;
struct Settings;
struct TSMInfo;
struct TSTGeneral;
struct TSTTotals;
class LoggingPrompt;
class RunDialog;
class RunLog;
class StartupTrace;
class UpdateStatus;

// Releases a dialog the way the dialog unloads itself (context/RunDialog.h).
struct UnloadDialog {
    void operator()(RunDialog* dialog) const;
};

// One run of the program: every run-wide object, created by start-up and released by
// the orderly end. Modules reach them through the run they are given; nothing is global.
class RunContext final : public QObject {
    Q_OBJECT
    // Declared first, so the log outlives everything that writes to it.
    std::unique_ptr<RunLog> m_runLog;
    std::unique_ptr<LoggingPrompt> m_loggingPrompt;
    StartupTrace* m_startupTrace = nullptr;

public:
    // With a run log folder in the environment, the run writes its log there: every
    // entry travels through the log on its way to the terminal, every message box on its
    // way to the agent.
    explicit RunContext(HostEnvironment environment);
    ~RunContext() override;

    const HostEnvironment& environment() const { return m_environment; }
    // What kept this run from a whole log, for the agent and the help desk; empty when
    // the run keeps none by choice or its log is whole.
    QString runLogProblem() const;
    // Stamps the start's phases and every exchange with the terminal into the trace
    // (run/StartupTrace.h), which outlives the run; call before Main.
    void keepStartupTrace(StartupTrace& trace);
    // A stamp in the start-up trace, when this start keeps one.
    void stampStartUp(const char* what) const;
    // Ends the start-up trace, when this start keeps one.
    void finishStartUpTrace() const;
    ScriptUtil& scriptUtil();
    // The six run records, empty, in their fixed order (Settings first, TSMInfo last).
    void createRecords();
    IniAccess& iniAccess();
    SettingStore& settingStore();
    ScriptAppInfo& scriptAppInfo();
    TSTCollection& tstCollection();

    // Releases the run-wide objects in their fixed order and ends the run; never returns.
    [[noreturn]] void EndScript();
    // Ends the program at once: nothing is released, nothing is shown.
    [[noreturn]] void endProgramNow();
    bool isEnded() const { return m_ended; }
    // Why the run is about to end, for the end line of the run log ("the PTA was
    // issued", "the agent pressed Cancel in the PTA dialog").
    void endsBecause(const QString& why) { m_endReason = why; }
    // A signal ends the program; the run log gets its end line first.
    void endedBySignal(const QString& signalName);
    // A line of the run's story in the run log (what a dialog showed, what the agent
    // chose); nothing when the run keeps no log.
    void tell(const QString& text);
    // True while an entry of the run is out at the host.
    bool isWaitingForHost() const;
    // Where the updates show that they work (the PTA dialog, once it is loaded); null
    // when nothing shows it any more.
    void showUpdatesIn(UpdateStatus* status) { m_updateStatus = status; }
    // Fails when no dialog shows the updates: they run only from the dialog's OK.
    UpdateStatus& updateStatus() const;

    // Marks a top level of the run as running, at the event-loop level it started in.
    class TopLevelScope final {
    public:
        explicit TopLevelScope(RunContext& run);
        ~TopLevelScope();
        Q_DISABLE_COPY_MOVE(TopLevelScope)

    private:
        RunContext& m_run;
    };
    // True while a top level runs and no event loop has been entered since it started:
    // whatever calls now was called by the run's own code, not by Qt's event dispatch.
    bool isInsideTopLevelDirectly() const;
    bool endedInOrder() const { return m_endedInOrder; }
    // A script error or a broken link was shown (or could not be): the run ends as a
    // failure, whichever way it then ends. The program's exit status tells it apart
    // from an orderly end.
    void recordFailure() { m_failed = true; }
    bool endedInFailure() const { return m_failed; }

    std::unique_ptr<FrmWorking> frmWorking;
    std::unique_ptr<ScriptUI> scriptUI;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<PNRInfo> pnrInfo;
    std::unique_ptr<MCOInfo> mcoInfo;
    std::unique_ptr<TSTGeneral> tstGeneral;
    std::unique_ptr<TSTTotals> tstTotals;
    std::unique_ptr<TSMInfo> tsmInfo;
    std::unique_ptr<HostSession> hostSession;
    // The PTA dialog; dialog/ builds it and reaches it as FrmPTA (ptaForm).
    std::unique_ptr<RunDialog, UnloadDialog> frmPTA;
    // What start-up proposes in the dialog, filled by the steps before it is shown.
    PTAProposals ptaProposals;

    QString strIniPath;
    QString strTerminalOfficeID;
    bool blnWaitCancelled = false;
    TSTWarnings tstWarnings;
    // The TST numbers the agent chose, in list order.
    QStringList arrSelectedTSTs;
    FareTotalsState fareTotals;
    // The form of payment as start-up showed it in the dialog, before the TSTs could
    // combine the record's.
    QString strFormOfPaymentShown;

Q_SIGNALS:
    // One run-wide object was released by the orderly end (its name as the run calls it).
    void released(const QString& object);
    // The run is over; the program leaves its event loop.
    void finished();

private:
    template <typename T, typename Deleter>
    void release(std::unique_ptr<T, Deleter>& object, const QString& name);
    [[noreturn]] void finish(bool inOrder);
    void startRunLog();

    HostEnvironment m_environment;
    QString m_runLogFailure;
    std::unique_ptr<ScriptUtil> m_scriptUtil;
    std::unique_ptr<IniAccess> m_iniAccess;
    std::unique_ptr<SettingStore> m_settingStore;
    std::unique_ptr<ScriptAppInfo> m_scriptAppInfo;
    std::unique_ptr<TSTCollection> m_colTSTInfo;
    QList<int> m_topLevelLoopLevels;
    bool m_ended = false;
    bool m_endedInOrder = false;
    QString m_endReason;
    bool m_failed = false;
    UpdateStatus* m_updateStatus = nullptr;
};
