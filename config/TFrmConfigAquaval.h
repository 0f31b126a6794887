// The configuration dialog of model 1: the scale factor and decimal places are derived from the
// unit and from the interval chosen from a list, never typed; the alarm thresholds are written
// back as they were read. Construction as TFrmConfigTessel.h says:
//     TFrmConfigAquaval dlg(logger, this);
//     dlg.exec();
#pragma once

#include "TFrmConfigTessel.h"

namespace dativa {

class TFrmConfigAquaval : public TFrmConfigTessel {
    Q_OBJECT
public:
    explicit TFrmConfigAquaval(TDatalogger& logger, QWidget* pai = nullptr);

    void cbbUnidade1Change();
    void cbbIntervaloChange();

    QComboBox* cbbIntervalo;
    QLabel* lblUnidadeIntervalo;

protected:
    ConfiguracaoTessel Carrega() const override;
    void MostraModelo(const ConfiguracaoTessel& c) override;
    void LeModelo(ConfiguracaoTessel& c) const override;
    std::optional<Campo> Valida(const ConfiguracaoTessel& c, DataHora agora) const override;
    bool Envia(const ConfiguracaoTessel& c) override;
    QWidget* CampoIntervalo() const override;
    bool FechaAposFalha() const override { return false; }

private:
    void MostraUnidadeIntervalo();
    void AplicaFatorECasas();
};

}  // namespace dativa
