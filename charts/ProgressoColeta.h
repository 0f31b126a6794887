// The progress of a collection's download as the progress window and `dativa collect` show it:
// the blocks read out of the total, the readings so far, and the time left, estimated from the
// pace of the blocks read since the first one was seen.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace dativa {

class EstimativaColeta {
public:
    using Instante = std::chrono::steady_clock::time_point;

    // Forgets the pace of a previous download.
    void Reinicia() { inicio_.reset(); }
    // Seconds left to read the remaining blocks; nullopt until a block has been read after the
    // first one seen (the pace is unknown), 0 once every block is read.
    std::optional<double> Restante(uint32_t blocosLidos, uint32_t totalBlocos, Instante agora);

private:
    struct Marco {
        uint32_t blocos;
        Instante quando;
    };
    std::optional<Marco> inicio_;
};

// "Bloco 3 de 65, 1200 aquisições"
std::string TextoBlocosLidos(uint32_t blocosLidos, uint32_t totalBlocos, uint32_t leituras);
// "Tempo restante: 1min 25s"; "Tempo restante: calculando" while the pace is unknown.
std::string TextoTempoRestante(std::optional<double> segundos);

}  // namespace dativa
