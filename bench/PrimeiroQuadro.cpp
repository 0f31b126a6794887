// Loaded with LD_PRELOAD into a Qt Widgets program: ends the program once its first window has
// painted, so that a benchmark can time a start until the first frame the user would see. With
// PRIMEIRO_QUADRO_IMAGEM set it first saves that window's pixels there, as PNG, so that a
// benchmark can check that a baseline draws the same frame.
#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

class Vigia : public QObject {
protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (!visto_ && evento->type() == QEvent::Paint && objeto->isWidgetType() &&
            static_cast<QWidget*>(objeto)->isWindow()) {
            visto_ = true;
            // The window's children paint in the same pass: end after it.
            QTimer::singleShot(0, [janela = QPointer(static_cast<QWidget*>(objeto))] {
                const char* imagem = std::getenv("PRIMEIRO_QUADRO_IMAGEM");
                const bool salva = !imagem || (janela && janela->grab().save(imagem, "PNG"));
                std::fflush(nullptr);
                _exit(salva ? 0 : 1);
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
