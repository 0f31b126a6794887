// TFrmLimites: the chart's limits dialog (Visualizar > Limites). Per channel the chart shows, an
// upper and a lower limit (an empty field is none), and the activation energy of the mean
// kinetic temperature. OK checks every field first; a wrong one is said and the dialog stays.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "Coleta.h"

class QLineEdit;

namespace dativa {

class TFrmLimites : public QDialog {
    Q_OBJECT
public:
    TFrmLimites(const COLETA& coleta, QWidget* pai = nullptr);

    // After an accepted dialog: the document's new complement.
    const std::optional<ComplementoColeta>& Resultado() const { return resultado_; }

    std::array<QLineEdit*, 2> edtSuperior{};  // null for a channel the chart does not show
    std::array<QLineEdit*, 2> edtInferior{};
    QLineEdit* edtEnergia;

    void OKBtnClick();

private:
    const COLETA& coleta_;
    std::optional<ComplementoColeta> resultado_;
};

}  // namespace dativa
