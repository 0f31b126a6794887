// TFrmProgress: the collection's progress, a stay-on-top window with a label and a bar and no
// buttons. The main window's 200 ms timer follows the device object's block counts with it.
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;

namespace dativa {

class TDatalogger;

class TFrmProgress : public QDialog {
    Q_OBJECT
public:
    explicit TFrmProgress(QWidget* pai = nullptr);

    QLabel* Label;
    QProgressBar* Barra;

protected:
    void showEvent(QShowEvent* e) override;
};

// tProgressoAquisicao: every 200 ms while on, shows the window once the download's size is
// known, moves the bar with the blocks read, and closes the window and stops itself after the
// last block.
class ProgressoAquisicao : public QObject {
    Q_OBJECT
public:
    ProgressoAquisicao(TFrmProgress& janela, const TDatalogger& logger, QObject* pai = nullptr);
    void Liga();
    // A failed collection: closes the window if it was shown, and stops.
    void Desliga();
    bool Ligado() const { return timer_.isActive(); }
    int Tag() const { return tag_; }

public slots:
    void tProgressoAquisicaoTimer();

private:
    TFrmProgress& janela_;
    const TDatalogger& logger_;
    QTimer timer_;
    int tag_ = 0;  // 1 while the window is shown by the timer
};

}  // namespace dativa
