/*
 * Owns the run's objects, creates some on first use and ends the run by exception.
 */
#include "run/RunContext.h"

#include "run/RunEnded.h"

RunContext::RunContext(HostEnvironment environment) : m_environment(std::move(environment)) {}

RunContext::~RunContext() = default;

ScriptUtil& RunContext::scriptUtil()
{
    if (!m_scriptUtil)
        m_scriptUtil = std::make_unique<ScriptUtil>(m_environment.today);
    return *m_scriptUtil;
}

TSTCollection& RunContext::tstCollection()
{
    if (!m_colTSTInfo)
        m_colTSTInfo.emplace();
    return *m_colTSTInfo;
}

// The pointer is already null when the signal goes out, so a listener must not reach for the
// object.
template <typename T>
void RunContext::release(std::unique_ptr<T>& object, const QString& name)
{
    object.reset();
    Q_EMIT released(name);
}

// References to these records dangle afterwards. The session and then scriptUI go last, after the
// records.
void RunContext::EndScript()
{
    release(frmWorking, QStringLiteral("frmWorking"));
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

// The first call fixes how the run ended and emits finished; later calls only throw, so code
// unwinding into a second end does not signal twice.
void RunContext::finish(bool inOrder)
{
    if (!m_ended) {
        m_ended = true;
        m_endedInOrder = inOrder;
        Q_EMIT finished();
    }
    throw RunEnded();
}
