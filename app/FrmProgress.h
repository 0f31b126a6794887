// TFrmProgress: the progress of a logger operation, a stay-on-top window with a label saying what
// runs, a bar, and a button that cancels the operation; for a collection also the blocks and
// readings read so far with the time left, which the main window's 200 ms timer follows from
// the device object's counts.
#pragma once

#include <QDialog>
#include <QTimer>

#include "ProgressoColeta.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace dativa {

class TDatalogger;

class TFrmProgress : public QDialog {
    Q_OBJECT
public:
    explicit TFrmProgress(QWidget* pai = nullptr);

    QLabel* Label;
    QProgressBar* Barra;
    QLabel* LabelBlocos;
    QLabel* LabelTempo;
    QPushButton* BotaoCancelar;

    // Shows the window, its bar busy and its Cancelar offered, saying what runs (a text-table
    // entry), with the counts and the time left for a collection only; when already shown,
    // only says what runs now, unless a cancel is under way.
    void Abre(int texto, bool contagens = false);

signals:
    // The user asked to stop the download (the button, or Escape).
    void Cancelado();

public slots:
    // Escape cancels the download rather than hiding the window over it.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Closing is the timer's and the collection's: it only hides, it cancels nothing.
    void closeEvent(QCloseEvent* e) override;

private:
    int texto_;
    bool contagens_ = true;
};

// tProgressoAquisicao: shows the window as soon as it is switched on, before the first frame
// of the collection (the configuration and clock reads, and a silent logger's retries, are seen
// and can be cancelled); every 200 ms while on, once the download's size is known, moves the
// bar and the counts with the blocks read, and closes the window and stops itself after the
// last block. The window's cancel reaches the device object, which ends the
// download at the next block. The other logger operations show in the same window, without
// counts (MostraOperacao).
class ProgressoAquisicao : public QObject {
    Q_OBJECT
public:
    ProgressoAquisicao(TFrmProgress& janela, TDatalogger& logger, QObject* pai = nullptr);
    void Liga();
    // Another logger operation: the window saying what runs, with its Cancelar; no timer.
    void MostraOperacao(int texto);
    // A failed or cancelled collection, or the end of another operation: closes the window if
    // it was shown, and stops.
    void Desliga();
    bool Ligado() const { return timer_.isActive(); }
    int Tag() const { return tag_; }

public slots:
    void tProgressoAquisicaoTimer();

private:
    void MostraContagens();

    TFrmProgress& janela_;
    TDatalogger& logger_;
    QTimer timer_;
    int tag_ = 0;  // 1 while the window is shown by the timer
    EstimativaColeta estimativa_;
};

}  // namespace dativa
