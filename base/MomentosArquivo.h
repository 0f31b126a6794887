// The moments of a file's readings written into a buffer, with the bytes AnexaMomentoArquivo
// (FormatoData.h) appends. Readings come in time order, so the date's text is worked out once
// per day and copied for the readings after it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "FormatoData.h"

namespace dativa {

class MomentosArquivo {
public:
    // "dd/mm/yyyy hh:nn:ss"
    static constexpr size_t kMaxTexto = 19;
    // Writes `d` at `p` and gives the end; the date alone at midnight when `meiaNoiteSoData`.
    char* Escreve(char* p, DataHora d, bool meiaNoiteSoData);

private:
    int64_t dia_ = INT64_MIN;  // the day whose text data_ holds
    char data_[10] = {};
};

}  // namespace dativa
