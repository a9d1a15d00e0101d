// The main of the widget benchmarks: an application on the offscreen
// platform (raster, as under Xvfb) with the standard application sheet
// installed, so that the widgets' style holders take the program's colours
// and fonts before the first widget exists.

#include "shell/CQuarnaMusic_Defs.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <clocale>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    Quarna_Defs::CQuarnaMusic_Defs defs;
    app.setStyleSheet(defs.GetStandardApplicationStyleSheet());
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
