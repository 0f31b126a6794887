// TFormSplash: the window that shows the program's identity shortly after start-up, for three
// seconds, once per run.
#pragma once

#include <QWidget>

class QLabel;

namespace dativa {

class TFormSplash : public QWidget {
    Q_OBJECT
public:
    explicit TFormSplash(QWidget* pai = nullptr);

    QLabel* LblTitulo;
    QLabel* lblVersao;
    QLabel* lblEmpresa;

protected:
    void paintEvent(QPaintEvent* evento) override;
};

// Creates the splash window the first time, shows it without waiting; it hides itself three
// seconds later and is not shown again. Not shown while a message box is up.
void MostraSplash(QWidget* pai);
// A message box opens (or closes): the splash goes out of its way and is not shown while one
// is up.
void CaixaAberta(bool aberta);
// The splash window of this run, or null before it was shown.
TFormSplash* SplashDaExecucao();

}  // namespace dativa
