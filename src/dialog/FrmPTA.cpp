#include "dialog/FrmPTA.h"

#include "context/RunContext.h"
#include "context/TopLevel.h"
#include "dialog/HelpTexts.h"
#include "dialog/PTAForm.h"
#include "host/HostSession.h"
#include "host/ScriptAppInfo.h"
#include "host/ScriptUI.h"
#include "ui/Accessibility.h"
#include "ui/FieldInput.h"
#include "ui/Fonts.h"
#include "ui/NamedControl.h"
#include "ui/ScreenPlacement.h"
#include "ui/Twips.h"
#include "ui/WrappingStatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWindow>

#include <algorithm>

namespace {

QGroupBox* frame(const char* name, const QString& caption, QWidget* parent)
{
    return namedControl<QGroupBox>(name, caption, parent);
}

QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent)
{
    return namedControl<QCheckBox>(name, caption, parent);
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    return namedControl<QPushButton>(name, caption, parent);
}

QLabel* label(const char* name, const QString& caption, QWidget* parent)
{
    auto* text = namedControl<QLabel>(name, caption, parent);
    text->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return text;
}

QLineEdit* textBox(const char* name, QWidget* parent, int maxLength = 0)
{
    auto* box = namedControl<QLineEdit>(name, parent);
    if (maxLength > 0)
        FieldInput::limitTyping(box, maxLength);
    return box;
}

QPlainTextEdit* multiLineTextBox(const char* name, QWidget* parent)
{
    auto* box = namedControl<QPlainTextEdit>(name, parent);
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return box;
}

void setBaseColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

// Moves a control down, and with it each sibling below it that it would come to cover,
// so that what lay clear of it still does.
void moveDownClearOfSiblings(QWidget* control, int down)
{
    const QRect before = control->geometry();
    control->move(control->x(), control->y() + down);
    for (QWidget* sibling : control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect other = sibling->geometry();
        if (sibling != control && other.top() > before.top() && !other.intersects(before)
            && other.intersects(control->geometry()))
            moveDownClearOfSiblings(sibling, down);
    }
}

// The width a text box needs to show this text whole in its face: its frame and text
// margins, the two pixels it keeps on each side of the text, and the text with the
// cursor after it, which the box scrolls into view when it reaches the edge.
int widthShowing(const QLineEdit* field, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    constexpr int kTextInset = 2;
    return field->width() - contents.width() + margins.left() + margins.right() + 2 * kTextInset
           + field->fontMetrics().horizontalAdvance(text) + 1;
}

// How far a control may reach to the right: to its frame's contents' edge, or to the
// first control beside it.
int rightmostFor(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    int right = parent->contentsRect().right();
    const QRect place = control->geometry();
    for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect other = sibling->geometry();
        if (sibling != control && other.left() > place.right() && other.top() <= place.bottom()
            && other.bottom() >= place.top())
            right = std::min(right, other.left() - 1);
    }
    return right;
}

// The fields that select their whole text on getting the focus, so typing replaces it.
bool selectsAllOnFocus(const QString& name)
{
    static const QStringList fields{QStringLiteral("txtPWCT"),       QStringLiteral("txtQueueingOfficeID"),
                                    QStringLiteral("txtQueueCat"),   QStringLiteral("txtCityCode"),
                                    QStringLiteral("txtCommission"), QStringLiteral("txtIATANumber"),
                                    QStringLiteral("txtOPText")};
    return fields.contains(name);
}

} // namespace

FrmPTA& ptaForm(RunContext& run)
{
    return static_cast<FrmPTA&>(*run.frmPTA);
}

