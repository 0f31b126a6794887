// TFrmMonitor: the on-line monitor. Reads the logger's configuration and clock when created,
// then, while shown, reads the live values once a second, adds them to a strip chart of the
// last 10 readings and shows the number of acquisitions taken. The main window creates it,
// shows it modally unless Erro() is set, and frees it.
#pragma once

#include <QDialog>
#include <array>
#include <deque>
#include <utility>

#include "FormatoData.h"

class QCheckBox;
class QLabel;
class QTimer;

namespace dativa {

class Grafico;
class TDatalogger;

class TFrmMonitor : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxPontos = 10;

    TFrmMonitor(TDatalogger& logger, QWidget* pai = nullptr);

    // Set when the configuration or the clock could not be read, or while the readings fail.
    bool Erro() const { return erro_; }
    // The user cancelled the first reads: Erro() is set, and nothing was said.
    bool Cancelado() const { return cancelado_; }

    // The 1000 ms timer's handler: one live reading. A failed reading is marked in the count
    // text (the first of a run of failures also with the warning) and the readings go on, so
    // the monitor resumes by itself when the logger answers again.
    void tMonitorTimer();
    // The "Escala única" check box's handler.
    void ckbEscalaUnicaClick();

    // Points now in a channel's series (0 or 1).
    int NumeroPontos(int canal) const;
    QString TituloEixoInferior() const;

    Grafico* grafico;
    QCheckBox* ckbEscalaUnica;
    QLabel* lblDataHora;
    QLabel* lblCanal1;
    QLabel* lblCanal2;
    QTimer* tMonitor;

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;

private:
    struct Canal {
        int tipo = -1;  // -1: absent
        int casas = 0;
        QString unidade;
        QString nome;
        int minBruto = 16383;
        int maxBruto = 1;
        int serie = -1;
        QLabel* rotulo = nullptr;
        std::deque<std::pair<DataHora, double>> pontos;
        bool presente() const { return tipo != -1; }
    };

    bool LeLogger();
    void MontaGrafico();
    void AjustaLimites();
    void AjustaTempo();
    void AdicionaPonto(Canal& canal, DataHora x, uint16_t bruto);
    double Engenharia(int bruto, const Canal& canal) const;
    void TituloContagem(const QString& prefixo, uint32_t contagem);
    void MarcaFalha();

    TDatalogger& logger_;
    std::array<Canal, 2> canais_;
    int layout_ = 1;
    uint16_t fatorEscala_ = 0;
    QString titulo_;
    QString contagem_;  // the count text of the last reading
    bool erro_ = false;
    bool cancelado_ = false;
    bool fechado_ = false;
};

}  // namespace dativa
