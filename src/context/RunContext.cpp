/*
 * Carries one script run from its environment to its end. The constructor starts the run log when
 * a location is given and puts logging wrappers around the prompt and the host link, so objects
 * made later use the wrapped ones. Helpers are created on first use and then kept. Both ways of
 * ending meet in finish(), which records and signals the end once but throws RunEnded on every
 * call, so that the callers unwind.
 */
#include "context/RunContext.h"

#include "context/FrmWorking.h"
#include "context/RunEnded.h"
#include "context/StartupTrace.h"
#include "context/TracingLink.h"
#include "context/UpdateStatus.h"
#include "host/HostSession.h"
#include "host/IniAccess.h"
#include "host/ScriptAppInfo.h"
#include "host/ScriptUI.h"
#include "host/ScriptUtil.h"
#include "host/SettingStore.h"
#include "link/RunLogFormat.h"
#include "records/MCOInfo.h"
#include "records/PNRInfo.h"
#include "records/Settings.h"
#include "records/TSMInfo.h"
#include "records/TSTCollection.h"
#include "records/TSTGeneral.h"
#include "records/TSTTotals.h"
#include "runlog/LoggingLink.h"
#include "runlog/LoggingPrompt.h"
#include "runlog/RunLog.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QThread>

#include <stdexcept>

namespace {

int currentLoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

RunContext::RunContext(HostEnvironment environment) : m_environment(std::move(environment))
{
    if (!m_environment.runLogLocation.isEmpty())
        startRunLog();
}

void RunContext::startRunLog()
{
    m_runLog =
        RunLog::start(m_environment.runLogLocation,
                      QStringLiteral("start: %1 %2, terminal session %3, program folder %4")
                          .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                               m_environment.sessionName, QDir::toNativeSeparators(m_environment.programDirectory)),
                      &m_runLogFailure);
    // The run goes on without a log; runLogProblem() then hands out the reason stored by start().
    if (!m_runLog)
        return;
    RunLog& log = *m_runLog;
    // What a replay needs beside the requests: the day the run took for today, and the
    // locale that wrote its dates and amounts.
    const QDate today = m_environment.today ? m_environment.today() : QDate::currentDate();
    log.write(
        RunLogFormat::kRunClock
        + QStringLiteral("date %1, locale %2, decimal symbol %3")
              .arg(today.toString(Qt::ISODate), QLocale().name(), RunLogFormat::quoted(QLocale().decimalPoint())));
    // The wrapper must take the original prompt before the pointer is replaced, or it would refer
    // to itself.
    m_loggingPrompt = std::make_unique<LoggingPrompt>(*m_environment.prompt, log);
    m_environment.prompt = m_loggingPrompt.get();
    // The old function is moved into the new one, which calls it. If keepStartupTrace() wraps it
    // again, the tracing link ends up outside the logging link.
    m_environment.attachSession = [attach = std::move(m_environment.attachSession),
                                   &log]() -> std::unique_ptr<HostLink> {
        try {
            auto link = std::make_unique<LoggingLink>(attach(), log);
            log.write(QStringLiteral("attached to the terminal session"));
            return link;
        } catch (const HostLinkError& failure) {
            log.write(
                QStringLiteral("could not attach to the terminal session: %1").arg(QString::fromUtf8(failure.what())));
            // Logging does not handle the failure; the caller still gets it.
            throw;
        }
    };
}

void RunContext::keepStartupTrace(StartupTrace& trace)
{
    // Only a reference is kept, so the trace must outlive its use by the run.
    m_startupTrace = &trace;
    m_environment.attachSession = [attach = std::move(m_environment.attachSession),
                                   &trace]() -> std::unique_ptr<HostLink> {
        auto link = std::make_unique<TracingLink>(attach(), trace);
        // Reached only if attaching succeeded, since a failure leaves by exception before the
        // stamp.
        trace.stamp("attached");
        return link;
    };
}

void RunContext::stampStartUp(const char* what) const
{
    if (m_startupTrace)
        m_startupTrace->stamp(what);
}

void RunContext::finishStartUpTrace() const
{
    if (m_startupTrace)
        m_startupTrace->finish();
}

RunContext::~RunContext()
{
    // Closing a window still runs its handlers, which ask the run about itself: the
    // windows go while the rest of the run is whole.
    frmPTA.reset();
    frmWorking.reset();
}

void RunContext::createRecords()
{
    settings = std::make_unique<Settings>();
    pnrInfo = std::make_unique<PNRInfo>();
    mcoInfo = std::make_unique<MCOInfo>();
    tstGeneral = std::make_unique<TSTGeneral>();
    tstTotals = std::make_unique<TSTTotals>();
    tsmInfo = std::make_unique<TSMInfo>();
}

ScriptUtil& RunContext::scriptUtil()
{
    if (!m_scriptUtil)
        m_scriptUtil = std::make_unique<ScriptUtil>(m_environment.today);
    return *m_scriptUtil;
}