FrmPTA::FrmPTA(RunContext& run, UpdateSequence updates, QWidget* parent)
    : RunDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint)
    , fraRemarks(frame("fraRemarks", QStringLiteral("Remarks  "), this))
    , fraQueuingInformation(frame("fraQueuingInformation", QStringLiteral("Queueing Information "), this))
    , fraDocumentInformation(frame("fraDocumentInformation", QStringLiteral("Document Information "), this))
    , fraBOR(frame("fraBOR", QStringLiteral("Backoffice Data"), this))
    , fraOptions(frame("fraOptions", QStringLiteral("Options"), this))
    , fraOP(frame("fraOP", QStringLiteral("OP Element"), fraOptions))
    , fraTK(frame("fraTK", QStringLiteral("TK Element"), fraOptions))
    , fraTST(frame("fraTST", QStringLiteral("TST"), fraOptions))
    , fraPrint(frame("fraPrint", QStringLiteral("Print"), fraOptions))
    , lblPTATotal(label("lblPTATotal", QStringLiteral("&PTA Total:"), fraRemarks))
    , txtPTA(multiLineTextBox("txtPTA", fraRemarks))
    , lblMCOFee(label("lblMCOFee", QStringLiteral("MCO F&ee:"), fraRemarks))
    , txtMCOFee(textBox("txtMCOFee", fraRemarks))
    , lblPwct(label("lblPwct", QStringLiteral("P&WCT:"), fraRemarks))
    , txtPWCT(textBox("txtPWCT", fraRemarks))
    , lblOfficeID(label("lblOfficeID", QStringLiteral("&Office ID:"), fraQueuingInformation))
    , txtQueueingOfficeID(textBox("txtQueueingOfficeID", fraQueuingInformation, 10))
    , lblQueuecatnumber(label("lblQueuecatnumber", QStringLiteral("&Number/Category:"), fraQueuingInformation))
    , txtQueueCat(textBox("txtQueueCat", fraQueuingInformation))
    , lblOriginalDocumentNumber(
          label("lblOriginalDocumentNumber", QStringLiteral("&MCO Number:"), fraDocumentInformation))
    , txtAirlinePrefix(textBox("txtAirlinePrefix", fraDocumentInformation))
    , lblDash(label("lblDash", QStringLiteral("-"), fraDocumentInformation))
    , txtMCONumber(textBox("txtMCONumber", fraDocumentInformation))
    , lblCarrier(label("lblCarrier", QStringLiteral("&Airline:"), fraDocumentInformation))
    , txtCarrier(textBox("txtCarrier", fraDocumentInformation, 2))
    , lblCityCode(label("lblCityCode", QStringLiteral("City Code:"), fraDocumentInformation))
    , txtCityCode(textBox("txtCityCode", fraDocumentInformation, 3))
    , lblCommission(label("lblCommission", QStringLiteral("&Commission:"), fraDocumentInformation))
    , txtCommission(textBox("txtCommission", fraDocumentInformation))
    , LblIataNr(label("LblIataNr", QStringLiteral("IATA Number:"), fraDocumentInformation))
    , txtIATANumber(textBox("txtIATANumber", fraDocumentInformation, 8))
    , lblFoP(label("lblFoP", QStringLiteral("&Form of Payment:"), fraDocumentInformation))
    , txtFormOfPayment(textBox("txtFormOfPayment", fraDocumentInformation))
    , chkBOR(checkBox("chkBOR", QStringLiteral("Send B.O.R. (BT)"), fraBOR))
    , lblRMStar(label("lblRMStar", QStringLiteral("&RM* Info:"), fraBOR))
    , txtRMBORInfo(textBox("txtRMBORInfo", fraBOR, 40))
    , chkPasSegAsso(checkBox("chkPasSegAsso", QStringLiteral("Add Passenger and Segment Association"), fraBOR))
    , cmdOK(button("cmdOK", QStringLiteral("OK"), this))
    , cmdCancel(button("cmdCancel", QStringLiteral("Cancel"), this))
    , txtOPText(textBox("txtOPText", fraOP))
    , chkOP(checkBox("chkOP", QStringLiteral("PNR Follow Up"), fraOP))
    , lblOPText(label("lblOPText", QStringLiteral("&Text:"), fraOP))
    , chkTKNoUpdate(checkBox("chkTKNoUpdate", QStringLiteral("No TK Update"), fraTK))
    , chkPanelMode(checkBox("chkPanelMode", QStringLiteral("Return to TST Panel Mode"), fraTST))
    , chkTSTNoUpdate(checkBox("chkTSTNoUpdate", QStringLiteral("No TST Update"), fraTST))
    , chkPrintPNR(checkBox("chkPrintPNR", QStringLiteral("Print PNR "), fraPrint))
    , staStatusText(new WrappingStatusBar(this))
    , lblRequiredEmpty(namedControl<QLabel>("lblRequiredEmpty", staStatusText))
    , m_run(run)
    , m_updates(std::move(updates))
{
    setObjectName(QStringLiteral("frmPTA"));
    setWindowTitle(QStringLiteral("  PTA Script ") + QStringLiteral("- Prepaid Ticket Advice"));
    staStatusText->setObjectName(QStringLiteral("staStatusText"));
    staStatusText->setSizeGripEnabled(false);
    // Beside the control's status text, which a temporary message would hide.
    staStatusText->addPermanentWidget(lblRequiredEmpty);
    lblRequiredEmpty->hide();
    lblDash->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    placeControls();
    setFonts();
    fitCaptionsToFont();
    fitStatusBarToTexts();
    setTabOrder();
    setInitialState();
    connectHandlers();
    Accessibility::describeControls(*this, [](const QString& name) { return helpFor(name).f1Text; });

    m_input.add(txtPTA, characterRuleOf(KeyRule::AnyUpperCase));
    const std::pair<QLineEdit*, KeyRule> rules[] = {
        {txtPWCT, KeyRule::AnyUpperCase},         {txtQueueingOfficeID, KeyRule::AnyUpperCase},
        {txtQueueCat, KeyRule::QueueCategory},    {txtCityCode, KeyRule::CityCode},
        {txtCommission, KeyRule::Commission},     {txtIATANumber, KeyRule::IATANumber},
        {txtOPText, KeyRule::AnyUpperCase},       {txtRMBORInfo, KeyRule::AnyUpperCase},
        {txtFormOfPayment, KeyRule::AnyUpperCase}};
    for (const auto& [field, rule] : rules)
        m_input.add(field, characterRuleOf(rule));
    connect(&m_input, &FieldInput::refused, this, &FrmPTA::keyRefused);
    // Key preview: the dialog sees every key, focus change and key release first.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

FrmPTA::~FrmPTA()
{
    // The widget part clears the focus while it is destroyed, after this dialog's own
    // part is gone: the window's focus signal must not reach the dialog then.
    if (m_followsFocus)
        disconnect(m_followsFocus, nullptr, this, nullptr);
}

void FrmPTA::placeControls()
{
    // The layout's one record of where each control stands and where the focus goes.
    m_placements = {
        {fraRemarks, {120, 120, 6615, 1815}, 6},
        {lblPTATotal, {120, 360, 1400, 195}, 0},
        {txtPTA, {1680, 240, 4575, 590}, 1},
        {lblMCOFee, {795, 960, 720, 195}, 2},
        {txtMCOFee, {1680, 917, 975, 315}, 3},
        {lblPwct, {120, 1380, 1400, 195}, 4},
        {txtPWCT, {1680, 1320, 4575, 315}, 5},
        {fraQueuingInformation, {120, 2040, 6615, 900}, 11},
        {lblOfficeID, {120, 420, 1400, 195}, 7},
        {txtQueueingOfficeID, {1680, 360, 1215, 315}, 8},
        {lblQueuecatnumber, {3700, 420, 1400, 195}, 9},
        {txtQueueCat, {5160, 360, 1095, 315}, 10},
        {fraDocumentInformation, {120, 3000, 6615, 2175}, 26},
        {lblOriginalDocumentNumber, {510, 435, 1005, 195}, 12},
        {txtAirlinePrefix, {1680, 375, 495, 315}, 13},
        {lblDash, {2280, 400, 75, 195}, 14},
        {txtMCONumber, {2520, 375, 1695, 315}, 15},
        {lblCarrier, {120, 945, 1400, 195}, 16},
        {txtCarrier, {1680, 880, 1095, 315}, 17},
        {lblCityCode, {3700, 945, 1400, 195}, 18},
        {txtCityCode, {5160, 880, 1095, 315}, 19},
        {lblCommission, {120, 1335, 1400, 195}, 20},
        {txtCommission, {1680, 1280, 1095, 315}, 21},
        {LblIataNr, {3700, 1320, 1400, 195}, 22},
        {txtIATANumber, {5160, 1280, 1095, 315}, 23},
        {lblFoP, {120, 1740, 1400, 195}, 24},
        {txtFormOfPayment, {1680, 1680, 4575, 315}, 25},
        {fraBOR, {120, 5280, 6615, 975}, 31},
        {chkBOR, {240, 285, 1575, 195}, 27},
        {lblRMStar, {2000, 285, 900, 195}, 28},
        {txtRMBORInfo, {3000, 240, 3255, 285}, 29},
        {chkPasSegAsso, {240, 600, 3375, 195}, 30},
        {cmdOK, {6960, 240, 1035, 375}, 32},
        {cmdCancel, {6960, 840, 1035, 375}, 33},
        {fraOptions, {120, 6360, 6615, 3495}, 35},
        {fraOP, {120, 240, 6375, 700}, 36},
        {txtOPText, {2880, 280, 3255, 285}, 37},
        {chkOP, {120, 300, 1695, 255}, 38},
        {lblOPText, {1875, 300, 900, 195}, 39},
        {fraTK, {120, 960, 6375, 700}, 40},
        {chkTKNoUpdate, {120, 300, 2295, 255}, 41},
        {fraTST, {120, 1800, 6375, 700}, 42},
        {chkPanelMode, {2880, 300, 2295, 255}, 43},
        {chkTSTNoUpdate, {120, 300, 1695, 195}, 44},
        {fraPrint, {120, 2640, 6375, 700}, 45},
        {chkPrintPNR, {120, 300, 1455, 195}, 46},
        {staStatusText, {0, 9975, 8160, 390}, std::nullopt},
    };
    setFixedSize(Twips::size(kClientTwips.width(), kClientTwips.height(), this));
    for (const Placement& place : std::as_const(m_placements))
        place.control->setGeometry(
            Twips::rect(place.twips.x(), place.twips.y(), place.twips.width(), place.twips.height(), this));

    // Access keys move the focus to the field each label names.
    lblPTATotal->setBuddy(txtPTA);
    lblMCOFee->setBuddy(txtMCOFee);
    lblPwct->setBuddy(txtPWCT);
    lblOfficeID->setBuddy(txtQueueingOfficeID);
    lblQueuecatnumber->setBuddy(txtQueueCat);
    lblOriginalDocumentNumber->setBuddy(txtAirlinePrefix);
    lblCarrier->setBuddy(txtCarrier);
    lblCommission->setBuddy(txtCommission);
    lblFoP->setBuddy(txtFormOfPayment);
    lblRMStar->setBuddy(txtRMBORInfo);
    lblOPText->setBuddy(txtOPText);
    // Labels without an access key still name their field for a screen reader.
    lblCityCode->setBuddy(txtCityCode);
    LblIataNr->setBuddy(txtIATANumber);
    // The MCO number's label names its first part; the two parts get names of their own.
    txtAirlinePrefix->setAccessibleName(QStringLiteral("MCO Number: airline prefix"));
    txtMCONumber->setAccessibleName(QStringLiteral("MCO Number: document number"));
}

void FrmPTA::setFonts()
{
    // The dialog's own font is the form's default face; a frame's bold font would pass on
    // to everything inside it, so labels and check boxes are given the plain one outright.
    const QFont plain = Fonts::named(QStringLiteral("MS Sans Serif"), 8.25, false);
    const QFont bold = Fonts::named(QStringLiteral("MS Sans Serif"), 8.25, true);
    setFont(plain);
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (qobject_cast<QGroupBox*>(widget) || qobject_cast<QLineEdit*>(widget)
            || qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QPushButton*>(widget))
            widget->setFont(bold);
        else if (qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget))
            widget->setFont(plain);
    }
    lblDash->setFont(bold);
}

