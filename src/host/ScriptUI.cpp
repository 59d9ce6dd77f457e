/*
 * Raising an error stores it as the pending record and throws a ScriptError with its number and
 * text. A trap further up can raise it again or show it. ShowError matches by number to take icon
 * and details from that record, which it leaves pending.
 */
#include "host/ScriptUI.h"

#include "host/ScriptError.h"

#include <QStringList>

#include <stdexcept>

void ScriptUI::RaiseError(qint32 number, const QString& /*title*/, const QString& text, int style,
                          const QString& details)
{
    // With an error already pending, the arguments are dropped and the throw carries the first
    // error's number and text.
    if (!m_pending)
        m_pending = Pending{number, text, style, QString(), details};
    failWithPending();
}

void ScriptUI::ReRaise()
{
    if (!m_pending)
        throw std::logic_error("ReRaise without a pending script error");
    failWithPending();
}

void ScriptUI::ReRaise(qint32 number, const QString& source, const QString& text)
{
    // Raised this way the error carries no style of its own; it shows as critical.
    m_pending = Pending{number, text, MessageStyle::Critical, source, QString()};
    failWithPending();
}

void ScriptUI::ShowError(qint32 number, const QString& title, const QString& text, const QString& details)
{
    const bool pending = m_pending && m_pending->number == number;
    // The mask keeps only bits 4 to 7 of the raised style: 0x31 gives 0x30.
    const int icon = pending ? (m_pending->style & 0xF0) : MessageStyle::Critical;
    QStringList shown;
    if (pending && !m_pending->details.isEmpty())
        shown << m_pending->details;
    if (!details.isEmpty())
        shown << details;
    if (m_shownErrorObserver)
        m_shownErrorObserver(number);
    m_prompt.ask({title, text, MessageStyle::OkOnly | icon, shown.join(QStringLiteral("\r\r"))});
}

PromptAnswer ScriptUI::MsgBox(const QString& text, int style, const QString& title, const QString& details)
{
    return m_prompt.ask({title, text, style, details});
}

void ScriptUI::failWithPending() const
{
    // Callers make sure an error is pending before this reads it.
    throw ScriptError(m_pending->number, m_pending->text);
}
