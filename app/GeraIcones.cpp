// gera_icones OUT.inc: writes the toolbar's pictures as the initialisers IconesProntos.cpp
// includes. Run by the build; the file appears whole or not at all.
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "DesenhoIcones.h"

// Exits with 2 for a wrong argument count and with 1 when a picture is missing or the output
// cannot be written.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gera_icones OUT.inc\n");
        return 2;
    }
    const std::filesystem::path destino = argv[1];
    std::filesystem::path provisorio = destino;
    provisorio += ".tmp";
    // Writes to "OUT.inc.tmp" and renames it only after a clean close, so a failed run never
    // leaves a partial OUT.inc.
    std::ofstream saida(provisorio, std::ios::binary | std::ios::trunc);
    char hex[16];
    for (std::string_view botao : dativa::kBotoesComIcone) {
        const QImage imagem = dativa::DesenhaIcone(botao);
        // Icones.cpp reads each entry as kLadoIcone × kLadoIcone premultiplied ARGB words, so any
        // other size or format stops the build here.
        if (imagem.isNull() || imagem.width() != dativa::kLadoIcone ||
            imagem.height() != dativa::kLadoIcone ||
            imagem.format() != QImage::Format_ARGB32_Premultiplied) {
            std::fprintf(stderr, "gera_icones: no picture for %.*s\n",
                         static_cast<int>(botao.size()), botao.data());
            return 1;
        }
        saida << "    // " << botao << "\n    {{";
        for (int y = 0; y < imagem.height(); ++y) {
            // In this format each pixel is one 32-bit word, so a row is read as kLadoIcone
            // uint32_t values.
            const auto* linha = reinterpret_cast<const uint32_t*>(imagem.constScanLine(y));
            saida << "\n       ";
            for (int x = 0; x < imagem.width(); ++x) {
                // Each entry is 12 characters, for example " 0xff0000ff,", so it fits in hex[16]
                // with its terminator.
                std::snprintf(hex, sizeof hex, " 0x%08x,", linha[x]);
                saida << hex;
            }
        }
        saida << "\n    }},\n";
    }
    saida.close();
    if (!saida) {
        std::fprintf(stderr, "gera_icones: cannot write %s\n", provisorio.c_str());
        return 1;
    }
    std::filesystem::rename(provisorio, destino);
    return 0;
}
