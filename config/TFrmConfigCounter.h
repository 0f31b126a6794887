// TFrmConfigCounter: the configuration dialog of the Counter (model 2). The shared dialog of
// TFrmConfigTessel.h with a free unit, a typed scale factor and decimal places, an interval
// typed as hours, minutes and seconds, and two alarm thresholds. Changing the scale factor or
// the decimal places rescales the alarm values so that they keep the thresholds they stand for.
// A failed write closes the dialog after its message.
#pragma once

#include "TFrmConfigTessel.h"

namespace dativa {

class TFrmConfigCounter : public TFrmConfigTessel {
    Q_OBJECT
public:
    explicit TFrmConfigCounter(TDatalogger& logger, QWidget* pai = nullptr);

    void cbbUnidade1Change();
    void medFatorEscalaChange();
    void medAlarmeInferiorChange();
    void medAlarmeSuperiorChange();

    QLineEdit* medIntervalo;

protected:
    ConfiguracaoTessel Carrega() const override;
    void MostraModelo(const ConfiguracaoTessel& c) override;
    void LeModelo(ConfiguracaoTessel& c) const override;
    std::optional<Campo> Valida(const ConfiguracaoTessel& c, DataHora agora) const override;
    bool Envia(const ConfiguracaoTessel& c) override;
    QWidget* CampoIntervalo() const override;
    bool FechaAposFalha() const override { return true; }
    void LimpaCampos() override;

private:
    // An emptied alarm value becomes 0 at once.
    void CompletaAlarme(QLineEdit* alarme);
};

}  // namespace dativa
