// What the program's own text files (.dtv charts, .djn junctions) share: whole numbers from
// reals, texts kept on one line, the lines of a file's bytes, the save with its warning, and the
// ways a reader is entered, with the message of a failure by how far the reading got.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Mensagem.h"
#include "Textos.h"

namespace dativa {

inline constexpr int kTextoErroGravacao = 229;        // "Erro na gravação do arquivo"
inline constexpr int kTextoFormatoInvalido = 240;     // "Formato de arquivo inválido. ..."
inline constexpr int kTextoArquivoInexistente = 241;  // "Esse arquivo não existe!"
inline constexpr int kTextoEsperavaGrafico = 310;     // "Esperava-se um gráfico ..."
inline constexpr int kTextoEsperavaJuncao = 311;      // "Esperava-se uma junção ..."

// Longer lines are cut: no field comes anywhere near, and a damaged file without line ends
// must not make one huge text.
inline constexpr size_t kMaxLinhaArquivo = 64 * 1024;
// A year of readings is a few megabytes: a larger file is none of the program's, and is not
// read into memory.
inline constexpr size_t kMaxArquivo = 128u << 20;
// The shortest reading a file can hold ("0", "0" and "1/1/1", each with its line end): a
// reading count reserves no more than the bytes that follow can back.
inline constexpr size_t kMinBytesLeitura = 10;

// The value truncated toward zero; 0 when it is not a number or beyond 64 bits.
int64_t Truncado(double v);
// A text field on one line: each line break becomes a blank, so it cannot shift the lines
// that follow.
std::string SemQuebras(std::string s);

// The lines of a file's bytes, walked in place.
class LinhasArquivo {
public:
    explicit LinhasArquivo(std::string_view bytes) : bytes_(bytes) {}

    // The next line without its line end (CR LF or LF), cut to kMaxLinhaArquivo; nothing at
    // the end of the bytes.
    std::optional<std::string_view> Linha();
    // The next run of at most `maximo` characters above the blank, after blanks and line ends;
    // the rest of its line is dropped. Empty at the end of the bytes.
    std::string_view Token(size_t maximo);
    // Bytes from here to the end.
    size_t BytesRestantes() const { return bytes_.size() - pos_; }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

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

// A document reader: reads the file's bytes and reports its own failures.
template <typename T>
using LeitorDocumento = std::optional<T> (*)(std::string_view bytes);

// The bytes of a regular file of at most kMaxArquivo bytes. Nothing, with the text number of
// the failure, for a file that cannot be opened or read or is no regular file ("Esse arquivo
// não existe!") and for a larger one (the format message).
std::optional<std::string> LeArquivoInteiro(const std::string& caminho, int& falha);

template <typename T>
std::optional<T> LeDoTexto(std::string_view bytes, LeitorDocumento<T> le) {
    if (bytes.size() > kMaxArquivo) return FalhaLeitura<T>(kTextoFormatoInvalido);
    return le(bytes);
}

template <typename T>
std::optional<T> LeDoArquivo(const std::string& caminho, LeitorDocumento<T> le) {
    int falha = 0;
    const auto bytes = LeArquivoInteiro(caminho, falha);
    if (!bytes) return FalhaLeitura<T>(falha);
    return le(*bytes);
}

}  // namespace dativa