void FrmPTA::fitCaptionsToFont()
{
    // Where the form's face is missing, the system's is wider and would cut captions
    // off. A right-aligned label grows to the left, so its text still ends where the
    // layout puts it; a check box grows to the right, within its frame.
    for (QLabel* text : findChildren<QLabel*>()) {
        const int needed = text->sizeHint().width();
        QRect place = text->geometry();
        if (needed > place.width() && (text->alignment() & Qt::AlignRight)) {
            place.setLeft(std::max(0, place.right() + 1 - needed));
            text->setGeometry(place);
        }
    }
    // A check box laid out lower than the face's box would have the bottom of its box
    // cut off; it grows downwards from where the layout puts it.
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        QRect place = box->geometry();
        const int room = box->parentWidget()->width() - place.left();
        place.setWidth(std::min(std::max(place.width(), box->sizeHint().width()), room));
        place.setHeight(std::max(place.height(), box->sizeHint().height()));
        box->setGeometry(place);
    }
    keepClearOfFrameLines();
}

void FrmPTA::fitStatusBarToTexts()
{
    // Beside the note that names the required field OK waits for, a long status text
    // takes two lines; where the face needs more height than the layout gives, the bar
    // grows downwards and the window with it.
    // The widest note leaves the texts the narrowest room, where they wrap into the most
    // lines: the texts are laid out beside that one only.
    QStringList texts;
    for (const QWidget* control : findChildren<QWidget*>())
        texts.append(helpFor(control->objectName()).statusText);
    texts.removeDuplicates();
    std::optional<RequiredField> widest;
    int widestNote = -1;
    for (const RequiredField field :
         {RequiredField::PTARemark, RequiredField::PWCTRemark, RequiredField::Queue, RequiredField::MCONumber,
          RequiredField::Carrier, RequiredField::CityCode, RequiredField::Commission, RequiredField::IATANumber,
          RequiredField::FormOfPayment}) {
        showRequiredEmpty(field);
        if (const int note = lblRequiredEmpty->sizeHint().width(); note > widestNote) {
            widest = field;
            widestNote = note;
        }
    }
    showRequiredEmpty(widest);
    staStatusText->layout()->activate();
    const int needed = std::max(staStatusText->height(), staStatusText->heightFor(texts));
    showRequiredEmpty(std::nullopt);
    const int grow = needed - staStatusText->height();
    if (grow > 0) {
        staStatusText->resize(staStatusText->width(), needed);
        setFixedSize(width(), height() + grow);
    }
}

