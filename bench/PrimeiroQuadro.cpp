// Loaded with LD_PRELOAD into a Qt Widgets program: ends the program once its first window has
// painted, so that a benchmark can time a start until the first frame the user would see.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include <unistd.h>

namespace {

class Vigia : public QObject {
protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (!visto_ && evento->type() == QEvent::Paint && objeto->isWidgetType() &&
            static_cast<QWidget*>(objeto)->isWindow()) {
            visto_ = true;
            // The window's children paint in the same pass: end after it.
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                _exit(0);
            });
        }
        return false;
    }

private:
    bool visto_ = false;
};

void Instala() {
    QCoreApplication::instance()->installEventFilter(new Vigia);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Instala)
