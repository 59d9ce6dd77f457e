/*
 * Screens the texts an OK would put into host entries and stops at the first one the host could
 * misread or refuse. VerifyEntryTexts runs each text from textsThisOKSends through entryTextFault
 * and turns a fault into a message that names the field. entryTextFault touches neither run nor
 * dialog, so its answer depends on its arguments alone, and the order of its tests decides which
 * fault is reported when a text has several.
 */
#include "dialog/EntryTextCheck.h"

#include "context/RunContext.h"
#include "context/Traps.h"
#include "dialog/FrmPTA.h"
#include "dialog/SentTexts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

const QString kInvalidFieldTitle = QStringLiteral("Invalid Field !");

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(QChar::LineSeparator)
           || c == QChar(QChar::ParagraphSeparator);
}

bool isPrintableAscii(QChar c)
{
    // From the blank (0x20) to the tilde (0x7e), so a tab fails just as an accented letter does.
    return c.unicode() >= 0x20 && c.unicode() <= 0x7e;
}

QString faultMessage(EntryTextFault fault, const SentText& sent)
{
    const QString& field = sent.name;
    switch (fault) {
    case EntryTextFault::Separator:
        return QStringLiteral("Invalid %1, it may not contain \";\" !").arg(field);
    case EntryTextFault::LineBreak:
        return QStringLiteral("Invalid %1, it must be one line !").arg(field);
    case EntryTextFault::Association:
        return QStringLiteral(
                   "Invalid %1, it may not end in a passenger or segment association (/P or /S and numbers) !")
            .arg(field);
    case EntryTextFault::Character:
        return QStringLiteral("Invalid %1, use letters, digits and signs without accents only !").arg(field);
    case EntryTextFault::InnerAssociation:
        return QStringLiteral("Invalid %1, it may not hold a passenger or segment association (/P or /S and numbers) !")
            .arg(field);
    case EntryTextFault::TooLong:
        return QStringLiteral("Invalid %1, it may be at most %2 characters long !").arg(field).arg(sent.room);
    }
    // The switch has no default, so a compiler can point out an enumerator that was added without
    // a message.
    return QString();
}

// Selecting the whole text lets the agent type the correction over it.
void focusOn(QWidget* widget)
{
    widget->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        text->selectAll();
}

} // namespace

std::optional<EntryTextFault> entryTextFault(const QString& text, bool maySplit, std::optional<int> room)
{
    // The host reads "/P" or "/S" and numbers at the end of an element's text as its
    // association, in either case and whatever blanks follow.
    static const QRegularExpression association(QStringLiteral("/[PS][0-9][0-9,+\\-]*\\s*\\z"),
                                                QRegularExpression::CaseInsensitiveOption);
    // A remark too long for one element is cut at a blank (or anywhere, in a long word),
    // so any such token may come to end a piece.
    static const QRegularExpression innerAssociation(QStringLiteral("/[PS][0-9]"),
                                                     QRegularExpression::CaseInsensitiveOption);
    if (text.contains(QLatin1Char(';')))
        return EntryTextFault::Separator;
    // Line breaks would fail the ASCII test below too; looking for them first gives the agent the
    // message about one line instead of the one about accents.
    if (std::any_of(text.begin(), text.end(), isLineBreak))
        return EntryTextFault::LineBreak;
    if (!std::all_of(text.begin(), text.end(), isPrintableAscii))
        return EntryTextFault::Character;
    // "FEE/s3,4 " is caught here. "FEE/S3 CASH" is not, as text follows the numbers; the next test
    // catches it when the remark may be split.
    if (association.match(text).hasMatch())
        return EntryTextFault::Association;
    if (maySplit && innerAssociation.match(text).hasMatch())
        return EntryTextFault::InnerAssociation;
    // A text that just fills its room passes: with a room of 40, 40 characters are accepted and 41
    // are not. Without a room the length is not tested.
    if (room && text.size() > *room)
        return EntryTextFault::TooLong;
    return std::nullopt;
}

bool VerifyEntryTexts(RunContext& run)
{
    // VerifyWindowFields traps with the same error, so its number alone does not tell which of the
    // two checks failed.
    return directTrap(*run.scriptUI, Err::VerifyWindowFields, [&] {
        for (const SentText& sent : textsThisOKSends(run)) {
            const std::optional<EntryTextFault> fault = entryTextFault(sent.text, sent.maySplit, sent.room);
            if (!fault)
                continue;
            run.scriptUI->MsgBox(faultMessage(*fault, sent), MessageStyle::Information, kInvalidFieldTitle);
            // The document fields come from the host or the INI file and cannot take it.
            if (sent.field->isEnabled())
                focusOn(sent.field);
            return false;
        }
        return true;
    });
}
