// What the program's own text files (.dtv charts, .djn junctions) share: whole numbers from
// reals, texts kept on one line, bounded line reading, the save with its warning, and the ways
// a reader is entered, with the message of a failure by how far the reading got.
#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <optional>
#include <sstream>
#include <string>

#include "Mensagem.h"
#include "Textos.h"

namespace dativa {

inline constexpr int kTextoErroGravacao = 229;        // "Erro na gravação do arquivo"
inline constexpr int kTextoFormatoInvalido = 240;     // "Formato de arquivo inválido. ..."
inline constexpr int kTextoArquivoInexistente = 241;  // "Esse arquivo não existe!"
inline constexpr int kTextoEsperavaGrafico = 310;     // "Esperava-se um gráfico ..."
inline constexpr int kTextoEsperavaJuncao = 311;      // "Esperava-se uma junção ..."

// Longer lines are cut: no field comes anywhere near, and a damaged file without line ends
// must not be read whole into one line.
inline constexpr size_t kMaxLinhaArquivo = 64 * 1024;

// The value truncated toward zero; 0 when it is not a number or beyond 64 bits.
int64_t Truncado(double v);
// A text field on one line: each line break becomes a blank, so it cannot shift the lines
// that follow.
std::string SemQuebras(std::string s);
// The next line without its line end (CR LF or LF); nothing at the end of the file.
std::optional<std::string> LeLinha(std::streambuf& buf);

// Replaces the file only once the new one is complete; on failure the warning "Erro na
// gravação do arquivo" and false.
bool GravaArquivoTexto(const std::string& caminho, const std::string& bytes);

// Shows the reader's warning and gives nothing.
template <typename T>
std::optional<T> FalhaLeitura(int texto) {
    Mensagem(Texto(texto), Icone::Aviso);
    return std::nullopt;
}

// A file that opens but is not of the reader's kind (a text file, a junction read as a chart):
// the reader's message, then what was expected.
template <typename T>
std::optional<T> FalhaTipoArquivo(int esperado) {
    Mensagem(Texto(kTextoArquivoInexistente) + "\n" + Texto(esperado), Icone::Aviso);
    return std::nullopt;
}

// A document reader: reads from the stream, sets `cabecalhoLido` once the head is read, and
// reports its own failures.
template <typename T>
using LeitorDocumento = std::optional<T> (*)(std::istream& entrada, bool& cabecalhoLido);

// A read error of the medium (or a folder given as the file) surfaces as an exception of the
// stream buffer: it is a failure of the part being read.
template <typename T>
std::optional<T> LeDoFluxo(std::istream& entrada, LeitorDocumento<T> le) {
    if (!entrada.rdbuf()) return FalhaLeitura<T>(kTextoArquivoInexistente);
    bool cabecalhoLido = false;
    try {
        return le(entrada, cabecalhoLido);
    } catch (const std::exception&) {
        return FalhaLeitura<T>(cabecalhoLido ? kTextoFormatoInvalido : kTextoArquivoInexistente);
    }
}

template <typename T>
std::optional<T> LeDoTexto(const std::string& bytes, LeitorDocumento<T> le) {
    std::istringstream entrada(bytes);
    return LeDoFluxo(entrada, le);
}

template <typename T>
std::optional<T> LeDoArquivo(const std::string& caminho, LeitorDocumento<T> le) {
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) return FalhaLeitura<T>(kTextoArquivoInexistente);
    return LeDoFluxo(arquivo, le);
}

}  // namespace dativa