void FrmPTA::fitFieldsToTexts()
{
    // A text box is as wide as the layout's face needed for what it shows; in a wider
    // face a text it is filled with (the office's OP text) would lose its end. The box
    // grows to the right to show it whole, as far as the room beside it goes.
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        const int needed = widthShowing(field, field->text());
        if (needed > field->width())
            field->resize(std::min(needed, rightmostFor(field) + 1 - field->x()), field->height());
    }
}

void FrmPTA::keepClearOfFrameLines()
{
    // A frame's caption and top line take the room its face needs, which a layout made
    // for a smaller face does not know: a control placed across them, a frame inside the
    // frame as much as any other, moves down to where the frame's contents begin, and
    // what it would then cover moves down as far.
    for (QGroupBox* box : findChildren<QGroupBox*>()) {
        // The frame learns what its caption needs when it is polished.
        box->ensurePolished();
        const int contentsTop = box->contentsRect().top();
        for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->y() < contentsTop)
                moveDownClearOfSiblings(child, contentsTop - child->y());
    }
}

void FrmPTA::setTabOrder()
{
    // The controls the focus stops at, in the order of their tab places.
    QList<Placement> byTab;
    for (const Placement& place : std::as_const(m_placements))
        if (place.tab && (place.control->focusPolicy() & Qt::TabFocus))
            byTab.append(place);
    std::sort(byTab.begin(), byTab.end(), [](const Placement& a, const Placement& b) { return *a.tab < *b.tab; });
    m_tabOrder.clear();
    for (const Placement& place : std::as_const(byTab))
        m_tabOrder.append(place.control);
    for (qsizetype i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder.at(i - 1), m_tabOrder.at(i));
}

