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
    // The bytes ended inside the line last taken: it had no line end.
    bool CortadaNoFim() const { return pos_ >= bytes_.size() && !FimDeLinha(); }
    // A line or token was asked for after the end of the bytes, or the last one taken was cut.
    bool PassouDoFim() const { return alemDoFim_ || CortadaNoFim(); }
    // Number (from 1) of the line where the last line or token taken began; counted only when
    // asked, on a failure.
    size_t NumeroLinha() const;
    // Lines in the bytes, a last one without its line end included.
    size_t TotalLinhas() const;

private:
    bool FimDeLinha() const { return !bytes_.empty() && bytes_.back() == '\n'; }

    std::string_view bytes_;
    size_t pos_ = 0;
    size_t inicioUltima_ = 0;
    bool alemDoFim_ = false;
};

// The fixed date and time lines of the other kind of file where it has them: a junction's
// first entry at lines 12 and 13, a chart at lines 9 and 10.
bool PareceJuncao(std::string_view bytes);
bool PareceGrafico(std::string_view bytes);

// Why a file is not a document of the reader's kind, for the second line of its message.
enum class MotivoArquivo {
    Nenhum,
    NaoExiste,
    NaoComum,      // a folder, a device, a FIFO
    SemPermissao,  // or any other refusal to read it
    Grande,
    Vazio,
    NaoTexto,
    Juncao,   // a junction given to the chart reader
    Grafico,  // a chart given to the junction reader
    Cortado,  // ends before what it describes: `linha` is its last line
    Linha,    // `linha` is not of its form
};

struct FalhaArquivo {
    int texto = 0;  // the message's first line; 0 when the reader has shown its own
    MotivoArquivo motivo = MotivoArquivo::Nenhum;
    size_t linha = 0;
};

// Notes a failure; the reader gives nothing.
template <typename T>
std::optional<T> Falha(FalhaArquivo& falha, int texto, MotivoArquivo motivo, size_t linha = 0) {
    falha = FalhaArquivo{texto, motivo, linha};
    return std::nullopt;
}
// A failure at the line last taken: the file is cut when the bytes ended before or inside it.
template <typename T>
std::optional<T> FalhaNaLinha(FalhaArquivo& falha, int texto, const LinhasArquivo& l) {
    if (l.PassouDoFim()) return Falha<T>(falha, texto, MotivoArquivo::Cortado, l.TotalLinhas());
    return Falha<T>(falha, texto, MotivoArquivo::Linha, l.NumeroLinha());
}

// Replaces the file only once the new one is complete; on failure the warning "Erro na
// gravação do arquivo" and false.
bool GravaArquivoTexto(const std::string& caminho, const std::string& bytes);

// A document reader: reads the file's bytes and notes why it refuses them.
template <typename T>
using LeitorDocumento = std::optional<T> (*)(std::string_view bytes, FalhaArquivo& falha);

// The bytes of a regular file of at most kMaxArquivo bytes; nothing, with the failure noted
// ("Esse arquivo não existe!", or the format message for a larger file), when it cannot be read.
std::optional<std::string> LeArquivoInteiro(const std::string& caminho, FalhaArquivo& falha);
// The reader's failure in a warning: its text, then the file's name (when known) and why,
// told more closely from the bytes when they are empty, not text, or the other kind of file.
void MostraFalhaArquivo(FalhaArquivo falha, const std::string& nome, std::string_view bytes);

template <typename T>
std::optional<T> LeDoTexto(std::string_view bytes, LeitorDocumento<T> le,
                           const std::string& nome = {}) {
    FalhaArquivo falha;
    std::optional<T> lido = bytes.size() > kMaxArquivo
                                ? Falha<T>(falha, kTextoFormatoInvalido, MotivoArquivo::Grande)
                                : le(bytes, falha);
    if (!lido) MostraFalhaArquivo(falha, nome, bytes);
    return lido;
}

template <typename T>
std::optional<T> LeDoArquivo(const std::string& caminho, LeitorDocumento<T> le) {
    const std::string nome = caminho.substr(caminho.rfind('/') + 1);
    FalhaArquivo falha;
    const auto bytes = LeArquivoInteiro(caminho, falha);
    if (!bytes) {
        MostraFalhaArquivo(falha, nome, {});
        return std::nullopt;
    }
    return LeDoTexto<T>(*bytes, le, nome);
}

}  // namespace dativa
