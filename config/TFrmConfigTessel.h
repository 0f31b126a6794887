// The configuration dialog of a Tessel logger, as both models share it: the identity and clock
// display, title, input type, scale factor and decimal places, the start and end conditions, the
// alarm rows, the buttons and the checks-confirm-write sequence. Each model derives from it:
// TFrmConfigAquaval (model 1, TFrmConfigAquaval.h) and TFrmConfigCounter (model 2,
// TFrmConfigCounter.h).
//
// The caller has just read the logger's configuration into the device record. Construction
// reads the logger clock and fills the dialog; when the logger does not answer it says so and
// the dialog never shows (exec() returns Rejected at once):
//     TFrmConfigAquaval dlg(logger, this);
//     dlg.exec();
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

#include "ConfiguracaoTessel.h"
#include "ValidaConfiguracao.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace dativa {

class TFrmConfigTessel : public QDialog {
    Q_OBJECT
public:
    // False when the logger clock could not be read: the dialog will not show.
    bool Carregado() const { return carregado_; }
    int exec() override;
    void setVisible(bool visivel) override;

    // The event handlers, public so that the windows' tests can run them.
    void OKBtnClick();
    void HelpBtnClick();
    void tDataHorarioTimer();
    void rdbImediatoClick();
    void rdbDataInicioClick();
    void rdbMemoriaCheiaClick();
    void rdbMemoriaCircularClick();
    void rdbNrAquisicoesClick();
    void rdbDataFinalClick();
    void cbbPontoDec1Change();

    QGroupBox* grbTitulo;
    QLabel* LabelTitulo;
    QLineEdit* edtTitulo;
    QGroupBox* grbInformacoesGerais;
    QLabel* lblModelo;
    QLabel* lblNumeroSerie;
    QLabel* lblDataHorarioTS;
    QLabel* lblDataHorario;
    QLabel* lblFirmware;
    QLabel* lblTamanhoMemoria;
    QGroupBox* grbConfiguracaoEntrada;
    QLabel* LabelTipo;
    QComboBox* cbbSensor1;
    QLabel* LabelUnid;
    QComboBox* cbbUnidade1;
    QLabel* lblFatorEscala;
    QLineEdit* medFatorEscala;
    QLabel* LabelDec;
    QComboBox* cbbPontoDec1;
    QGroupBox* grbInicioAquisicoes;
    QRadioButton* rdbImediato;
    QRadioButton* rdbDataInicio;
    QLineEdit* medDataInicio;
    QLabel* lblHorarioInicio;
    QLineEdit* medHorarioInicio;
    QGroupBox* grbFimAquisicoes;
    QRadioButton* rdbMemoriaCheia;
    QRadioButton* rdbMemoriaCircular;
    QRadioButton* rdbNrAquisicoes;
    QLineEdit* medNrAquisicoes;
    QLabel* lblAquisicoes;
    QRadioButton* rdbDataFinal;
    QLineEdit* medDataFinal;
    QLabel* lblHorarioFinal;
    QLineEdit* medHorarioFinal;
    QGroupBox* grbAquisicoes;
    QLabel* lblIntervalo;
    QCheckBox* ckbAlarmeInferior;
    QLineEdit* medAlarmeInferior;
    QLabel* lblUnidadeAlarmeInferior;
    QCheckBox* ckbAlarmeSuperior;
    QLineEdit* medAlarmeSuperior;
    QLabel* lblUnidadeAlarmeSuperior;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QTimer* tDataHorario;

protected:
    TFrmConfigTessel(TDatalogger& logger, QWidget* pai);

    // Called by the model's constructor once its own controls are in place: clears the
    // fields, reads the logger clock and fills the dialog.
    void Inicia();

    // What each model does its own way.
    virtual ConfiguracaoTessel Carrega() const = 0;
    virtual void MostraModelo(const ConfiguracaoTessel& c) = 0;  // unit, interval, alarms
    virtual void LeModelo(ConfiguracaoTessel& c) const = 0;
    virtual std::optional<Campo> Valida(const ConfiguracaoTessel& c, DataHora agora) const = 0;
    virtual bool Envia(const ConfiguracaoTessel& c) = 0;
    virtual QWidget* CampoIntervalo() const = 0;
    // The Counter closes after a failed write; the Aquaval stays open for another try.
    virtual bool FechaAposFalha() const = 0;
    virtual void LimpaCampos();

    // The controls as the core's record of them.
    ConfiguracaoTessel Campos() const;
    void MostraAlarmes(const ConfiguracaoTessel& c);
    // Copies the unit into the alarm unit labels.
    void MostraUnidadeAlarmes();

    void reject() override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

    TDatalogger& logger_;
    // The interval's row (0) is the model's; the alarm rows 1 and 2 are shared.
    QGridLayout* gradeAquisicoes_;
    // The decimal places and scale factor the alarm values were last written with.
    int casasAnteriores_ = -1;
    std::string fatorAnterior_;

private:
    bool RecebeConfiguracoes();
    void Mostra(const ConfiguracaoTessel& c);
    void MostraInicio(const ConfiguracaoTessel& c);
    void MostraFim(const ConfiguracaoTessel& c);
    void MostraRelogios();
    void EscolheModoInicio(uint8_t modo);
    void EscolheModoFim(uint8_t modo);
    void EnviaConfiguracoes(const ConfiguracaoTessel& c);
    QWidget* Foco(Campo campo) const;

    uint8_t modoInicio_ = 0;
    uint8_t modoFim_ = 0;
    bool carregado_ = false;
    bool escrevendo_ = false;
    // OK pressed while the clock display was waiting for the logger: run once it is done.
    bool okPendente_ = false;
};

}  // namespace dativa
