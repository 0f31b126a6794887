/*
 * Estimates a download's time left and words its progress. Restante keeps a milestone of the
 * blocks seen and when, and takes the pace from the blocks read since it. The text functions
 * format counts and the estimate.
 */
#include "ProgressoColeta.h"

#include <algorithm>
#include <cmath>

#include "Exportacao.h"
#include "Geral.h"
#include "Textos.h"

namespace dativa {

namespace {

constexpr int kAquisicoes = 197;      // " aquisições"
constexpr int kUnidadeSegundo = 182;  // "s"
constexpr int kTextoBloco = 379;
constexpr int kTextoDe = 380;
constexpr int kTextoTempoRestante = 381;
constexpr int kTextoCalculando = 382;

}  // namespace

std::optional<double> EstimativaColeta::Restante(uint32_t lidos, uint32_t total, Instante agora) {
    if (lidos >= total) {
        inicio_.reset();
        return 0.0;
    }
    // A count below the milestone means a new download without Reinicia, so the milestone starts
    // again.
    if (!inicio_ || lidos < inicio_->blocos) inicio_ = Marco{lidos, agora};
    // No block has been read since the milestone, so there is no pace yet.
    if (lidos == inicio_->blocos) return std::nullopt;
    const std::chrono::duration<double> decorrido = agora - inicio_->quando;
    // Milestone 5, then 15 blocks read 20 s later out of 65: 20 / 10 × 50 = 100 s.
    return decorrido.count() / (lidos - inicio_->blocos) * (total - lidos);
}

std::string TextoBlocosLidos(uint32_t lidos, uint32_t total, uint32_t leituras) {
    return Texto(kTextoBloco) + std::to_string(lidos) + Texto(kTextoDe) + std::to_string(total) +
           ", " + std::to_string(leituras) + Texto(kAquisicoes);
}

std::string TextoTempoRestante(std::optional<double> segundos) {
    if (!segundos) return Texto(kTextoTempoRestante) + " " + Texto(kTextoCalculando);
    // Whole seconds, at least one while anything is left: "0s" would read as done.
    const double s = *segundos > 0 ? std::max(1.0, std::ceil(*segundos)) : 0.0;
    const std::string texto = Apara(Formata_Intervalo(s));
    // If Formata_Intervalo yields blank text, "0" followed by the seconds unit is shown.
    return Texto(kTextoTempoRestante) + " " +
           (texto.empty() ? "0" + Texto(kUnidadeSegundo) : texto);
}

}  // namespace dativa
