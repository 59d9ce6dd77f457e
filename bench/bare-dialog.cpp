// The baseline of the start-up benchmark: a Qt program that shows one dialog with the
// controls the PTA dialog has, of the same kinds, and nothing else.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

constexpr int kFrames = 9;
constexpr int kLabels = 14;
constexpr int kLineEdits = 13;
constexpr int kCheckBoxes = 7;
constexpr int kButtons = 2;

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    dialog.setFixedSize(544, 691);
    int top = 0;
    const auto place = [&top](QWidget* control) { control->setGeometry(8, 8 + (top++ % 40) * 16, 200, 16); };
    for (int i = 0; i < kFrames; ++i)
        place(new QGroupBox(QStringLiteral("Frame %1").arg(i), &dialog));
    for (int i = 0; i < kLabels; ++i)
        place(new QLabel(QStringLiteral("Label %1:").arg(i), &dialog));
    place(new QPlainTextEdit(&dialog));
    for (int i = 0; i < kLineEdits; ++i)
        place(new QLineEdit(&dialog));
    for (int i = 0; i < kCheckBoxes; ++i)
        place(new QCheckBox(QStringLiteral("Option %1").arg(i), &dialog));
    for (int i = 0; i < kButtons; ++i)
        place(new QPushButton(QStringLiteral("Button %1").arg(i), &dialog));
    auto* status = new QStatusBar(&dialog);
    status->setGeometry(0, 665, 544, 26);
    dialog.show();
    return QApplication::exec();
}
