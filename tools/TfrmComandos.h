// TfrmComandos: the command console ("Comandos"). A technician picks one of the ten logger
// commands, types its parameters as comma-separated integers ("$" for hexadecimal) and sends
// it; the answer is awaited by the main window's tEsperaResposta and logged in the parameters
// window. Created hidden with the main window, shown by its debug button.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dativa {

class EsperaResposta;
class TDatalogger;

class TfrmComandos : public QWidget {
    Q_OBJECT

public:
    TfrmComandos(TDatalogger& logger, EsperaResposta& espera, QWidget* pai = nullptr);

    // Handlers.
    void cbbComandoChange();
    void cbbParametrosChange();
    void btnEnviaClick();

    QLabel* lblComando;
    QComboBox* cbbComando;
    QLabel* lblParametros;
    QComboBox* cbbParametros;  // editable; its items are the parameter texts sent
    QPlainTextEdit* mmDescricao;
    QPushButton* btnEnvia;

protected:
    void showEvent(QShowEvent* evento) override;
    // Created before the language pack is loaded: the texts follow it when it is.
    void changeEvent(QEvent* evento) override;

private:
    void AplicaTextos();
    TDatalogger& logger_;
    EsperaResposta& espera_;
};

}  // namespace dativa
