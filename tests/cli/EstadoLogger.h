// A logger's state file for `tessel-sim`: a configuration and a linear memory that holds the
// start mark, then the given samples, with nothing acquiring.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace teste {

// The start mark's moment, in seconds of the logger's clock.
inline constexpr int kMarcaInicio = 200000000;

inline nlohmann::json EstadoLinear(nlohmann::json config, const std::vector<int>& amostras,
                                   int palavras = 64) {
    std::vector<int> dados{0x8000 | (kMarcaInicio >> 16), kMarcaInicio & 0xFFFF};
    dados.insert(dados.end(), amostras.begin(), amostras.end());
    const auto posicao = dados.size();
    return {{"memory_words", palavras},
            {"config", std::move(config)},
            {"memory",
             {{"data", std::move(dados)},
              {"write_position", posicao},
              {"circular", false},
              {"wrapped", false}}}};
}

}  // namespace teste
