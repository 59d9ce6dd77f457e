// Writes COUNT keys PREFIX0, PREFIX1... into SECTION of the INI file at PATH, one write
// each, as an agent's confirmation would.
#include "host/IniAccess.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fputs("usage: ini_writer PATH SECTION PREFIX COUNT\n", stderr);
        return 2;
    }
    IniAccess ini(std::chrono::seconds(20));
    const int count = args.at(4).toInt();
    try {
        for (int i = 0; i < count; ++i)
            ini.WriteValue(args.at(1), args.at(2), args.at(3) + QString::number(i), QString::number(i));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "ini_writer: %s\n", failure.what());
        return 1;
    }
    return 0;
}
