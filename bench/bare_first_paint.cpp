// The floor of a Qt program's start: a bare window of the program's size,
// shown, until its first paint. bench_program_start spawns it the same way
// as the program and measures both in one run; it is not a benchmark of its
// own. Prints "First paint up after <n> ms" (from its main) once painted.
//
//   bare_first_paint WIDTH HEIGHT

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class BareWindow : public QWidget {
public:
    explicit BareWindow(const QElapsedTimer& clock)
        : m_Clock(clock)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(16, 16, 16));
        if (m_bReported)
            return;
        m_bReported = true;
        std::printf("First paint up after %lld ms\n", static_cast<long long>(m_Clock.elapsed()));
        std::fflush(stdout);
    }

private:
    const QElapsedTimer& m_Clock;
    bool m_bReported = false;
};

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    if (argc != 3) {
        std::fprintf(stderr, "usage: bare_first_paint WIDTH HEIGHT\n");
        return 2;
    }
    QApplication app(argc, argv);
    BareWindow window(clock);
    window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    window.show();
    return QApplication::exec();
}