IniAccess& RunContext::iniAccess()
{
    if (!m_iniAccess) {
        m_iniAccess = std::make_unique<IniAccess>();
        // The log exists from the constructor on or not at all, so deciding once, at creation, is
        // enough.
        if (m_runLog)
            m_iniAccess->observeReads([this](const QString& section, const QString& key, const QString& value) {
                m_runLog->write(RunLogFormat::kSettingRead
                                + QStringLiteral("[%1] %2 = %3").arg(section, key, RunLogFormat::quoted(value)));
            });
    }
    return *m_iniAccess;
}

SettingStore& RunContext::settingStore()
{
    if (!m_settingStore) {
        m_settingStore = std::make_unique<SettingStore>(m_environment.settingStoreLocation);
        if (m_runLog)
            m_settingStore->observeReads(
                [this](const QString& application, const QString& section, const QString& key, const QString& value) {
                    m_runLog->write(
                        RunLogFormat::kStoredValueRead
                        + QStringLiteral("%1/%2/%3 = %4").arg(application, section, key, RunLogFormat::quoted(value)));
                });
    }
    return *m_settingStore;
}

void RunContext::tell(const QString& text)
{
    if (m_runLog)
        m_runLog->write(text);
}

void RunContext::endedBySignal(const QString& signalName)
{
    // Neither signals nor throws. A later finish() finds m_ended set, so it writes no second end
    // line and emits no finished(), but still throws RunEnded.
    if (m_runLog && !m_ended)
        m_runLog->write(QStringLiteral("end: ended by signal %1").arg(signalName));
    m_ended = true;
}

ScriptAppInfo& RunContext::scriptAppInfo()
{
    // With a run log, this is already the logging prompt, because the constructor has swapped it
    // in.
    if (!m_scriptAppInfo)
        m_scriptAppInfo = std::make_unique<ScriptAppInfo>(*m_environment.prompt);
    return *m_scriptAppInfo;
}

TSTCollection& RunContext::tstCollection()
{
    if (!m_colTSTInfo)
        m_colTSTInfo = std::make_unique<TSTCollection>();
    return *m_colTSTInfo;
}

template <typename T, typename Deleter>
void RunContext::release(std::unique_ptr<T, Deleter>& object, const QString& name)
{
    // Emptied before the signal, so a listener finds the object gone. The signal is sent even when
    // there was nothing to release.
    object.reset();
    Q_EMIT released(name);
}

void RunContext::EndScript()
{
    // The windows go first, as their closing handlers may still ask for the records and the
    // session released below.
    release(frmWorking, QStringLiteral("frmWorking"));
    release(frmPTA, QStringLiteral("frmPTA"));
    release(settings, QStringLiteral("Settings"));
    release(pnrInfo, QStringLiteral("PNRInfo"));
    release(mcoInfo, QStringLiteral("MCOInfo"));
    release(tsmInfo, QStringLiteral("TSMInfo"));
    release(tstGeneral, QStringLiteral("TSTGeneral"));
    release(tstTotals, QStringLiteral("TSTTotals"));
    release(hostSession, QStringLiteral("HostSession"));
    release(scriptUI, QStringLiteral("ScriptUI"));
    finish(true);
}

void RunContext::endProgramNow()
{
    finish(false);
}

void RunContext::finish(bool inOrder)
{
    if (!m_ended) {
        // Set before the signal, so that slots already see an ended run. After a script error the
        // log line reads "end: in order, after a script error".
        m_ended = true;
        m_endedInOrder = inOrder;
        if (m_runLog)
            m_runLog->write((inOrder ? QStringLiteral("end: in order") : QStringLiteral("end: at once"))
                            + (m_endReason.isEmpty() ? QString() : QStringLiteral(", ") + m_endReason));
        Q_EMIT finished();
    }
    // Outside the condition, so code that tries to end an ended run is unwound as well.
    throw RunEnded();
}

RunContext::TopLevelScope::TopLevelScope(RunContext& run) : m_run(run)
{
    m_run.m_topLevelLoopLevels.append(currentLoopLevel());
}

RunContext::TopLevelScope::~TopLevelScope()
{
    // Removes the newest level, so scopes must close in the reverse order of their opening.
    m_run.m_topLevelLoopLevels.removeLast();
}

QString RunContext::runLogProblem() const
{
    // Tells a log that never started from one that was cut short later; an empty text means no
    // problem.
    if (!m_runLog)
        return m_runLogFailure;
    return m_runLog->cutReason().isEmpty()
               ? QString()
               : QStringLiteral("the log of this run was cut: %1").arg(m_runLog->cutReason());
}

UpdateStatus& RunContext::updateStatus() const
{
    // A dialog must have supplied the status first; asking without one is a programming error, not
    // a script error.
    if (!m_updateStatus)
        throw std::logic_error("no dialog shows the updates");
    return *m_updateStatus;
}

bool RunContext::isWaitingForHost() const
{
    // False without a session, so execModal() does not hold back a close request then.
    return hostSession && hostSession->isWaiting();
}

bool RunContext::isInsideTopLevelDirectly() const
{
    // A scope opened at loop level 1 gives true there, but false inside a dialog's exec(), where
    // the level is 2, until a new scope is opened at that level.
    return !m_topLevelLoopLevels.isEmpty() && m_topLevelLoopLevels.last() == currentLoopLevel();
}
