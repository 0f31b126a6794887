// What a chart shows of its document's limits: each limit as a labelled dashed line on its
// channel's axis, the readings beyond it marked in the limit's colour (above and below apart),
// and the channel's line broken where readings are missing. Used by the chart and junction
// windows and, for the colours, by the list window.
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <string>
#include <vector>

#include "Coleta.h"
#include "CoresLimites.h"
#include "Grafico.h"

class QCPAbstractItem;

namespace dativa {

class MarcasLimites {
public:
    explicit MarcasLimites(Grafico& grafico) : grafico_(grafico) {}
    MarcasLimites(const MarcasLimites&) = delete;
    MarcasLimites& operator=(const MarcasLimites&) = delete;

    // One channel's readings and what its limits need: a document's, or a junction entry's.
    struct Canal {
        const std::vector<LEITURA>& leituras;
        double intervalo;
        int numero;  // 1 or 2: which value of the readings
        const LimitesAlarme& limites;
        int casas;  // decimals of the channel's values
        const std::string& unidade;
    };
    // Draws channel `canal` of the document, whose line is series `serie` on axis `eixo`:
    // its gaps, its limits and its readings beyond them. Call once per channel, after Limpa.
    void Aplica(const COLETA& coleta, int canal, int serie, Eixo eixo);
    void Aplica(const Canal& canal, int serie, Eixo eixo);
    // Removes what Aplica drew, leaving the channels' series as they were given.
    void Limpa();
    // Shows each channel's limits and marks only while its line shows.
    void AcompanhaSeries();

private:
    struct Desenho {
        int serie;
        std::vector<int> marcas;                 // series of the readings beyond the limits
        QList<QPointer<QCPAbstractItem>> itens;  // lines and labels
    };
    void Linha(Desenho& desenho, Eixo eixo, double valor, const QColor& cor, const QString& rotulo);

    Grafico& grafico_;
    std::vector<Desenho> canais_;
};

}  // namespace dativa