void FrmPTA::setInitialState()
{
    setBaseColour(txtMCOFee, Qt::white);
    for (QWidget* required : {static_cast<QWidget*>(txtPTA), static_cast<QWidget*>(txtPWCT),
                              static_cast<QWidget*>(txtCityCode), static_cast<QWidget*>(txtIATANumber)})
        setBaseColour(required, requiredColour());
    txtMCOFee->setEnabled(false);
    txtQueueCat->setEnabled(false);
    lblQueuecatnumber->setEnabled(false);
    for (QCheckBox* box : {chkOP, chkBOR, chkPasSegAsso, chkPanelMode, chkPrintPNR})
        box->setChecked(true);
}

void FrmPTA::connectHandlers()
{
    connect(txtPTA, &QPlainTextEdit::textChanged, this, [this] {
        handle([this] {
            markRequired(txtPTA, RequiredRule::NotEmpty, txtPTA->toPlainText());
            UpdateOKButton(*this);
        });
    });
    const auto requiredField = [this](QLineEdit* field, RequiredRule rule) {
        connect(field, &QLineEdit::textChanged, this, [this, field, rule](const QString& text) {
            handle([&] {
                markRequired(field, rule, text);
                UpdateOKButton(*this);
            });
        });
    };
    requiredField(txtPWCT, RequiredRule::NotEmpty);
    requiredField(txtCityCode, RequiredRule::ThreeCharacters);
    requiredField(txtCommission, RequiredRule::NotEmpty);
    requiredField(txtIATANumber, RequiredRule::EightCharacters);
    // Disabled as a rule; the agent fills it only when nothing proposed a payment.
    requiredField(txtFormOfPayment, RequiredRule::NotEmpty);
    connect(txtQueueingOfficeID, &QLineEdit::textChanged, this,
            [this](const QString& text) { handle([&] { onOfficeChanged(text); }); });
    connect(txtQueueCat, &QLineEdit::textChanged, this, [this] { handle([this] { UpdateOKButton(*this); }); });
    connect(chkBOR, &QCheckBox::toggled, this, [this](bool checked) { handle([&] { onBORClicked(checked); }); });
    connect(chkOP, &QCheckBox::toggled, this, [this](bool checked) { handle([&] { onOPClicked(checked); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (!m_unloaded)
            cmdOK_Click(m_run);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (!m_unloaded)
            cmdCancel_Click(m_run);
    });
}

void FrmPTA::unload()
{
    m_unloaded = true;
    m_run.showUpdatesIn(nullptr);
    hide();
    deleteLater();
}

template <typename Handler>
void FrmPTA::handle(Handler&& handler)
{
    // An unloaded dialog may outlive the run until its deferred deletion; it must not
    // reach the run any more.
    if (m_unloaded)
        return;
    atQtBoundary(m_run, Err::DisplayForm, std::forward<Handler>(handler));
}

QColor FrmPTA::requiredColour()
{
    return QColor(255, 255, 0);
}

void FrmPTA::markRequired(QWidget* field, RequiredRule rule, const QString& text)
{
    setBaseColour(field, stillToFill(rule, text) ? requiredColour()
                                                 : QApplication::palette().color(QPalette::Active, QPalette::Base));
}

void FrmPTA::onOfficeChanged(const QString& text)
{
    const OfficeChange change = officeChanged(text);
    if (change.updateOKButton)
        UpdateOKButton(*this);
    txtQueueCat->setEnabled(change.queueEnabled);
    lblQueuecatnumber->setEnabled(change.queueEnabled);
    txtQueueCat->setText(change.queueText);
}

void FrmPTA::onBORClicked(bool checked)
{
    lblRMStar->setEnabled(checked);
    txtRMBORInfo->setEnabled(checked);
    chkPasSegAsso->setEnabled(checked);
    if (checked)
        txtRMBORInfo->setFocus();
}

void FrmPTA::onOPClicked(bool checked)
{
    lblOPText->setEnabled(checked);
    txtOPText->setEnabled(checked);
    if (checked)
        txtOPText->setFocus();
}

void FrmPTA::showCentred()
{
    fitFieldsToTexts();
    // Filling a field leaves its cursor at the end; a long value (the OP text) is read
    // from its start.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->setCursorPosition(0);
    ScreenPlacement::centreOnScreen(this);
    show();
    raise();
    activateWindow();
}

void FrmPTA::showRequiredEmpty(std::optional<RequiredField> field)
{
    if (!field) {
        lblRequiredEmpty->hide();
        return;
    }
    // Each field is named as its label names it to the agent.
    const QHash<RequiredField, QLabel*> labels{
        {RequiredField::PTARemark, lblPTATotal},    {RequiredField::PWCTRemark, lblPwct},
        {RequiredField::Queue, lblQueuecatnumber},  {RequiredField::MCONumber, lblOriginalDocumentNumber},
        {RequiredField::Carrier, lblCarrier},       {RequiredField::CityCode, lblCityCode},
        {RequiredField::Commission, lblCommission}, {RequiredField::IATANumber, LblIataNr},
        {RequiredField::FormOfPayment, lblFoP}};
    QString name = labels.value(*field)->text().remove(QLatin1Char('&')).trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    lblRequiredEmpty->setText(QStringLiteral("Still empty: ") + name);
    lblRequiredEmpty->show();
}

QWidget* FrmPTA::firstChangeableField() const
{
    for (QWidget* control : m_tabOrder) {
        if (qobject_cast<QPushButton*>(control))
            continue;
        if (control->isEnabled() && control->isVisibleTo(this))
            return control;
    }
    return nullptr;
}

bool FrmPTA::eventFilter(QObject* watched, QEvent* event)
{
    bool consumed = false;
    handle([&] { consumed = previewEvent(watched, event); });
    return consumed || QDialog::eventFilter(watched, event);
}

bool FrmPTA::previewEvent(QObject* watched, QEvent* event)
{
    // A field's own rule comes first: the keys the dialog acts on (Esc, Enter, F1, F2)
    // are none that a field takes.
    if (m_input.filter(watched, event))
        return true;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return handleDialogKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn: {
        // Qt hands the default role back to OK whenever the focus leaves Cancel, also
        // while OK may not be pressed.
        if (!cmdOK->isEnabled())
            cmdOK->setDefault(false);
        showStatusOf(watched);
        if (selectsAllOnFocus(watched->objectName()))
            static_cast<QLineEdit*>(watched)->selectAll();
        return false;
    }
    case QEvent::FocusOut: {
        // A message box over the dialog takes the active window, not the dialog's focus:
        // the control keeps its status text for when the box is gone.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && !helpFor(watched->objectName()).statusText.isEmpty())
            staStatusText->clearMessage();
        return false;
    }
    case QEvent::Show:
        if (watched == this)
            followFocusWhileInactive();
        return false;
    default:
        return false;
    }
}

void FrmPTA::showBusy()
{
    setCursor(Qt::WaitCursor);
}

void FrmPTA::showStep(const QString& step)
{
    staStatusText->showMessage(step);
}

void FrmPTA::showIdle()
{
    unsetCursor();
}

void FrmPTA::showStatusOf(const QObject* control)
{
    const QString status = control ? helpFor(control->objectName()).statusText : QString();
    if (status.isEmpty())
        staStatusText->clearMessage();
    else
        staStatusText->showMessage(status);
}

void FrmPTA::followFocusWhileInactive()
{
    // While a message box is up the dialog is not the active window, and a control given
    // the focus then (the faulty field after "Invalid Field !") gets no focus event until
    // the dialog is active again, which without a window manager may be never. The
    // window still says where its focus is.
    QWindow* window = windowHandle();
    if (!window || m_followsFocus == window)
        return;
    m_followsFocus = window;
    connect(window, &QWindow::focusObjectChanged, this, [this](QObject* focused) {
        handle([&] {
            if (focused && focused != this && !isActiveWindow())
                showStatusOf(focused);
        });
    });
}

bool FrmPTA::handleDialogKey(QObject* watched, QKeyEvent* event)
{
    // The buttons' handlers are called here rather than through Qt's click: the run may
    // end inside them, and its end must travel to this filter's boundary without
    // unwinding Qt's own frames, which release nothing on the way.
    if (event->type() == QEvent::KeyPress) {
        if (event->key() == Qt::Key_Escape) {
            cmdCancel_Click(m_run);
            return true;
        }
        // In the remark field, as in every other, Enter presses the default button
        // rather than breaking the remark into lines.
        if (watched == txtPTA && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            if (cmdOK->isDefault() && cmdOK->isEnabled())
                cmdOK_Click(m_run);
            else if (cmdCancel->isDefault() && cmdCancel->isEnabled())
                cmdCancel_Click(m_run);
            return true;
        }
        return false;
    }
    if (event->isAutoRepeat())
        return false;
    if (event->key() == Qt::Key_F1) {
        showF1Help(watched);
        return true;
    }
    if (event->key() == Qt::Key_F2) {
        showApplicationInfo();
        return true;
    }
    return false;
}

void FrmPTA::limitTyping(QWidget* field, int room)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        FieldInput::limitTyping(line, room);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        m_input.limitTyping(text, room);
}

