// TFrmFaixaZoom: the zoom range dialog. The chart hands it its current axis bounds; the user
// types the first and last date and time of the time axis and the value range of each
// channel, with spin buttons that step a field while keeping the range in order. Every field
// is checked before the dialog closes.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

#include "FormatoData.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace dativa {

// What the dialog and the chart exchange. After a confirmed OK the start and end are split into
// the date at 00:00:00 and the time of day; the new time axis runs from Inicio() to Fim().
struct ValoresZoom {
    int32_t NumCanaisZoom = 1;
    DataHora InicioZoom = 0;
    DataHora HoraInicioZoom = 0;
    DataHora FimZoom = 0;
    DataHora HoraFimZoom = 0;
    double MinZoom1 = 0, MaxZoom1 = 0;
    double MinZoom2 = 0, MaxZoom2 = 0;  // only used when NumCanaisZoom > 1
    uint8_t ZoomCancelado = 1;          // 0 only after a confirmed OK

    DataHora Inicio() const { return InicioZoom + HoraInicioZoom; }
    DataHora Fim() const { return FimZoom + HoraFimZoom; }
};

// An up and a down arrow beside a field.
class SpinButton : public QWidget {
public:
    explicit SpinButton(QWidget* pai);
    QToolButton* Cima;
    QToolButton* Baixo;
};

class TFrmFaixaZoom : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFaixaZoom(QWidget* pai = nullptr);

    // The chart's channel count and axis bounds; the interval is accepted and not used.
    void SetaValores(int32_t numCanais, DataHora minTempo, DataHora maxTempo, double intervalo,
                     double min1, double max1, double min2, double max2);
    // The value rows of a two-channel chart named after its channels.
    void SetaNomesCanais(const QString& canal1, const QString& canal2);
    // The exchanged values: as set until a confirmed OK, then what the user typed.
    const ValoresZoom& Valores() const { return valores_; }
    bool ZoomCancelado() const { return valores_.ZoomCancelado != 0; }

    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

    QLabel* LabelLeiturasDe;
    QLabel* LabeldeAs;
    QLabel* LabeLeiturasAte;
    QLabel* LabelateAs;
    QLabel* LabelValorDe;
    QLabel* LabelValorAte;
    QLabel* LabelValor2De;
    QLabel* LabelValor2Ate;
    QLineEdit* MEDataInicial;
    QLineEdit* MEHoraInicial;
    QLineEdit* MEDataFinal;
    QLineEdit* MEHoraFinal;
    QLineEdit* MEValorDe;
    QLineEdit* MEValorAte;
    QLineEdit* MEValor2De;
    QLineEdit* MEValor2Ate;
    SpinButton* SpinButtonDataIni;
    SpinButton* SpinButtonHoraIni;
    SpinButton* SpinButtonDataFinal;
    SpinButton* SpinButtonHoraFinal;
    SpinButton* SpinButtonValorMin;
    SpinButton* SpinButtonValorMax;
    SpinButton* SpinButtonValorMin2;
    SpinButton* SpinButtonValorMax2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    bool ValidaValoresCampos();
    bool ValidaCoordenadasdeZoom(double& min1, double& max1, double& min2, double& max2);
    bool CanalDoisAtivo() const;

    // The spin buttons: one day, 0.864 s down / 1.728 s up, or 1 per click.
    void GiraData(bool inicial, int sentido);
    void GiraHora(bool inicial, int sentido);
    void GiraValor(QLineEdit* minimo, QLineEdit* maximo, bool noMinimo, int sentido);

    ValoresZoom valores_;
};

// Shows the dialog modally over the chart's current axes (time axis from minTempo to maxTempo,
// channel 2's pair 0 for one channel), its value rows named after the channels of a
// two-channel chart, and frees it; the typed range, or nullopt when the user cancelled.
std::optional<ValoresZoom> PedeFaixaZoom(QWidget* pai, int32_t numCanais, DataHora minTempo,
                                         DataHora maxTempo, double min1, double max1, double min2,
                                         double max2, const QString& canal1 = {},
                                         const QString& canal2 = {});

}  // namespace dativa