void FrmPTA::showF1Help(const QObject* control)
{
    const QString text = helpFor(control->objectName()).f1Text;
    if (!text.isEmpty())
        m_run.scriptUI->MsgBox(text, MessageStyle::OkOnly, kScriptTitle);
}

void FrmPTA::showApplicationInfo()
{
    m_run.scriptAppInfo().Show({QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                                m_run.environment().sessionName, m_run.strTerminalOfficeID,
                                QDir::toNativeSeparators(m_run.environment().runLogLocation), m_run.runLogProblem()});
}

void FrmPTA::tellShown()
{
    m_toldValues = fieldValues(*this);
    m_run.tell(QStringLiteral("PTA dialog shown with:\n") + listedValues(m_toldValues));
}

void FrmPTA::tellEnding(const QString& how)
{
    const FieldValues now = fieldValues(*this);
    m_run.tell(QStringLiteral("PTA dialog %1, the agent changed:\n%2").arg(how, changedValues(m_toldValues, now)));
    m_toldValues = now;
}

void FrmPTA::closeEvent(QCloseEvent* event)
{
    // The close box is the agent's too: while an entry is out at the host it waits,
    // like every other input, rather than end the run under the entry.
    if (m_run.isWaitingForHost()) {
        event->ignore();
        return;
    }
    event->accept();
    handle([this] {
        tellEnding(QStringLiteral("closed with its close box"));
        m_run.endsBecause(QStringLiteral("the agent closed the PTA dialog"));
        m_run.hostSession.reset();
        m_run.endProgramNow();
    });
}
